// Start-up registration of every menu script from one table.
//
// To add a script: give its class a `static constexpr const char* Key`, return
// Key from GetName(), and add one row {YourScript::Key, CreateYourScript} to
// the table in MenuRegistration.cpp.
#pragma once

void RegisterMenuTypes();
