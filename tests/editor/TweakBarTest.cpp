// The bar model: entries in insertion order, definitions parsed, values set
// and read by name with type and range checks, buttons, nesting defines.
#include <gtest/gtest.h>

#include "editor/TweakBar.h"

#include <cstring>
#include <string>

namespace {

struct TweakBar : ::testing::Test {
    // Bars live in global state, so they are reset on both sides of each test to keep other tests
    // from seeing them.
    void SetUp() override { TwTest::Reset(); }
    void TearDown() override { TwTest::Reset(); }
};

TEST_F(TweakBar, SameNameGivesSameBar)
{
    TwBar* a = TwNewBar("options");
    // A known name returns the existing bar, so callers can fetch a bar by name without keeping
    // the pointer.
    EXPECT_EQ(TwNewBar("options"), a);
    EXPECT_NE(TwNewBar("VornEditor"), a);
    EXPECT_EQ(TwTest::BarNames(), (std::vector<std::string>{"options", "VornEditor"}));
}

TEST_F(TweakBar, EntriesKeepOrderAndDuplicates)
{
    TwBar* bar = TwNewBar("b");
    float first = 1.0f;
    float second = 2.0f;
    EXPECT_EQ(TwAddVarRW(bar, "r", TW_TYPE_FLOAT, &first, " label='r'  group=Sprite step=0.01"), 1);
    // The same name is added a second time on purpose: entries are not merged, and the last
    // argument of the calls below, counted from 0, tells them apart.
    EXPECT_EQ(TwAddVarRW(bar, "r", TW_TYPE_FLOAT, &second, " readonly='true'  label='r' "), 1);
    const auto entries = TwTest::Entries("b");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].group, "Sprite");
    EXPECT_EQ(entries[0].step, "0.01");
    EXPECT_FALSE(entries[0].readOnly);
    EXPECT_TRUE(entries[1].readOnly);
    EXPECT_EQ(entries[1].label, "r");
    std::string text;
    ASSERT_TRUE(TwTest::GetVar("b", "r", text, 1));
    EXPECT_EQ(text, "2");
    // Only the second entry is read-only, so the set is refused there and accepted for the first.
    // The variable "first" changes directly because the bar holds its address.
    EXPECT_FALSE(TwTest::SetVar("b", "r", "3", 1)) << "read-only";
    EXPECT_TRUE(TwTest::SetVar("b", "r", "3", 0));
    EXPECT_EQ(first, 3.0f);
}

TEST_F(TweakBar, RefusesWhatCannotBeBound)
{
    TwBar* bar = TwNewBar("b");
    int32_t value = 0;
    EXPECT_EQ(TwAddVarRW(nullptr, "x", TW_TYPE_INT32, &value, ""), 0);
    EXPECT_EQ(TwAddVarRW(bar, nullptr, TW_TYPE_INT32, &value, ""), 0);
    EXPECT_EQ(TwAddVarRW(bar, "x", TW_TYPE_INT32, nullptr, ""), 0);
    // The type number 77 has not been defined, so the call is refused like those with a null bar,
    // name or variable. A refused call returns 0 and leaves no entry.
    EXPECT_EQ(TwAddVarRW(bar, "x", 77, &value, ""), 0);
    EXPECT_TRUE(TwTest::Entries("b").empty());
}

struct SetCase {
    TwType type;
    const char* text;
    bool accepted;
    const char* readBack;  // value read after the set (the old one when refused)
};

