// The mouse picker: its button bits, following the mouse, and turning pairs
// delivered in a press frame into selections; Clickable's hover and click.
#include <gtest/gtest.h>

#include <memory>

#include "core/Input.h"
#include "core/Mouse.h"
#include "game/Registration.h"
#include "menus/Clickable.h"
#include "menus/MouseComponent.h"
#include "objects/GameObject.h"
#include "objects/Message.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"
#include "objects/Transform.h"
#include "objects/TriggerPair.h"

#include <SDL.h>

#include <deque>

namespace {

// A stand-in for the editor's selection, with the same append rule.
std::deque<uint32_t> Picked;
// Counts refresh calls, so a test can tell one pick per press from one pick per sub-step, which
// the list of ids alone would hide.
int Refreshes = 0;

void ClearPicked()
{
    Picked.clear();
}
void CountRefresh()
{
    ++Refreshes;
}
// Drops an id equal to the last one but not an earlier one. Two objects delivered in turn over
// fifteen sub-steps would still give thirty entries, so the picker itself has to keep each to one
// pick per press.
void Pick(GameObject* object)
{
    if (Picked.empty() || Picked.back() != object->id)
        Picked.push_back(object->id);
}

// Works on the object manager's own mouse object and its picker instead of making new ones. Button
// bits, callbacks and the shift key are shared state, so they are reset both before and after each
// test.
struct Picker : ::testing::Test {
    void SetUp() override
    {
        InitObjectSystem();
        Picked.clear();
        Refreshes = 0;
        SetPickerSelection(PickerSelection{ClearPicked, CountRefresh, Pick});
        // The current bits come first, then those of the frame before; a press is new when its bit
        // is set in the first and clear in the second.
        SetPickerButtons(0, 0);
        Input::Update();
        Input::SetKeyState(SDLK_LSHIFT, false);
        mouse = GetObjectManager().GetMouseObject();
        picker = mouse->GetComponent<MouseComponent>();
        ASSERT_NE(picker, nullptr);
    }
    void TearDown() override
    {
        // Takes the recording callbacks out again, so picks made after this test do not reach
        // Picked.
        SetPickerSelection(PickerSelection{});
        Input::SetKeyState(SDLK_LSHIFT, false);
        SetPickerButtons(0, 0);
    }

    GameObject* MakeObject()
    {
        ObjectManager& manager = GetObjectManager();
        return manager.GetObject(manager.CreateObject());
    }

    // One frame: the pump's roll-over and events, then the sub-steps that
    // deliver each pair, then the permanent objects' update.
    void Frame(std::initializer_list<int32_t> kinds, std::initializer_list<GameObject*> under, int subSteps = 15)
    {
        // Rolling must come before the events. After them, the new press would already stand in
        // the previous bits and would no longer count as new.
        RollPickerButtons();
        for (int32_t kind : kinds)
            HandleMouseEvent(kind);
        for (int step = 0; step < subSteps; ++step) {
            // Each sub-step delivers all pairs in order, so objects a and b arrive as a, b, a, b
            // and not as fifteen of one and then fifteen of the other.
            for (GameObject* object : under) {
                TriggerPair pair{mouse, object};
                picker->OnTrigger(pair);
            }
        }
        picker->Update(0.0085f);
    }

