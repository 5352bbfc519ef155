// The menu machinery's own state, shared by MenuSystem.cpp and MenuInput.cpp
// only: the stack of open menus, each pad's stick latch and the hooks.
#pragma once

#include "menus/MenuSystem.h"

#include <cstdint>

struct MenuSystemState {
    MenuManager manager;
    // Set while a pad's sticks rest: a stick moves the selection once per push.
    uint8_t stickLatch[MaxPlayers] = {1, 1, 1, 1};
};

MenuSystemState& MenuState();
const MenuHooks& InstalledMenuHooks();