TEST_F(TweakBar, SetChecksTypeAndRange)
{
    // The number cases sit on both sides of the limits: 4294967295 fits an unsigned 32-bit value
    // and 4294967296 does not. A refused set leaves the old 7 or false, and a direction is refused
    // as a whole, so "1 nan 3" does not change its first part.
    const SetCase cases[] = {
        {TW_TYPE_INT32, "-2147483648", true, "-2147483648"},
        {TW_TYPE_INT32, "2147483648", false, "7"},
        {TW_TYPE_INT32, "12x", false, "7"},
        {TW_TYPE_INT32, "", false, "7"},
        {TW_TYPE_UINT32, "4294967295", true, "4294967295"},
        {TW_TYPE_UINT32, "4294967296", false, "7"},
        {TW_TYPE_UINT32, "-1", false, "7"},
        {TW_TYPE_FLOAT, "0.25", true, "0.25"},
        {TW_TYPE_FLOAT, "nan", false, "7"},
        {TW_TYPE_FLOAT, "inf", false, "7"},
        {TW_TYPE_FLOAT, "1e3", true, "1000"},
        {TW_TYPE_BOOLCPP, "true", true, "true"},
        {TW_TYPE_BOOLCPP, "yes", false, "false"},
        {TW_TYPE_DIR3F, "1 2 3", true, "1 2 3"},
        {TW_TYPE_DIR3F, "1 2", false, "7 7 7"},
        {TW_TYPE_DIR3F, "1 2 3 4", false, "7 7 7"},
        {TW_TYPE_DIR3F, "1 nan 3", false, "7 7 7"},
    };
    for (const SetCase& c : cases) {
        TwTest::Reset();
        TwBar* bar = TwNewBar("b");
        int32_t i32 = 7;
        uint32_t u32 = 7;
        float f = 7.0f;
        bool flag = false;
        float xyz[3] = {7.0f, 7.0f, 7.0f};
        // Picks the variable that matches the type. The bar gets an untyped pointer and relies on
        // the type to know how much to write.
        void* var = c.type == TW_TYPE_INT32    ? static_cast<void*>(&i32)
                    : c.type == TW_TYPE_UINT32 ? static_cast<void*>(&u32)
                    : c.type == TW_TYPE_FLOAT  ? static_cast<void*>(&f)
                    : c.type == TW_TYPE_DIR3F  ? static_cast<void*>(xyz)
                                               : static_cast<void*>(&flag);
        ASSERT_EQ(TwAddVarRW(bar, "v", c.type, var, ""), 1);
        EXPECT_EQ(TwTest::SetVar("b", "v", c.text), c.accepted) << c.text;
        std::string text;
        ASSERT_TRUE(TwTest::GetVar("b", "v", text));
        EXPECT_EQ(text, c.readBack) << c.text;
    }
}

TEST_F(TweakBar, CharBufferStaysTerminated)
{
    TwBar* bar = TwNewBar("b");
    char buffer[8];
    // Filled with a letter so that a missing terminator would show up in the comparison.
    std::memset(buffer, 'z', sizeof buffer);
    ASSERT_EQ(TwAddVarRW(bar, "name", TW_TYPE_CSSTRING(sizeof buffer), buffer, ""), 1);
    ASSERT_TRUE(TwTest::SetVar("b", "name", "abcdefghijkl"));
    // Eight bytes hold seven characters and the terminator, so the longer text is cut and the set
    // still succeeds.
    EXPECT_STREQ(buffer, "abcdefg");
    ASSERT_TRUE(TwTest::SetVar("b", "name", ""));
    EXPECT_STREQ(buffer, "");
}

// Adds a "!" to mark text that came through this callback, so a plain copy can be told from one
// made here.
void CopyUpper(std::string& destination, const std::string& source)
{
    destination = source + "!";
}

TEST_F(TweakBar, StringsGoThroughTheCopyCallback)
{
    TwBar* bar = TwNewBar("b");
    std::string text = "old";
    TwAddVarRW(bar, "s", TW_TYPE_STDSTRING, &text, "");
    ASSERT_TRUE(TwTest::SetVar("b", "s", "new"));
    EXPECT_EQ(text, "new");
    // From here on the bar hands string writes to the callback. Before this call the same set
    // stored "new" unchanged.
    TwCopyStdStringToClientFunc(CopyUpper);
    ASSERT_TRUE(TwTest::SetVar("b", "s", "new"));
    EXPECT_EQ(text, "new!");
}

TEST_F(TweakBar, EnumerationsTakeValueOrLabel)
{
    // The values have a gap, so a number such as 3, which lies between the smallest and the
    // largest, must still be refused.
    const TwEnumVal values[] = {{0, "Sprite"}, {1, "RigidBody"}, {5, "GivePoints"}};
    const TwType type = TwDefineEnum("ComponentType", values, 3);
    EXPECT_EQ(TwTest::EnumName(type), "ComponentType");
    ASSERT_EQ(TwTest::EnumValues(type).size(), 3u);
    EXPECT_STREQ(TwTest::EnumValues(type)[2].Label, "GivePoints");

    int32_t chosen = 0;
    TwAddVarRW(TwNewBar("b"), "type", type, &chosen, "");
    EXPECT_TRUE(TwTest::SetVar("b", "type", "5"));
    EXPECT_EQ(chosen, 5);
    EXPECT_TRUE(TwTest::SetVar("b", "type", "RigidBody"));
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(TwTest::SetVar("b", "type", "3"));
    EXPECT_FALSE(TwTest::SetVar("b", "type", "Camera"));
    // The two refused sets leave the last accepted choice in place.
    EXPECT_EQ(chosen, 1);
}

