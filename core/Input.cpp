// Key tables, key states and key-down bindings.
#include "core/Input.h"

#include <SDL.h>

#include <unordered_map>

namespace {

// Keeps the keyboard as maps from key text to up or down, held in one static record, beside a
// separate list of callbacks per key code. Update copies the current maps to the previous ones,
// SetKeyState then writes the current ones, and the Triggered queries compare the two, so Update
// has to come before a frame's key events. Setting a key state calls no callback; that happens
// when Dispatch runs on a KeyBinding.
struct KeyTables {
    std::unordered_map<int32_t, std::string> letters;
    std::unordered_map<int32_t, std::string> names;
};

KeyTables BuildTables()
{
    KeyTables tables;
    // A letter key's code is the code of its lower-case character.
    for (char c = 'a'; c <= 'z'; ++c)
        tables.letters[static_cast<int32_t>(c)] = std::string(1, c);
    tables.names = {
        {SDLK_LSHIFT, "shift"},
        {SDLK_RSHIFT, "rshift"},
        {SDLK_LALT, "alt"},
        {SDLK_RALT, "ralt"},
        {SDLK_LCTRL, "ctrl"},
        {SDLK_RCTRL, "rctrl"},
        {SDLK_TAB, "tab"},
        {SDLK_RETURN, "enter"},
        {SDLK_SPACE, "space"},
        {SDLK_ESCAPE, "esc"},
        {SDLK_DOWN, "arrowkeydown"},
        {SDLK_UP, "arrowkeyup"},
        {SDLK_RIGHT, "arrowkeyright"},
        {SDLK_LEFT, "arrowkeyleft"},
    };
    return tables;
}

const KeyTables& Tables()
{
    static const KeyTables tables = BuildTables();
    return tables;
}

// A key that has had no event yet has no entry, and Read takes that as up.
struct KeyStates {
    std::unordered_map<std::string, bool> letters;
    std::unordered_map<std::string, bool> previousLetters;
    std::unordered_map<std::string, bool> names;
    std::unordered_map<std::string, bool> previousNames;
};

KeyStates& States()
{
    static KeyStates states;
    return states;
}

// count runs across all key codes and is not lowered here, so handles differ even between keys.
struct Bindings {
    std::deque<KeyBinding> keyDown;
    int32_t count = 0;
};

Bindings& BindingTable()
{
    static Bindings bindings;
    return bindings;
}

// Looks up with find rather than operator[], so asking about an unknown name adds no entry.
bool Read(const std::unordered_map<std::string, bool>& states, const std::string& key)
{
    auto it = states.find(key);
    return it != states.end() && it->second;
}

}  // namespace

void KeyBinding::Dispatch()
{
    // Index by position and re-read the length after every call: a callback
    // may bind more keys, even to this one, while we run.
    dispatchPosition = 0;
    while (dispatchPosition < static_cast<int32_t>(callbacks.size())) {
        // The pointer is copied out because a callback that binds to this same key can make the
        // vector reallocate.
        const KeyCallback callback = callbacks[static_cast<size_t>(dispatchPosition)].first;
        if (callback)
            callback();
        ++dispatchPosition;
    }
}

namespace Input {

void InitTables()
{
    (void)Tables();
}

void Update()
{
    KeyStates& states = States();
    states.previousLetters = states.letters;
    states.previousNames = states.names;
}

void SetKeyState(int32_t keyCode, bool down)
{
    const KeyTables& tables = Tables();
    KeyStates& states = States();
    // SDL's codes for letter keys are their ASCII values, so SDLK_a is 97 and finds "a".
    if (auto letter = tables.letters.find(keyCode); letter != tables.letters.end())
        states.letters[letter->second] = down;
    if (auto name = tables.names.find(keyCode); name != tables.names.end())
        states.names[name->second] = down;
}

bool IsKeyDown(const std::string& name)
{
    return Read(States().names, name);
}

bool IsKeyTriggered(const std::string& name)
{
    const KeyStates& states = States();
    // A press gives true now and false before; the next Update makes both true, so a held key
    // reports once. A key pressed and released before the query reads as up and is not reported.
    return Read(states.names, name) && !Read(states.previousNames, name);
}

bool IsLetterDown(const std::string& letter)
{
    return Read(States().letters, letter);
}

bool IsLetterTriggered(const std::string& letter)
{
    const KeyStates& states = States();
    return Read(states.letters, letter) && !Read(states.previousLetters, letter);
}

int32_t BindKeyDown(int32_t keyCode, KeyCallback callback)
{
    Bindings& bindings = BindingTable();
    const int32_t handle = bindings.count++;
    // One record per key code: a second callback joins the first, and Dispatch calls both.
    if (KeyBinding* existing = FindKeyDownBinding(keyCode)) {
        existing->callbacks.emplace_back(callback, handle);
        return handle;
    }
    KeyBinding binding;
    binding.keyCode = keyCode;
    binding.callbacks.emplace_back(callback, handle);
    // A deque keeps existing records in place, so a dispatch in progress
    // survives a callback that binds a new key.
    bindings.keyDown.push_back(std::move(binding));
    return handle;
}

KeyBinding* FindKeyDownBinding(int32_t keyCode)
{
    for (KeyBinding& binding : BindingTable().keyDown) {
        if (binding.keyCode == keyCode)
            return &binding;
    }
    return nullptr;
}

const std::deque<KeyBinding>& KeyDownBindings()
{
    return BindingTable().keyDown;
}

}  // namespace Input
