// Key tables, down/triggered states and key-down bindings.
#include <gtest/gtest.h>

#include "core/Input.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace {

// The sweep in the first test can only confirm names listed here. A case whose name were left out
// would find no match and leave that key's name unchecked.
const char* const AllNames[] = {"shift",        "rshift",     "alt",           "ralt",        "ctrl",
                                "rctrl",        "tab",        "enter",         "space",       "esc",
                                "arrowkeydown", "arrowkeyup", "arrowkeyright", "arrowkeyleft"};

// Each case fills at most one of the two texts. With both empty, as for SDLK_KP_ENTER, the key
// must light no listed name and no letter.
struct KeyCase {
    int32_t keyCode;
    const char* letter;  // "" when the key has no letter
    const char* name;    // "" when the key has no name
};

// Key states are reached through static calls and outlive a test, so the tests call this before
// pressing keys. Keys without a name or letter, such as SDLK_F1, are not released here.
void ReleaseAll()
{
    // SDL's codes for the letter keys are the lower-case characters themselves, so a char can
    // stand for SDLK_a to SDLK_z.
    for (char c = 'a'; c <= 'z'; ++c)
        Input::SetKeyState(c, false);
    for (int32_t key : {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LALT, SDLK_RALT, SDLK_LCTRL, SDLK_RCTRL, SDLK_TAB, SDLK_RETURN,
                        SDLK_SPACE, SDLK_ESCAPE, SDLK_DOWN, SDLK_UP, SDLK_RIGHT, SDLK_LEFT})
        Input::SetKeyState(key, false);
    // Ends the frame of the releases, so that the next press starts from keys that were already
    // up.
    Input::Update();
}

TEST(Input, EachKeySetsOnlyItsLetterOrName)
{
    const KeyCase cases[] = {
        {SDLK_a, "a", ""},
        {SDLK_z, "z", ""},
        {SDLK_LSHIFT, "", "shift"},
        {SDLK_RSHIFT, "", "rshift"},
        {SDLK_LALT, "", "alt"},
        {SDLK_RCTRL, "", "rctrl"},
        {SDLK_RETURN, "", "enter"},
        {SDLK_KP_ENTER, "", ""},
        {SDLK_SPACE, "", "space"},
        {SDLK_ESCAPE, "", "esc"},
        {SDLK_LEFT, "", "arrowkeyleft"},
        {SDLK_DOWN, "", "arrowkeydown"},
        {SDLK_1, "", ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keyCode);
        // Without this the key of the previous case would still be down: "a" would read down while
        // SDLK_z is tested.
        ReleaseAll();
        Input::SetKeyState(c.keyCode, true);
        // The conversion to std::string compares the text; two const char pointers would be
        // compared by address.
        for (const char* name : AllNames)
            EXPECT_EQ(Input::IsKeyDown(name), std::string(name) == c.name) << name;
        for (char l = 'a'; l <= 'z'; ++l) {
            // For a named key c.letter is empty and equals no one-letter string, so all 26 letters
            // must read up.
            const std::string letter(1, l);
            EXPECT_EQ(Input::IsLetterDown(letter), letter == c.letter) << letter;
        }
        // Letters are not names and names are not letters.
        EXPECT_FALSE(Input::IsKeyDown("a"));
        EXPECT_FALSE(Input::IsLetterDown("shift"));
    }
    ReleaseAll();
}

TEST(Input, TriggeredOnlyInTheFirstFrame)
{
    ReleaseAll();
    Input::SetKeyState(SDLK_SPACE, true);
    Input::SetKeyState(SDLK_w, true);
    EXPECT_TRUE(Input::IsKeyTriggered("space"));
    EXPECT_TRUE(Input::IsLetterTriggered("w"));

    // The triggered state lasts until the next Update, while the down state lasts until the
    // release.
    Input::Update();  // next frame, still held
    EXPECT_TRUE(Input::IsKeyDown("space"));
    EXPECT_FALSE(Input::IsKeyTriggered("space"));
    EXPECT_TRUE(Input::IsLetterDown("w"));
    EXPECT_FALSE(Input::IsLetterTriggered("w"));

    Input::Update();
    // The release shows at once, with no Update in between.
    Input::SetKeyState(SDLK_SPACE, false);
    EXPECT_FALSE(Input::IsKeyDown("space"));
    EXPECT_FALSE(Input::IsKeyTriggered("space"));
    ReleaseAll();
}

