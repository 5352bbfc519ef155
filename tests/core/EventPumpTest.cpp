// The event pump without a window: focus, keys, bindings, mouse and quit
// events pushed into SDL's queue and read by System::PollEvents.
#include <gtest/gtest.h>

#include "core/GameTime.h"
#include "core/Input.h"
#include "core/Letterbox.h"
#include "core/Mouse.h"
#include "core/System.h"
#include "support/ScriptedEvents.h"

#include <SDL.h>

namespace {

using namespace ScriptedEvents;

// Drives System::PollEvents with events pushed into SDL's queue and checks what each pump changes
// in the pause reasons, key state, mouse state and handlers. One PollEvents call stands for one
// frame, so whether events are pushed before the same call or before separate calls decides what
// reads as newly pressed. All this state is global to the process: SetUp resets part of it, and
// tests release the keys and buttons they hold and remove the filters and handlers they install.
// Handlers and filters report back through counters at namespace scope.
struct EventPump : ::testing::Test {
    // SDL starts once for the whole suite, so its event queue carries over from test to test.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        // Drops events left over from SDL's start or from an earlier test, before the pumps below
        // could read them.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ClearPauseReasons();
        System::ResetForTests();
        System::SetFullscreen(true);
        // These pumps run before the test pushes anything, so that button states from an earlier
        // test have rolled over and no old press reads as a new one.
        System::PollEvents();
        System::PollEvents();
    }
};

TEST_F(EventPump, FocusLostTwiceNeedsTwoGains)
{
    // The pump prints a line for each focus event; the whole text is compared at the end.
    testing::internal::CaptureStdout();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    System::PollEvents();
    // Equal reasons are stored separately. The size is asserted because the next line indexes the
    // list.
    ASSERT_EQ(GetPauseReasons().size(), 2u);
    EXPECT_EQ(GetPauseReasons()[0], "FocusLost");
    EXPECT_TRUE(IsPaused());

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    System::PollEvents();
    // One gain removes one of the two entries, so the game stays paused.
    EXPECT_EQ(GetPauseReasons().size(), 1u);
    EXPECT_TRUE(IsPaused());

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    System::PollEvents();
    EXPECT_TRUE(GetPauseReasons().empty());
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Focus Lost\nFocus Lost\nFocus GAINED\nFocus GAINED\n");
}

TEST_F(EventPump, FocusGainLeavesOtherReasons)
{
    PushPause("PauseMenu");
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Both focus events are handled in one pump: the reason is added and removed again, leaving
    // only the one pushed by hand.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    testing::internal::CaptureStdout();
    System::PollEvents();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(GetPauseReasons().size(), 1u);
    EXPECT_EQ(GetPauseReasons()[0], "PauseMenu");
    EXPECT_TRUE(IsPaused());
}

// Kept at namespace scope so that the bound lambdas, which stay bound for the rest of the process,
// need no capture.
int repeatCalls = 0;

TEST_F(EventPump, KeyRepeatDispatchesEachTimeButTriggersOnce)
{
    // Bindings are never removed: bind once per process.
    static const bool bound = [] {
        // F5 is bound but never pushed; a count of exactly 1 after Return shows that only the
        // matching binding ran.
        Input::BindKeyDown(SDLK_F5, [] { ++repeatCalls; });
        Input::BindKeyDown(SDLK_RETURN, [] { ++repeatCalls; });
        return true;
    }();
    (void)bound;
    // The bindings outlive the test, so the count starts from zero on a repeated run.
    repeatCalls = 0;

    PushKey(SDLK_RETURN, true);
    System::PollEvents();
    EXPECT_EQ(repeatCalls, 1);
    EXPECT_TRUE(Input::IsKeyTriggered("enter"));

    // The third argument marks a key repeat. Two repeats in one pump run the binding twice, taking
    // the count from 1 to 3, but the key was already down, so it is not triggered again.
    PushKey(SDLK_RETURN, true, true);
    PushKey(SDLK_RETURN, true, true);
    System::PollEvents();
    EXPECT_EQ(repeatCalls, 3);
    EXPECT_TRUE(Input::IsKeyDown("enter"));
    EXPECT_FALSE(Input::IsKeyTriggered("enter"));

    PushKey(SDLK_RETURN, false);
    System::PollEvents();
    // Releasing the key does not run a key-down binding.
    EXPECT_EQ(repeatCalls, 3);
    EXPECT_FALSE(Input::IsKeyDown("enter"));
}

