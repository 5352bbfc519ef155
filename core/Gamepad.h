// The four gamepads, one per player index 0 to 3, each reading the SDL device
// at the same index. Pads SDL knows are read through its game-controller
// mapping, so every pad presents the same numbering (the constants below);
// an unknown device is read raw. A pad without a device reads centred axes
// and released buttons.
//
// API:
//   std::array<Gamepad, MaxPlayers>& Gamepads()       built on first use, indices 0..3
//   class Gamepad
//     int32_t index; SDL_Joystick* joystick; SDL_GameController* controller
//     int32_t axes[6]; bool buttons[16]; bool previousButtons[16]
//     bool simulated              test seam: counts as connected and is sampled from
//     SimulatedInput simulatedInput   these values instead of a device
//     bool HasController() const  a device is open at this index (or simulated)
//     void UpdateButtons()        previous := current, current := the device's (false without one)
//     void SampleAxes()           axes := the device's (0 without one)
//     StickValue LeftStick() const / RightStick() const   dead zone, scale, y up
//     bool IsDown(int) const / IsNewlyPressed(int) const  false for numbers outside 0..15
//     void Open()                 re-reads which device sits at this index
//     static void OpenAll()       Open() for the four pads
//     static void CloseAll()      gives every handle back; call before SDL's joysticks shut down
//   float MapStickAxis(int32_t raw)   ±2000 dead zone, then / 30767
//   void SampleGamepads()             SDL's update, then each pad's buttons and axes in index order
//   void ResetGamepadsForTests()      every pad as built: no device (handles forgotten, not
//                                     closed), not simulated, centred and released
#pragma once

#include "core/PlayerCount.h"

#include <SDL.h>

#include <array>
#include <cstdint>

// What a simulated pad's device would report.
struct SimulatedInput {
    int32_t axes[6] = {};
    bool buttons[16] = {};
};

struct StickValue {
    float x = 0.0f;
    float y = 0.0f;
};

class Gamepad {
public:
    static constexpr int AxisCount = 6;
    static constexpr int ButtonCount = 16;

    // Buttons as the game reads them.
    static constexpr int DpadUp = 0;
    static constexpr int DpadDown = 1;
    static constexpr int DpadLeft = 2;
    static constexpr int DpadRight = 3;
    static constexpr int Start = 4;
    static constexpr int A = 10;

    // Axes as the game reads them.
    static constexpr int LeftX = 0;
    static constexpr int LeftY = 1;
    static constexpr int RightX = 2;
    static constexpr int RightY = 3;
    static constexpr int RightTrigger = 5;

    explicit Gamepad(int32_t index_) : index(index_) {}
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    bool HasController() const { return simulated || joystick != nullptr; }
    void UpdateButtons();
    void SampleAxes();
    StickValue LeftStick() const;
    StickValue RightStick() const;
    bool IsDown(int button) const;
    bool IsNewlyPressed(int button) const;

    void Open();
    static void OpenAll();
    static void CloseAll();

    int32_t index;
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;
    int32_t axes[AxisCount] = {};
    bool buttons[ButtonCount] = {};
    bool previousButtons[ButtonCount] = {};
    bool simulated = false;
    SimulatedInput simulatedInput;

private:
    void Close();
};

std::array<Gamepad, MaxPlayers>& Gamepads();

float MapStickAxis(int32_t raw);
void SampleGamepads();
void ResetGamepadsForTests();