TEST(Input, UnknownNamesReadUp)
{
    ReleaseAll();
    // Both keys are really down, so "kpenter" and "f1" read up because they are not known names.
    Input::SetKeyState(SDLK_KP_ENTER, true);
    Input::SetKeyState(SDLK_F1, true);
    for (const char* name : {"kpenter", "f1", "Shift", "SPACE", "", "lshift"}) {
        EXPECT_FALSE(Input::IsKeyDown(name)) << name;
        EXPECT_FALSE(Input::IsKeyTriggered(name)) << name;
    }
    EXPECT_FALSE(Input::IsLetterDown("A"));
    EXPECT_FALSE(Input::IsLetterDown("ab"));
    ReleaseAll();
}

// The lambdas capture nothing and log here instead, so each test that uses the log clears it
// first.
std::vector<std::string> calls;

// Bindings are never removed, so every test binds key codes no test used before.
int32_t nextUnusedKey = 0x50000000;
int32_t UnusedKey()
{
    return nextUnusedKey++;
}
// Carries the key into the capture-free lambda and must be set before Dispatch runs it.
int32_t binderKey = 0;

TEST(KeyBindings, CallbacksOfOneKeyFireInBindingOrder)
{
    calls.clear();
    const int32_t key = UnusedKey();
    const int32_t first = Input::BindKeyDown(key, [] { calls.push_back("first"); });
    const int32_t other = Input::BindKeyDown(UnusedKey(), [] { calls.push_back("other key"); });
    const int32_t second = Input::BindKeyDown(key, [] { calls.push_back("second"); });
    // Ids count up across all keys: if first is 5, the binding on the other key gets 6 and second
    // gets 7.
    EXPECT_EQ(other, first + 1);
    EXPECT_EQ(second, first + 2);

    KeyBinding* binding = Input::FindKeyDownBinding(key);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->name, "None");
    // Stops the test here if the size is wrong, as the indexing below would run past the end.
    ASSERT_EQ(binding->callbacks.size(), 2u);
    EXPECT_EQ(binding->callbacks[0].second, first);
    EXPECT_EQ(binding->callbacks[1].second, second);

    binding->Dispatch();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(binding->dispatchPosition, 2);

    // One record per key code.
    int records = 0;
    for (const KeyBinding& b : Input::KeyDownBindings())
        records += b.keyCode == key;
    EXPECT_EQ(records, 1);
}

TEST(KeyBindings, CallbackThatBindsDuringDispatch)
{
    calls.clear();
    const int32_t key = UnusedKey();
    binderKey = key;
    Input::BindKeyDown(key, [] {
        calls.push_back("binder");
        // Enough new keys to move any table that stores records by value.
        for (int i = 0; i < 100; ++i)
            Input::BindKeyDown(UnusedKey(), [] { calls.push_back("new key"); });
        // Appends to the list that is being dispatched, so Dispatch must check the size again
        // after each callback to reach "late".
        Input::BindKeyDown(binderKey, [] { calls.push_back("late"); });
    });

    KeyBinding* binding = Input::FindKeyDownBinding(key);
    ASSERT_NE(binding, nullptr);
    binding->Dispatch();
    // The callback bound to the same key during the dispatch runs in that dispatch;
    // the new keys' callbacks do not.
    EXPECT_EQ(calls, (std::vector<std::string>{"binder", "late"}));
    // The record kept its address through a hundred new keys, which is what lets Dispatch go on
    // using it.
    EXPECT_EQ(Input::FindKeyDownBinding(key), binding);
}

}  // namespace
