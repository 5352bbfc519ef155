// Start-up registration of the minigames: one row per minigame in the
// objective table (the section key of level files, in their fixed order), and
// one table of the scripts of the actors only a minigame uses.
//
// A new minigame: its files in gameplay/minigames/ (a small folder when it
// brings actors of its own), a class derived from Objective with a
// `static constexpr const char* Key`, and one row {YourGame::Key,
// CreateYourGame} in the objective table of MinigameRegistration.cpp; its
// actors' scripts get a row each in the script table there.
#pragma once

void RegisterMinigameTypes();
