// Start-up registration of the scoring scripts from one table.
//
// To add one: give its class a `static constexpr const char* Key`, return Key
// from GetName(), and add one row {YourScript::Key, CreateYourScript} to the
// table in ScoringRegistration.cpp.
#pragma once

void RegisterScoringTypes();
