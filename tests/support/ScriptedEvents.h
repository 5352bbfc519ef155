// Scripted input for tests: pushes SDL events that the next event pump reads.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace ScriptedEvents {

inline void PushKey(int32_t keyCode, bool down, bool repeat = false)
{
    // Zeroed first, so fields not set here, such as the scancode and modifiers, read as 0.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = keyCode;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&event);
}

inline void PushMouseButton(uint8_t button, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

// Sets only the absolute position; the relative motion fields and the button state stay 0.
inline void PushMouseMotion(int32_t x, int32_t y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// With the default windowId of 0 the event names no real window, since SDL uses 0 for an invalid
// id.
inline void PushWindowEvent(uint8_t windowEvent, uint32_t windowId = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.windowID = windowId;
    SDL_PushEvent(&event);
}

inline void PushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace ScriptedEvents
