// The frame of the program: start-up order and the stages of one frame.
#include "core/MainLoop.h"

#include "core/GameTime.h"
#include "core/Input.h"
#include "core/Mouse.h"
#include "core/System.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Registration.h"
#include "objects/Transform.h"
#include "physics/PhysicsWorld.h"

#include <SDL.h>

FrameStats LoopStats;
bool ScoreBoardsShown = true;

bool StartUp()
{
    // The registries and the permanent mouse and camera objects, in one fixed order.
    InitObjectSystem();
    System::fpsCap = 60;
    if (!System::Init())
        return false;
    // Editor: Editor::Init(system);
    // Audio: AudioInit();
    // Gameplay: Input::BindKeyDown(SDLK_p, ToggleDemoMode);
    // Graphics: Graphics::Init();
    // Graphics: the renderer's main camera := the ObjectManager camera object's Camera;
    // Menus: CreateLogoScreen();
    // Gameplay: CreateBackground();
    return true;
}

void RunPhysicsSubSteps()
{
    for (int i = 0; i < PhysicsSubStepsPerFrame; ++i) {
        PhysicsStep();
        ++LoopStats.physicsSteps;
    }
}

namespace {

void RunUnpausedStages()
{
    // Audio: SetBusPaused("Music", false);
    // Audio: SetBusPaused("SFX", false);

    // Every object gets the same step even if a script changes TimeStep meanwhile.
    const float step = TimeStep;
    PhysicsSubStepTime = step * OneThird;
    ObjectManager& objects = GetObjectManager();
    objects.UpdateObjects(step);
    objects.DestroyDeadObjects();

    GameClock += TimeStep;
    if (TimeStep != 0.0f)
        RunPhysicsSubSteps();
}

void RunPausedStages()
{
    ++LoopStats.pausedFrames;
    // Audio: SetBusPaused("Music", true);
    ObjectManager& objects = GetObjectManager();
    objects.RebuildTransforms();
    objects.DestroyDeadObjects();
    PausedCollisionPass();
    // Gameplay: controller check: "segmentmanager"'s SegmentManager joystick count == SDL_NumJoysticks() -> clear its flag, PopPause("Controller unplugged"), Gamepad::OpenAll();
}

void UpdateScoreBoards(bool paused)
{
    if (!paused) {
        if (!ScoreBoardsShown) {
            // Gameplay: show the Sprite of every ScoreBoardObjects entry that has one;
            ScoreBoardsShown = true;
        }
        // Graphics: Graphics::DrawText of every object in list order;
    } else if (ScoreBoardsShown) {
        // Gameplay: hide the Sprite of every ScoreBoardObjects entry that has one;
        ScoreBoardsShown = false;
    }
}

}  // namespace

void RunFrame()
{
    // Gamepads: Gamepad::OpenAll();
    System::frameStartTicks = SDL_GetTicks();
    // Audio: UpdateAudio();
    System::PollEvents();
    // Menus: UpdateMenuInput();
    // Gameplay: UpdateSlowMotion();

    // Decided once per frame; reasons pushed later count from the next frame.
    const bool paused = Paused;
    if (!paused)
        RunUnpausedStages();
    else
        RunPausedStages();

    GetObjectManager().UpdatePermanentObjects(TimeStep);
    // Graphics: MouseWorldPosition := x, y of the camera object's Camera::ScreenToWorld(0);
    // Graphics: bind and clear the off-screen framebuffer;
    GetObjectManager().SortIfNeeded();
    // Graphics: Graphics::DrawSprite(BackgroundObject); Graphics::DrawParticles(); Graphics::DrawSprite of every object;
    UpdateScoreBoards(paused);
    // Graphics: Graphics::DrawScreen();
    GetObjectManager().GetMouseObject()->GetComponent<Transform>()->Update(TimeStep);

    if (System::window)
        SDL_GL_SwapWindow(System::window);
    System::LimitFrameRate();
    ++LoopStats.frames;
}

void ShutDown()
{
    System::ShutDown();
}