// The callback is a plain function with a single data pointer, which already carries the counter,
// so the bar is reached through a global.
TwBar* SelfClearingBar = nullptr;
int SelfClearingPresses = 0;

void ClearOwnBar(void* clientData)
{
    ++SelfClearingPresses;
    EXPECT_EQ(clientData, &SelfClearingPresses);
    // This removes the very button whose callback is running, so the press must not depend on its
    // entry once the callback has been called.
    TwRemoveAllVars(SelfClearingBar);
    float fresh = 0.0f;
    // Adding to the emptied bar from inside the callback is fine too.
    static float kept = 0.0f;
    // The bar keeps the address after the callback returns, so the variable has to be static;
    // "fresh" would be gone by then.
    kept = fresh;
    TwAddVarRW(SelfClearingBar, "after", TW_TYPE_FLOAT, &kept, "");
}

TEST_F(TweakBar, ButtonMayEmptyItsOwnBar)
{
    SelfClearingBar = TwNewBar("b");
    SelfClearingPresses = 0;
    float value = 0.0f;
    TwAddVarRW(SelfClearingBar, "before", TW_TYPE_FLOAT, &value, "");
    TwAddButton(SelfClearingBar, "Clear", ClearOwnBar, &SelfClearingPresses, " label='Clear' ");
    TwAddVarRW(SelfClearingBar, "also before", TW_TYPE_FLOAT, &value, "");
    ASSERT_TRUE(TwTest::PressButton("b", "Clear"));
    EXPECT_EQ(SelfClearingPresses, 1);
    const auto entries = TwTest::Entries("b");
    // Entries added before and after the button are both gone, and only the one made inside the
    // callback remains.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "after");
    // A removed button can no longer be pressed, and setting a value under its name fails as well.
    EXPECT_FALSE(TwTest::PressButton("b", "Clear"));
    EXPECT_FALSE(TwTest::SetVar("b", "Clear", "1"));
}

TEST_F(TweakBar, GroupDefinesNestAndRemoveAllForgetsThem)
{
    TwNewBar("VornEditor");
    TwDefine("VornEditor/Transform group='Player1'");
    TwDefine(" options iconified=true ");
    // The define places the group Transform inside Player1, and the parent is read back per bar
    // and group.
    EXPECT_EQ(TwTest::GroupParent("VornEditor", "Transform"), "Player1");
    EXPECT_EQ(TwTest::Defines().size(), 2u);
    // Emptying the bar also forgets its nesting, so a bar that is rebuilt has to issue its group
    // defines again.
    TwRemoveAllVars(TwNewBar("VornEditor"));
    EXPECT_EQ(TwTest::GroupParent("VornEditor", "Transform"), "");
    TwTest::ClearDefines();
    EXPECT_TRUE(TwTest::Defines().empty());
}

TEST_F(TweakBar, InputCallsTakeNothingUnlessTold)
{
    EXPECT_EQ(TwEventSDL(nullptr, 2, 0), 0);
    EXPECT_EQ(TwKeyPressed('a', 0), 0);
    EXPECT_EQ(TwMouseMotion(1, 2), 0);
    EXPECT_EQ(TwMouseButton(TW_MOUSE_PRESSED, TW_MOUSE_LEFT), 0);
    TwTest::SetTakeEvents(true);
    // The same call now reports the event as taken, which lets a test play the part of a bar under
    // the mouse.
    EXPECT_EQ(TwEventSDL(nullptr, 2, 0), 1);
    EXPECT_EQ(TwMouseButton(TW_MOUSE_PRESSED, TW_MOUSE_LEFT), 1);
}

int GuardCalls = 0;
void CountGuard()
{
    ++GuardCalls;
}

TEST_F(TweakBar, GuardRunsBeforeEveryAccess)
{
    TwBar* bar = TwNewBar("b");
    float value = 0.0f;
    TwAddVarRW(bar, "v", TW_TYPE_FLOAT, &value, "");
    // Set to zero after the variable is added, so only the accesses below are counted.
    GuardCalls = 0;
    TwSetBarGuard(bar, CountGuard);
    std::string text;
    TwTest::GetVar("b", "v", text);
    TwTest::SetVar("b", "v", "1");
    TwTest::Entries("b");
    // One call each for the read, the write and the listing, so the guard also runs when nothing
    // is changed.
    EXPECT_EQ(GuardCalls, 3);
}

}  // namespace
