// Mouse state kept by the event pump: the position in window pixels, the
// window's place and size, the three buttons with their previous states, and
// the mouse's point on the world plane z = 0.
#pragma once

#include <SDL.h>

#include <cstdint>

// Where the pump last saw the mouse, in window pixels, and the window's place
// and size then.
struct MouseWindowState {
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t windowX = 0;
    int32_t windowY = 0;
    int32_t windowWidth = 1280;
    int32_t windowHeight = 720;
};
const MouseWindowState& MouseState();

struct MouseButtonState {
    // Set when a button event arrived in this frame's pump.
    uint8_t changed = 0;
    uint8_t left = 0;
    uint8_t right = 0;
    uint8_t middle = 0;
    uint8_t previousLeft = 0;
    uint8_t previousRight = 0;
    uint8_t previousMiddle = 0;
};
const MouseButtonState& MouseButtons();
// Sets the left button's current and previous states (tests).
void SetLeftMouseButton(uint8_t left, uint8_t previousLeft);

// The mouse picker's own pair of button states, as bits: 1 left, 2 right,
// 4 middle. Both start clear; the pump copies current to previous at its
// start and then applies each button event the editor did not take.
struct PickerButtons {
    static constexpr uint8_t Left = 1;
    static constexpr uint8_t Right = 2;
    static constexpr uint8_t Middle = 4;
};
struct PickerButtonState {
    uint8_t current = 0;
    uint8_t previous = 0;
};
const PickerButtonState& PickerState();
void SetPickerButtons(uint8_t current, uint8_t previous);
// The pump's start: previous := current.
void RollPickerButtons();

// Applies one button event to the picker's current bits: 1 left released, 2 left
// pressed, 3 middle released, 4 middle pressed, 5 right released, 6 right
// pressed; other kinds change nothing.
void HandleMouseEvent(int32_t kind);
// The kind HandleMouseEvent takes for an SDL button event, or 0.
int32_t PickerEventKind(const SDL_Event& event);
// Whether the left button went down in this frame's pump, for the picker.
bool IsPickerLeftTriggered();

// The mouse on the world plane z = 0, computed once per frame by the main loop.
struct WorldPoint {
    float x = 0.0f;
    float y = 0.0f;
};
const WorldPoint& MouseWorldPosition();
void SetMouseWorldPosition(const WorldPoint& point);

void SetMouseX(int32_t windowWidth, int32_t windowX, int32_t mouseX);
void SetMouseY(int32_t windowHeight, int32_t windowY, int32_t mouseY);

// Updates the mouse buttons from a button event of SDL buttons 1 to 3; other events
// leave it alone.
void OnMouseButtonEvent(const SDL_Event& event);
bool IsLeftMouseTriggered();
bool IsRightMouseTriggered();
// End-of-pump roll-over: previous := current unless a button event arrived.
void UpdateMouseState();

// Every position, button and picker bit as at the start of a run.
void ResetMouseForTests();