    // Borrowed from the object manager; the fixture does not delete it.
    GameObject* mouse = nullptr;
    MouseComponent* picker = nullptr;
};

// Even kinds set a bit and the odd kind just below clears it: 2 and 1 for bit 1, 4 and 3 for bit
// 4, 6 and 5 for bit 2. Kind 3 turns 7 into 3, for example. Kinds 0, 7 and -1 change nothing, and
// setting a set bit keeps it.
TEST_F(Picker, EventKindsSetAndClearTheirBits)
{
    const struct {
        int32_t kind;
        uint8_t before;
        uint8_t after;
    } cases[] = {
        {2, 0, 1}, {1, 7, 6}, {4, 0, 4}, {3, 7, 3}, {6, 0, 2}, {5, 7, 5}, {0, 5, 5}, {7, 5, 5}, {-1, 2, 2}, {2, 1, 1},
    };
    for (const auto& c : cases) {
        SetPickerButtons(c.before, PickerState().previous);
        HandleMouseEvent(c.kind);
        EXPECT_EQ(PickerState().current, c.after) << "kind " << c.kind;
    }
}

// Left, middle and right presses give 2, 4 and 6, and releasing the right button gives 5. Other
// buttons and other events give 0, which HandleMouseEvent ignores.
TEST_F(Picker, SdlButtonsMapToKinds)
{
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    EXPECT_EQ(PickerEventKind(event), 2);
    event.button.button = SDL_BUTTON_MIDDLE;
    EXPECT_EQ(PickerEventKind(event), 4);
    event.button.button = SDL_BUTTON_RIGHT;
    EXPECT_EQ(PickerEventKind(event), 6);
    event.type = SDL_MOUSEBUTTONUP;
    EXPECT_EQ(PickerEventKind(event), 5);
    event.button.button = SDL_BUTTON_X1;
    EXPECT_EQ(PickerEventKind(event), 0);
    event.type = SDL_KEYDOWN;
    EXPECT_EQ(PickerEventKind(event), 0);
}

// The button bits are shared, not held by each component, so constructing another picker clears
// them for the existing one as well.
TEST_F(Picker, ANewPickerStartsWithClearBits)
{
    SetPickerButtons(7, 7);
    MouseComponent fresh;
    EXPECT_EQ(PickerState().current, 0);
    EXPECT_EQ(PickerState().previous, 0);
}

// Only x and y come from the mouse; z must keep the value the object had. The comparisons are
// exact, since these numbers are stored in a float without rounding.
TEST_F(Picker, FollowsTheMouseOnThePlane)
{
    mouse->GetComponent<Transform>()->position.z = 0.25f;
    SetMouseWorldPosition(WorldPoint{3.5f, -2.0f});
    picker->Update(0.0085f);
    const Vec3& position = mouse->GetComponent<Transform>()->position;
    EXPECT_EQ(position.x, 3.5f);
    EXPECT_EQ(position.y, -2.0f);
    EXPECT_EQ(position.z, 0.25f);
}

TEST_F(Picker, ClickReplacesShiftClickAdds)
{
    GameObject* a = MakeObject();
    GameObject* b = MakeObject();
    Frame({2}, {a});
    EXPECT_EQ(Picked, (std::deque<uint32_t>{a->id}));
    EXPECT_EQ(Refreshes, 1) << "one pick per press, not one per sub-step";
    // A release frame is needed between presses; without it the left bit would already be set in
    // the previous bits and the next press would not be new.
    Frame({1}, {a});
    Frame({2}, {a});
    EXPECT_EQ(Picked, (std::deque<uint32_t>{a->id}));

    Input::SetKeyState(SDLK_LSHIFT, true);
    Frame({1}, {});
    Frame({2}, {b});
    EXPECT_EQ(Picked, (std::deque<uint32_t>{a->id, b->id}));
    Frame({1}, {});
    // Adding b a second time with shift leaves the list as it was, because Pick skips an id equal
    // to the last entry.
    Frame({2}, {b});
    EXPECT_EQ(Picked, (std::deque<uint32_t>{a->id, b->id}));

    Input::SetKeyState(SDLK_LSHIFT, false);
    Frame({1}, {});
    Frame({2}, {b});
    EXPECT_EQ(Picked, (std::deque<uint32_t>{b->id}));
}

// Without shift each pick clears the list first, so a is taken, then replaced by b. With shift
// nothing is cleared and both stay, in delivery order.
TEST_F(Picker, TwoObjectsUnderTheMouse)
{
    GameObject* a = MakeObject();
    GameObject* b = MakeObject();
    Frame({2}, {a, b});
    EXPECT_EQ(Picked, (std::deque<uint32_t>{b->id}));

    Input::SetKeyState(SDLK_LSHIFT, true);
    Frame({1}, {});
    // Drops the b left from the first half, so the list below holds only what the shift press
    // adds.
    Picked.clear();
    // Fifteen sub-steps alternate the pairs; each object is picked once.
    Frame({2}, {a, b});
    EXPECT_EQ(Picked, (std::deque<uint32_t>{a->id, b->id}));
}

TEST_F(Picker, OnlyANewLeftPressPicks)
{
    GameObject* a = MakeObject();
    Frame({6}, {a});
    // Releases the right button and presses the middle one in the same frame; neither touches the
    // left bit, so no pick may follow.
    Frame({5, 4}, {a});
    Frame({3}, {a});
    EXPECT_TRUE(Picked.empty());
    Frame({2}, {});
    EXPECT_TRUE(Picked.empty()) << "a press over empty space changes nothing";
    // Held down: no new press, no pick.
    Frame({}, {a});
    // The left bit was set in the frame before, so after the roll it stands in both sets and is
    // not a new press. The press was spent over empty space and does not pick an object reached
    // later.
    EXPECT_TRUE(Picked.empty());
    EXPECT_EQ(Refreshes, 0);
}

TEST_F(Picker, PairsFromEitherSidePickTheOtherObject)
{
    GameObject* a = MakeObject();
    // Sets up a new left press directly, without a frame, so a single delivered pair is enough to
    // pick.
    SetPickerButtons(PickerButtons::Left, 0);
    TriggerPair reversed{a, mouse};
    picker->OnTrigger(reversed);
    EXPECT_EQ(Picked, (std::deque<uint32_t>{a->id}));
}

uint32_t LastArgument = 0;
// Tells a callback that did not run from one that ran with an argument of 0.
int Calls = 0;
void Record(uint32_t argument)
{
    LastArgument = argument;
    ++Calls;
}

// Puts a Clickable on an object of its own and reuses the mouse object from Picker, whose SetUp
// must therefore run first. The starting scale of 3 differs from both sizes the script sets, so
// any change it makes shows.
struct ClickableTest : Picker {
    void SetUp() override
    {
        Picker::SetUp();
        LastArgument = 0;
        Calls = 0;
        button = MakeObject();
        clickable = new Clickable();
        button->AddComponent(new ScriptBox())->AddScript(clickable);
        button->GetComponent<Transform>()->graphicsScale = Vec3(3.0f, 3.0f, 3.0f);
        SetLeftMouseButton(0, 0);
    }
    // One contact with the mouse, sent through the ScriptBox, so the forwarding to the script is
    // tested too.
    void Touch()
    {
        TriggerPair pair{button, mouse};
        button->GetComponent<ScriptBox>()->OnTrigger(pair);
    }
    Vec3 Scale() const { return button->GetComponent<Transform>()->graphicsScale; }

