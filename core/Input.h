// Keyboard: per-frame states of the named keys and the letters a to z, and the
// callbacks bound to key presses.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

// A callback bound to a key press.
using KeyCallback = void (*)();

struct KeyBinding {
    int32_t keyCode = 0;
    // How many callbacks the dispatch in progress has called.
    int32_t dispatchPosition = 0;
    std::string name = "None";
    std::vector<std::pair<KeyCallback, int32_t>> callbacks;

    // Calls the callbacks in binding order; callbacks bound to this key during
    // the dispatch are called in the same dispatch.
    void Dispatch();
};

namespace Input {

// Builds the key tables; every other call builds them on first use as well.
void InitTables();
// Start of every event pump: the previous states become copies of the current ones.
void Update();
// Sets the current state of the key's letter and name; other keys change nothing.
void SetKeyState(int32_t keyCode, bool down);

// Named keys: "shift", "rshift", "alt", "ralt", "ctrl", "rctrl", "tab",
// "enter", "space", "esc", "arrowkeydown", "arrowkeyup", "arrowkeyright",
// "arrowkeyleft". Unknown names read as up.
bool IsKeyDown(const std::string& name);
bool IsKeyTriggered(const std::string& name);
// Letters "a" to "z".
bool IsLetterDown(const std::string& letter);
bool IsLetterTriggered(const std::string& letter);

// Binds a callback to presses of the key; returns the number of bindings made
// before this one.
int32_t BindKeyDown(int32_t keyCode, KeyCallback callback);
// The first binding of the key, or null. The table only grows and its
// records never move.
KeyBinding* FindKeyDownBinding(int32_t keyCode);
const std::deque<KeyBinding>& KeyDownBindings();

}  // namespace Input
