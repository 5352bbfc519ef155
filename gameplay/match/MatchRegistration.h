// Start-up registration of the match flow's scripts from one table.
//
// To add one: give its class a `static constexpr const char* Key`, return Key
// from GetName(), and add one row {YourScript::Key, CreateYourScript} to the
// table in MatchRegistration.cpp.
#pragma once

void RegisterMatchTypes();
