// Start-up registration of every gameplay script: players, scoring, actors,
// match and minigames, each from the one table of its folder
// (<Folder>Registration.cpp).
#pragma once

void RegisterGameplayTypes();
