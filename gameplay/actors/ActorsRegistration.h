// Start-up registration of the stage actors' scripts from one table.
//
// To add one: give its class a `static constexpr const char* Key`, return Key
// from GetName(), and add one row {YourScript::Key, CreateYourScript} to the
// table in ActorsRegistration.cpp.
#pragma once

void RegisterActorsTypes();