    GameObject* button = nullptr;
    Clickable* clickable = nullptr;
};

TEST_F(ClickableTest, GrowsWhileHoveredAndShrinksAfter)
{
    const std::unique_ptr<Script> made(CreateClickable());
    EXPECT_STREQ(made->GetName(), "Clickable");
    ASSERT_NE(FindScriptCreator("Clickable"), nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        clickable->Update(0.0085f);
        // The trigger sets the size at once, without waiting for an update: 1.2 is already there
        // after the first Touch.
        Touch();
        EXPECT_EQ(Scale().x, 1.2f);
        EXPECT_EQ(Scale().z, 0.0f);
    }
    clickable->Update(0.0085f);
    EXPECT_EQ(Scale().x, 1.2f) << "the hover of the last frame still counts";
    // The update before this one used up the hover of the last Touch. With no contact since, this
    // one goes back to 1.0.
    clickable->Update(0.0085f);
    EXPECT_EQ(Scale().x, 1.0f);
    EXPECT_EQ(Scale().y, 1.0f);
    EXPECT_EQ(Scale().z, 0.0f);
}

TEST_F(ClickableTest, ClickRunsTheCallbackAtTheNextUpdate)
{
    clickable->callback = Record;
    clickable->argument = 42;
    Touch();
    EXPECT_FALSE(clickable->clicked);
    // Pressed now and not before, so the next contact counts as a click; the Touch above, with the
    // button up, was only a hover.
    SetLeftMouseButton(1, MouseButtons().previousLeft);
    Touch();
    EXPECT_TRUE(clickable->clicked);
    EXPECT_EQ(Calls, 0);
    // The contact only sets the flag. The callback runs here, once, and the flag is cleared so the
    // next update does not run it again.
    clickable->Update(0.0085f);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(LastArgument, 42u);
    EXPECT_FALSE(clickable->clicked);
}

// The message name is compared with its case: "Click" does nothing, while "click" has the same
// effect as a mouse click and also waits for the next update.
TEST_F(ClickableTest, ClickMessageWithoutTheMouse)
{
    clickable->callback = Record;
    clickable->argument = 7;
    Message other("Click");
    button->GetComponent<ScriptBox>()->OnMessage(other);
    clickable->Update(0.0085f);
    EXPECT_EQ(Calls, 0);
    Message click("click");
    button->GetComponent<ScriptBox>()->OnMessage(click);
    clickable->Update(0.0085f);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(LastArgument, 7u);
}

TEST_F(ClickableTest, DefaultCallbackOnlyClearsTheFlag)
{
    Message click("click");
    clickable->OnMessage(click);
    clickable->Update(0.0085f);
    EXPECT_FALSE(clickable->clicked);
    // A null callback must be checked for before the call; the flag still has to be cleared.
    clickable->callback = nullptr;
    clickable->OnMessage(click);
    clickable->Update(0.0085f);
    EXPECT_FALSE(clickable->clicked);
}

// A pair without the mouse object leaves both the hover flag and the scale of 3 alone.
TEST_F(ClickableTest, OtherObjectsDoNotHover)
{
    GameObject* other = MakeObject();
    TriggerPair pair{button, other};
    clickable->OnTrigger(pair);
    EXPECT_FALSE(clickable->hovered);
    EXPECT_EQ(Scale().x, 3.0f);
}

}  // namespace