int tapCalls = 0;

TEST_F(EventPump, KeyTappedWithinOneFrameFiresButReadsUp)
{
    // The comma expression binds the key and then yields true, so the static initialiser does the
    // binding just once.
    static const bool bound = (Input::BindKeyDown(SDLK_g, [] { ++tapCalls; }), true);
    (void)bound;
    tapCalls = 0;
    PushKey(SDLK_g, true);
    PushKey(SDLK_g, false);
    // The binding runs when the press is handled, but the key state is read after the release, so
    // the key is neither down nor triggered.
    System::PollEvents();
    EXPECT_EQ(tapCalls, 1);
    EXPECT_FALSE(Input::IsLetterDown("g"));
    EXPECT_FALSE(Input::IsLetterTriggered("g"));
}

TEST_F(EventPump, LeftAndRightClickInOneFrameBothTrigger)
{
    PushMouseButton(SDL_BUTTON_LEFT, true);
    PushMouseButton(SDL_BUTTON_RIGHT, true);
    System::PollEvents();
    // Two presses in the same pump must not hide each other.
    EXPECT_TRUE(IsLeftMouseTriggered());
    EXPECT_TRUE(IsRightMouseTriggered());

    // Held with no new events: the roll-over ends the trigger.
    System::PollEvents();
    EXPECT_TRUE(MouseButtons().left);
    EXPECT_FALSE(IsLeftMouseTriggered());
    EXPECT_FALSE(IsRightMouseTriggered());

    PushMouseButton(SDL_BUTTON_LEFT, false);
    PushMouseButton(SDL_BUTTON_RIGHT, false);
    System::PollEvents();
    EXPECT_FALSE(MouseButtons().left);
    EXPECT_FALSE(MouseButtons().right);
}

TEST_F(EventPump, ButtonEventNextFrameKeepsPreviousStatesLonger)
{
    PushMouseButton(SDL_BUTTON_LEFT, true);
    System::PollEvents();
    EXPECT_TRUE(IsLeftMouseTriggered());

    // A middle-button event in the next pump skips the roll-over, so the left
    // press still reads as triggered one frame longer.
    PushMouseButton(SDL_BUTTON_MIDDLE, true);
    System::PollEvents();
    EXPECT_TRUE(MouseButtons().middle);
    EXPECT_TRUE(IsLeftMouseTriggered());

    System::PollEvents();
    EXPECT_FALSE(IsLeftMouseTriggered());

    // The first pump below handles the releases and, having button events, skips the roll-over;
    // the second lets the previous states catch up.
    PushMouseButton(SDL_BUTTON_LEFT, false);
    PushMouseButton(SDL_BUTTON_MIDDLE, false);
    System::PollEvents();
    System::PollEvents();
}

TEST_F(EventPump, OtherButtonsAreIgnored)
{
    PushMouseButton(SDL_BUTTON_X1, true);
    System::PollEvents();
    EXPECT_FALSE(MouseButtons().left);
    EXPECT_FALSE(MouseButtons().right);
    EXPECT_FALSE(MouseButtons().middle);
    // An ignored button must not even mark the mouse state as changed.
    EXPECT_FALSE(MouseButtons().changed);
}

TEST_F(EventPump, MotionStoresThePosition)
{
    PushMouseMotion(300, 200);
    System::PollEvents();
    EXPECT_EQ(MouseState().mouseX, 300);
    EXPECT_EQ(MouseState().mouseY, 200);
    // The mouse state also carries the window size, which must match the one System last stored.
    EXPECT_EQ(MouseState().windowWidth, System::LastWindowWidth());
    EXPECT_EQ(MouseState().windowHeight, System::LastWindowHeight());
}

