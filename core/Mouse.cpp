// Mouse position and button states.
#include "core/Mouse.h"

namespace {

// Everything the pump keeps about the mouse.
struct KeptMouse {
    MouseWindowState window;
    MouseButtonState buttons;
    // Separate from buttons because the two roll over at different times: this pair in
    // RollPickerButtons, buttons in UpdateMouseState.
    PickerButtonState picker;
    WorldPoint world;
};

// Initialised at compile time, so the accessors can be called even while other globals are being
// constructed.
constinit KeptMouse mouse;

}  // namespace

const MouseWindowState& MouseState()
{
    // The reference is to the live state, so a caller that keeps it sees later changes, including
    // a reset.
    return mouse.window;
}

const MouseButtonState& MouseButtons()
{
    return mouse.buttons;
}

void SetLeftMouseButton(uint8_t left, uint8_t previousLeft)
{
    // Leaves changed alone, so with no button event the next UpdateMouseState copies left to
    // previousLeft and ends a trigger set here.
    mouse.buttons.left = left;
    mouse.buttons.previousLeft = previousLeft;
}

const PickerButtonState& PickerState()
{
    return mouse.picker;
}

void SetPickerButtons(uint8_t current, uint8_t previous)
{
    mouse.picker.current = current;
    mouse.picker.previous = previous;
}

void RollPickerButtons()
{
    // Has to run before the frame's events are applied. After a press the bits are current 1,
    // previous 0; the next roll makes previous 1, and IsPickerLeftTriggered turns false.
    mouse.picker.previous = mouse.picker.current;
}

const WorldPoint& MouseWorldPosition()
{
    return mouse.world;
}

void SetMouseWorldPosition(const WorldPoint& point)
{
    mouse.world = point;
}

void ResetMouseForTests()
{
    mouse = KeptMouse{};
}

void SetMouseX(int32_t windowWidth, int32_t windowX, int32_t mouseX)
{
    mouse.window.windowWidth = windowWidth;
    mouse.window.windowX = windowX;
    mouse.window.mouseX = mouseX;
}

void SetMouseY(int32_t windowHeight, int32_t windowY, int32_t mouseY)
{
    mouse.window.windowHeight = windowHeight;
    mouse.window.windowY = windowY;
    mouse.window.mouseY = mouseY;
}

namespace {

void SetButton(uint8_t& current, uint8_t& previous, bool down)
{
    // The old state must be saved before current is overwritten. A press from rest gives previous
    // 0, current 1, which counts as triggered; a release that follows gives previous 1, current 0,
    // which does not.
    previous = current;
    current = down ? 1 : 0;
    mouse.buttons.changed = 1;
}

}  // namespace

void OnMouseButtonEvent(const SDL_Event& event)
{
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button.button) {
    case SDL_BUTTON_LEFT:
        SetButton(mouse.buttons.left, mouse.buttons.previousLeft, down);
        break;
    case SDL_BUTTON_MIDDLE:
        SetButton(mouse.buttons.middle, mouse.buttons.previousMiddle, down);
        break;
    case SDL_BUTTON_RIGHT:
        SetButton(mouse.buttons.right, mouse.buttons.previousRight, down);
        break;
    default:
        break;
    }
}

bool IsLeftMouseTriggered()
{
    return mouse.buttons.left && !mouse.buttons.previousLeft;
}

bool IsRightMouseTriggered()
{
    return mouse.buttons.right && !mouse.buttons.previousRight;
}

void UpdateMouseState()
{
    // An event keeps the previous values for the rest of its frame. After a left press, left is 1
    // and previousLeft 0, and this call only clears changed; the next call without an event copies
    // 1 into previousLeft.
    if (mouse.buttons.changed) {
        mouse.buttons.changed = 0;
        return;
    }
    mouse.buttons.previousLeft = mouse.buttons.left;
    mouse.buttons.previousRight = mouse.buttons.right;
    mouse.buttons.previousMiddle = mouse.buttons.middle;
}

void HandleMouseEvent(int32_t kind)
{
    // Indexed directly by kind, with slot 0 as filler. The order must match the numbers
    // PickerEventKind returns.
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
    const bool pressed = kind % 2 == 0;
    if (pressed)
        mouse.picker.current |= bit;
    else
        mouse.picker.current &= static_cast<uint8_t>(~bit);
}

int32_t PickerEventKind(const SDL_Event& event)
{
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return 0;
    // Adding 1 for a press makes press kinds even, which HandleMouseEvent tests with kind % 2. A
    // middle press gives 3 + 1 = 4.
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
    // Masking ignores the other buttons: current 3 and previous 2, a left press while right is
    // held, still triggers.
    return (mouse.picker.current & PickerButtons::Left) != 0 && (mouse.picker.previous & PickerButtons::Left) == 0;
}
