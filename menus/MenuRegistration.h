// Start-up registration of every menu script from one table, and the game's
// menus installed in the shared menu machinery (confirm, pause toggle).
//
// To add a script: give its class a `static constexpr const char* Key`, return
// Key from GetName(), and add one row {YourScript::Key, CreateYourScript} to
// the table in MenuRegistration.cpp.
#pragma once

void RegisterMenuTypes();
