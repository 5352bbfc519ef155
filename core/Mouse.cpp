// Mouse position and button states.
#include "core/Mouse.h"

// Holds the mouse in static variables, with two separate trackers for the buttons.
// OnMouseButtonEvent writes MouseButtons and UpdateMouseState later rolls its previous values
// forward, while PickerEventKind turns an event into a number that HandleMouseEvent applies to
// PickerButtons. The Triggered queries compare current with previous, so they depend on the
// roll-over happening once per pump.
int32_t MouseState::mouseX = 0;
int32_t MouseState::mouseY = 0;
int32_t MouseState::windowX = 0;
int32_t MouseState::windowY = 0;
int32_t MouseState::windowWidth = 1280;
int32_t MouseState::windowHeight = 720;

uint8_t MouseButtons::changed = 0;
uint8_t MouseButtons::left = 0;
uint8_t MouseButtons::right = 0;
uint8_t MouseButtons::middle = 0;
uint8_t MouseButtons::previousLeft = 0;
uint8_t MouseButtons::previousRight = 0;
uint8_t MouseButtons::previousMiddle = 0;

uint8_t PickerButtons::current = 0;
uint8_t PickerButtons::previous = 0;

WorldPoint MouseWorldPosition;

void SetMouseX(int32_t windowWidth, int32_t windowX, int32_t mouseX)
{
    MouseState::windowWidth = windowWidth;
    MouseState::windowX = windowX;
    MouseState::mouseX = mouseX;
}

void SetMouseY(int32_t windowHeight, int32_t windowY, int32_t mouseY)
{
    MouseState::windowHeight = windowHeight;
    MouseState::windowY = windowY;
    MouseState::mouseY = mouseY;
}

namespace {

void SetButton(uint8_t& current, uint8_t& previous, bool down)
{
    // previous takes the state just before this event, so the order of these two assignments
    // matters.
    previous = current;
    current = down ? 1 : 0;
    MouseButtons::changed = 1;
}

}  // namespace

void OnMouseButtonEvent(const SDL_Event& event)
{
    // event.button is a union member that holds meaningful data for these two event types only.
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button.button) {
    case SDL_BUTTON_LEFT:
        SetButton(MouseButtons::left, MouseButtons::previousLeft, down);
        break;
    case SDL_BUTTON_MIDDLE:
        SetButton(MouseButtons::middle, MouseButtons::previousMiddle, down);
        break;
    case SDL_BUTTON_RIGHT:
        SetButton(MouseButtons::right, MouseButtons::previousRight, down);
        break;
    default:
        break;
    }
}

bool IsLeftMouseTriggered()
{
    return MouseButtons::left && !MouseButtons::previousLeft;
}

bool IsRightMouseTriggered()
{
    return MouseButtons::right && !MouseButtons::previousRight;
}

void UpdateMouseState()
{
    // A press leaves left 1 and previousLeft 0. Returning here keeps that difference for this
    // frame's queries; the next pump without a button event copies 1 to previousLeft and the
    // trigger ends.
    if (MouseButtons::changed) {
        MouseButtons::changed = 0;
        return;
    }
    MouseButtons::previousLeft = MouseButtons::left;
    MouseButtons::previousRight = MouseButtons::right;
    MouseButtons::previousMiddle = MouseButtons::middle;
}

void HandleMouseEvent(int32_t kind)
{
    // Indexed directly by kind, with an unused entry at 0; the range check below must match its
    // length.
    static const uint8_t bits[] = {0,
                                   PickerButtons::Left,
                                   PickerButtons::Left,
                                   PickerButtons::Middle,
                                   PickerButtons::Middle,
                                   PickerButtons::Right,
                                   PickerButtons::Right};
    if (kind < 1 || kind > 6)
        return;
    const uint8_t bit = bits[kind];
    // Even kinds are presses: 4 sets the middle bit and 3 clears it, leaving the other buttons'
    // bits as they were.
    const bool pressed = kind % 2 == 0;
    if (pressed)
        PickerButtons::current |= bit;
    else
        PickerButtons::current &= static_cast<uint8_t>(~bit);
}

int32_t PickerEventKind(const SDL_Event& event)
{
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return 0;
    // Added to the odd release number of each button, so a right press is 5 + 1 = 6.
    const int32_t pressed = event.type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
    switch (event.button.button) {
    case SDL_BUTTON_LEFT:
        return 1 + pressed;
    case SDL_BUTTON_MIDDLE:
        return 3 + pressed;
    case SDL_BUTTON_RIGHT:
        return 5 + pressed;
    default:
        return 0;
    }
}

bool IsPickerLeftTriggered()
{
    // Masking both sides keeps other held buttons out: current 3 with previous 2 is a left
    // trigger.
    return (PickerButtons::current & PickerButtons::Left) != 0 && (PickerButtons::previous & PickerButtons::Left) == 0;
}
