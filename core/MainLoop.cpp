// The frame of the program: start-up order and the stages of one frame.
#include "core/MainLoop.h"

#include "audio/Audio.h"
#include "audio/SoundLoader.h"
#include "core/GameTime.h"
#include "core/Input.h"
#include "core/Mouse.h"
#include "core/System.h"

#include <SDL.h>

FrameStats LoopStats;
bool ScoreBoardsShown = true;

bool StartUp()
{
    System::fpsCap = 60;
    if (!System::Init())
        return false;
    // Editor: Editor::Init(system);
    AudioInit();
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
        // Physics: PhysicsStep();
        ++LoopStats.physicsSteps;
    }
}

namespace {

void RunUnpausedStages()
{
    SetBusPaused("Music", false);
    SetBusPaused("SFX", false);

    // Every object gets the same step even if a script changes TimeStep meanwhile.
    const float step = TimeStep;
    PhysicsSubStepTime = step * OneThird;
    // Objects: for (i = 0; i < object list size (re-read); ++i) objects[i]->Update(step);
    // Objects: ObjectManager::DestroyDeadObjects();

    GameClock += TimeStep;
    if (TimeStep != 0.0f)
        RunPhysicsSubSteps();
}

void RunPausedStages()
{
    ++LoopStats.pausedFrames;
    SetBusPaused("Music", true);
    // Objects: Transform::Update of every object's Transform, no other component;
    // Objects: ObjectManager::DestroyDeadObjects();
    // Physics: PausedCollisionPass();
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
    UpdateAudio();
    System::PollEvents();
    // Menus: UpdateMenuInput();
    // Gameplay: UpdateSlowMotion();

    // Decided once per frame; reasons pushed later count from the next frame.
    const bool paused = Paused;
    if (!paused)
        RunUnpausedStages();
    else
        RunPausedStages();

    // Objects: mouse object Update(TimeStep), then camera object Update(TimeStep);
    // Graphics: MouseWorldPosition := x, y of the camera object's Camera::ScreenToWorld(0);
    // Graphics: bind and clear the off-screen framebuffer;
    // Objects: if the needs-sort flag is set, sort the object list by ascending Transform depth and clear it;
    // Graphics: Graphics::DrawSprite(BackgroundObject); Graphics::DrawParticles(); Graphics::DrawSprite of every object;
    UpdateScoreBoards(paused);
    // Graphics: Graphics::DrawScreen();
    // Objects: Transform::Update of the mouse object's Transform;

    if (System::window)
        SDL_GL_SwapWindow(System::window);
    System::LimitFrameRate();
    ++LoopStats.frames;
}

void ShutDown()
{
    // The sound loader must not outlive the program.
    JoinSoundLoader();
    System::ShutDown();
}