TEST_F(EventPump, QuitClearsRunning)
{
    PushQuit();
    System::PollEvents();
    EXPECT_FALSE(System::IsRunning());
    // The flag is global, so it is set back for the tests that follow.
    System::SetRunning(true);
}

// The editor's filter sees each event first; what it takes reaches nothing else.
int filterCalls = 0;
// Counted apart from filterCalls, to tell events that were offered from events that got through.
int filteredKeyCalls = 0;

// Returning true takes the event. The count rises for each event offered, taken or not.
bool TakeKeyG(const SDL_Event& event)
{
    ++filterCalls;
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_g;
}

TEST_F(EventPump, EventFilterTakesEventsBeforeBindingsAndKeyState)
{
    static const bool bound = [] {
        Input::BindKeyDown(SDLK_g, [] { ++filteredKeyCalls; });
        Input::BindKeyDown(SDLK_h, [] { ++filteredKeyCalls; });
        return true;
    }();
    (void)bound;
    filterCalls = 0;
    filteredKeyCalls = 0;
    System::SetEventFilter(TakeKeyG);
    PushKey(SDLK_g, true);
    PushKey(SDLK_h, true);
    System::PollEvents();
    // The filter comes off right after the pump, so the second half can show the unfiltered path.
    System::SetEventFilter(nullptr);

    // Both presses were offered to the filter, and only g was taken.
    EXPECT_EQ(filterCalls, 2);
    EXPECT_EQ(filteredKeyCalls, 1);  // only h's binding
    EXPECT_FALSE(Input::IsLetterDown("g"));
    EXPECT_TRUE(Input::IsLetterDown("h"));

    // Without the filter the same key goes through.
    PushKey(SDLK_g, true);
    System::PollEvents();
    // The filter count stays at 2 because no filter is installed now; g's binding brings the other
    // count from 1 to 2.
    EXPECT_EQ(filterCalls, 2);
    EXPECT_EQ(filteredKeyCalls, 2);
    EXPECT_TRUE(Input::IsLetterDown("g"));
    PushKey(SDLK_g, false);
    PushKey(SDLK_h, false);
    System::PollEvents();
}

// Written by RecordResize, so a test can see the last viewport and how often the handler ran.
Viewport resizedTo;
int resizeCalls = 0;

void RecordResize(const Viewport& viewport)
{
    resizedTo = viewport;
    ++resizeCalls;
}

TEST_F(EventPump, SizeChangeHandsTheLetterboxedViewportToTheHandler)
{
    struct Case {
        int32_t width, height;
        Viewport expected;
    };
    // The picture keeps 16:9 and is centred. 1920x1200 leaves 1200 - 1080 = 120 rows, so 60 above.
    // At height 600 the width is 1066.67, cut to 1066, and (1280 - 1066) / 2 = 107 columns lie to
    // the left.
    const Case cases[] = {
        {1920, 1200, {0, 60, 1920, 1080}},
        {1280, 600, {107, 0, 1066, 600}},
        {1280, 720, {0, 0, 1280, 720}},
    };
    System::SetResizeHandler(RecordResize);
    for (const Case& c : cases) {
        // No window: the pump reads the size it last stored.
        System::RecordWindowSize(c.width, c.height);
        // Reset for each case, so the check below means one call per size event.
        resizeCalls = 0;
        PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
        System::PollEvents();
        EXPECT_EQ(resizeCalls, 1) << c.width << "x" << c.height;
        EXPECT_EQ(resizedTo.x, c.expected.x);
        EXPECT_EQ(resizedTo.y, c.expected.y);
        EXPECT_EQ(resizedTo.width, c.expected.width);
        EXPECT_EQ(resizedTo.height, c.expected.height);
        // The mouse state gets the full window size, bars included, not the viewport's.
        EXPECT_EQ(MouseState().windowWidth, c.width);
        EXPECT_EQ(MouseState().windowHeight, c.height);
    }

    // Without a handler a size change still letterboxes the mouse's window size.
    System::SetResizeHandler(nullptr);
    resizeCalls = 0;
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    System::PollEvents();
    EXPECT_EQ(resizeCalls, 0);
    System::RecordWindowSize(1280, 720);
}

}  // namespace

