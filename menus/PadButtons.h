// What the menus and screens read from the four gamepads: buttons held or
// newly pressed (down this frame, up the frame before) and the two sticks.
#pragma once

constexpr int PadButtonUp = 0;
constexpr int PadButtonDown = 1;
constexpr int PadButtonLeft = 2;
constexpr int PadButtonRight = 3;
constexpr int PadButtonStart = 4;
constexpr int PadButtonA = 10;

bool PadHeld(int pad, int button);
bool PadPressed(int pad, int button);

struct PadSticks {
    float leftX = 0.0f;
    float leftY = 0.0f;
    float rightX = 0.0f;
    float rightY = 0.0f;
};
PadSticks ReadPadSticks(int pad);

// Opens joysticks 0 to 3 again into the four gamepads.
void ReopenPads();
