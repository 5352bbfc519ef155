// Pads plugged in and pulled out through SDL's virtual joysticks, for tests
// that drive the game's real pad code.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

// A pad SDL maps: virtual button b is SDL's controller button b, axis a its axis a.
inline SDL_Joystick* AttachVirtualPad(const char* name = "Test Pad",
                                      SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    EXPECT_NE(pad, nullptr) << SDL_GetError();
    return pad;
}

// The same with its right trigger let go (a virtual axis starts at its middle).
inline SDL_Joystick* AttachPad(const char* name = "Test Pad")
{
    SDL_Joystick* pad = AttachVirtualPad(name);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    return pad;
}

// Pulls the pad out and closes its handle.
inline void DetachPad(SDL_Joystick* pad)
{
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            SDL_JoystickDetachVirtual(i);
    SDL_JoystickClose(pad);
}
