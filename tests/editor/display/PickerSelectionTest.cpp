// Picking objects for the editor with the real event pump, frame loop and
// mouse object: scripted mouse motion, clicks and shift, running and paused.
#include <gtest/gtest.h>

#include "core/GameTime.h"
#include "core/Mouse.h"
#include "core/System.h"
#include "editor/Editor.h"
#include "editor/TweakBar.h"
#include "game/MainLoop.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/Collider.h"
#include "support/ScriptedEvents.h"

#include <SDL.h>

#include <deque>

namespace {

// The ids of the editor's selection, oldest first.
std::deque<uint32_t> SelectedIds(const Editor& editor)
{
    std::deque<uint32_t> ids;
    for (const ObjectRef& selected : editor.selection)
        ids.push_back(selected.Id());
    return ids;
}

using namespace ScriptedEvents;

// The game starts once for the whole suite, so window, objects, pause reasons and input state
// carry over from test to test. SetUp and TearDown therefore put each of them back.
struct PickerSelection : ::testing::Test {
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartUp());
        System::SetFpsCap(1000);
    }
    static void TearDownTestSuite() { ShutDown(); }

    void SetUp() override
    {
        RunFrame();
        ClearPauseReasons();
        GetEditor().selection.clear();
        TwTest::SetTakeEvents(false);
    }
    void TearDown() override
    {
        // Pushed even if the test already released them, because a failed assertion can end a test
        // with shift or the button still down. The frame after it lets the event pump read them.
        PushKey(SDLK_LSHIFT, false);
        PushMouseButton(SDL_BUTTON_LEFT, false);
        RunFrame();
        ClearPauseReasons();
        GetObjectManager().KillEveryObject();
        RunFrame();
        TwTest::SetTakeEvents(false);
    }

    // A sphere placed under the window pixel (x, y), with the mouse left there.
    static GameObject* SphereUnderPixel(int x, int y)
    {
        // The motion needs a frame of its own first: the world position read below is where the
        // mouse is after that frame, and the sphere is placed there.
        PushMouseMotion(x, y);
        RunFrame();
        ObjectManager& manager = GetObjectManager();
        GameObject* object = manager.GetObject(manager.CreateObject());
        object->GetComponent<Transform>()->position = Vec3(MouseWorldPosition().x, MouseWorldPosition().y, 0.0f);
        object->AddComponent(VornPhysics::MakeSphereCollider(0.5f, 1.0f));
        // The mouse object follows one frame late.
        RunFrame();
        return object;
    }

    // Takes two frames: the first reads the motion, the second lets the mouse object, which is one
    // frame behind, reach the new place.
    static void MoveTo(int x, int y)
    {
        PushMouseMotion(x, y);
        RunFrame();
        RunFrame();
    }

    // Press and release go into separate frames, so the button is down for one whole frame,
    // including its physics sub-steps.
    static void Click(uint8_t button = SDL_BUTTON_LEFT)
    {
        PushMouseButton(button, true);
        RunFrame();
        PushMouseButton(button, false);
        RunFrame();
    }

    static int Width() { return System::GetWindowWidth(); }
    static int Height() { return System::GetWindowHeight(); }
};

// The spheres stand at 1/2 and 7/10 of the width and the empty spot is at 3/10; in a window 1280
// wide that is x = 640, 896 and 384.
TEST_F(PickerSelection, ClickShiftClickAndPausedClick)
{
    GameObject* a = SphereUnderPixel(Width() / 2, Height() / 2);
    GameObject* b = SphereUnderPixel(Width() / 2 + Width() / 5, Height() / 2);
    Editor& editor = GetEditor();

    // Over empty space: nothing.
    MoveTo(Width() / 2 - Width() / 5, Height() / 2);
    Click();
    EXPECT_TRUE(editor.selection.empty());

    MoveTo(Width() / 2, Height() / 2);
    Click(SDL_BUTTON_RIGHT);
    Click(SDL_BUTTON_MIDDLE);
    EXPECT_TRUE(editor.selection.empty()) << "only the left button picks";
    Click();
    EXPECT_EQ(SelectedIds(editor), (std::deque<uint32_t>{a->id}));
    // A second plain click on the same object must neither add it twice nor deselect it.
    Click();
    EXPECT_EQ(SelectedIds(editor), (std::deque<uint32_t>{a->id}));

    MoveTo(Width() / 2 + Width() / 5, Height() / 2);
    // Shift stays held for both clicks below, so b joins a in the selection instead of replacing
    // it.
    PushKey(SDLK_LSHIFT, true);
    Click();
    EXPECT_EQ(SelectedIds(editor), (std::deque<uint32_t>{a->id, b->id}));
    Click();
    EXPECT_EQ(SelectedIds(editor), (std::deque<uint32_t>{a->id, b->id})) << "fifteen sub-steps, one entry";
    EXPECT_EQ(editor.GetSelectedObject(), b);

    // Paused (a menu open): the paused collision pass still picks.
    PushKey(SDLK_LSHIFT, false);
    PushPause("PauseMenu");
    MoveTo(Width() / 2, Height() / 2);
    // Without shift the click replaces the selection, so a and b become a alone.
    Click();
    EXPECT_TRUE(IsPaused());
    EXPECT_EQ(SelectedIds(editor), (std::deque<uint32_t>{a->id}));
    TwTest::Entry entry;
    ASSERT_TRUE(TwTest::Find("VornEditor", "name", entry));
    EXPECT_EQ(entry.group, "Nameless-Object");
    // Occurrence 1 would be a second object's name, so its absence shows that b has left the bar.
    EXPECT_FALSE(TwTest::Find("VornEditor", "name", entry, 1));
}

TEST_F(PickerSelection, EventsTheBarsTakeGoNoFurther)
{
    GameObject* a = SphereUnderPixel(Width() / 2, Height() / 2);
    (void)a;
    // Switched on only after the sphere is placed, since that needs the mouse motion to reach the
    // game. The mouse is left over the sphere, so a press that got through would have something to
    // pick.
    TwTest::SetTakeEvents(true);
    PushMouseButton(SDL_BUTTON_LEFT, true);
    RunFrame();
    EXPECT_EQ(MouseButtons().left, 0);
    EXPECT_EQ(PickerState().current, 0);
    EXPECT_TRUE(GetEditor().selection.empty());
    PushMouseButton(SDL_BUTTON_LEFT, false);
    RunFrame();
}

}  // namespace
