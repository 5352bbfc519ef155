// Start-up registration of every gameplay script (players, scoring, match,
// actors) from one table.
//
// To add a script: give its class a `static constexpr const char* Key`, return
// Key from GetName(), and add one row {YourScript::Key, CreateYourScript} to
// the table in GameplayRegistration.cpp.
#pragma once

void RegisterGameplayTypes();
