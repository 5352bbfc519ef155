// Start-up registration of the players' scripts from one table.
//
// To add one: give its class a `static constexpr const char* Key`, return Key
// from GetName(), and add one row {YourScript::Key, CreateYourScript} to the
// table in PlayersRegistration.cpp.
#pragma once

void RegisterPlayersTypes();