namespace {

// Results of the filter functions below. The motion values start at -1, which differs from the
// position the test pushes.
int takenKeys = 0;
int motionX = -1;
int motionY = -1;
int leftOffers = 0;
// Decides the answer of OfferLeft, so one test can cover both a taken and a passed button.
bool takeLeft = false;

// Returning true takes the key, so it does not reach the key state.
bool TakeKeyJ(int32_t key, uint16_t modifiers)
{
    (void)modifiers;
    if (key != SDLK_j)
        return false;
    ++takenKeys;
    return true;
}

void NoteMotion(int32_t x, int32_t y)
{
    motionX = x;
    motionY = y;
}

// Presses and releases both count as offers.
bool OfferLeft(bool pressed)
{
    (void)pressed;
    ++leftOffers;
    return takeLeft;
}

TEST_F(EventPump, InputFiltersTakeKeysAndLeftButtonsAfterTheirEvents)
{
    System::InputFilters filters;
    filters.keyPressed = TakeKeyJ;
    filters.mouseMotion = NoteMotion;
    filters.leftButton = OfferLeft;
    System::SetInputFilters(filters);
    takenKeys = 0;
    leftOffers = 0;
    takeLeft = true;
    // Starts the picker with no button held, whatever an earlier test left there.
    SetPickerButtons(0, PickerState().previous);

    PushKey(SDLK_j, true);
    PushKey(SDLK_k, true);
    PushMouseMotion(12, 34);
    PushMouseButton(SDL_BUTTON_LEFT, true);
    PushMouseButton(SDL_BUTTON_RIGHT, true);
    System::PollEvents();
    EXPECT_EQ(takenKeys, 1);
    // The key that was taken stays up, while k passes through.
    EXPECT_FALSE(Input::IsLetterDown("j"));
    EXPECT_TRUE(Input::IsLetterDown("k"));
    EXPECT_EQ(motionX, 12);
    EXPECT_EQ(motionY, 34);
    EXPECT_EQ(MouseState().mouseX, 12) << "motion is only told, never taken";
    EXPECT_EQ(leftOffers, 1) << "only the left button is offered";
    // The pump's own button states see the press; the picker's do not.
    EXPECT_EQ(MouseButtons().left, 1);
    EXPECT_EQ(PickerState().current, PickerButtons::Right);

    // From here the filter still sees the left button but lets it through.
    takeLeft = false;
    PushMouseButton(SDL_BUTTON_LEFT, false);
    // Release and press share a pump, so the picker ends with left held. Its previous state has
    // right only, which makes left newly pressed.
    PushMouseButton(SDL_BUTTON_LEFT, true);
    System::PollEvents();
    EXPECT_EQ(PickerState().previous, PickerButtons::Right);
    EXPECT_EQ(PickerState().current, PickerButtons::Right | PickerButtons::Left);
    EXPECT_TRUE(IsPickerLeftTriggered());
    System::PollEvents();
    EXPECT_FALSE(IsPickerLeftTriggered()) << "previous follows current at the next pump";

    // Empty filters replace the test's own before the releases below, so none of those can be
    // taken.
    System::SetInputFilters(System::InputFilters{});
    for (int32_t key : {SDLK_j, SDLK_k})
        PushKey(key, false);
    PushMouseButton(SDL_BUTTON_LEFT, false);
    PushMouseButton(SDL_BUTTON_RIGHT, false);
    System::PollEvents();
    // Both releases reached the picker, so nothing stays held for later tests.
    EXPECT_EQ(PickerState().current, 0);
}

}  // namespace
