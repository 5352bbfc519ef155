// Registers the player scripts: "CharacterController", "ForceCurrency", "ppa".
#pragma once

void RegisterPlayerTypes();
