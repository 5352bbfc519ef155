// The frame of the program: start-up order and the stages of one frame.
#include "game/MainLoop.h"

#include "audio/Audio.h"
#include "audio/SoundLoader.h"
#include "core/FreedMemory.h"
#include "core/GameTime.h"
#include "core/Gamepad.h"
#include "core/Input.h"
#include "core/Letterbox.h"
#include "core/Mouse.h"
#include "core/Serializer.h"
#include "core/System.h"
#include "editor/Editor.h"
#include "game/Registration.h"
#include "gameplay/match/Arena.h"
#include "gameplay/match/SegmentManager.h"
#include "gameplay/match/SlowMotion.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "menus/LogoScreen.h"
#include "menus/MenuSystem.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/PhysicsWorld.h"

#include <SDL.h>

namespace {

// What the loop keeps from one frame to the next.
struct MainLoopState {
    FrameStats stats;
    bool scoreBoardsShown = true;
};

constinit MainLoopState loop;

}  // namespace

const FrameStats& LoopStats()
{
    return loop.stats;
}

bool ScoreBoardsShown()
{
    return loop.scoreBoardsShown;
}

void ResetMainLoopForTests()
{
    loop = MainLoopState{};
}

void StartEditor()
{
    GetEditor().Init();
    System::SetEventFilter(Editor::TakesEvent);
    System::InputFilters filters;
    filters.keyPressed = Editor::TakesKey;
    filters.mouseMotion = Editor::OnMouseMotion;
    filters.leftButton = Editor::TakesLeftButton;
    System::SetInputFilters(filters);
}

bool StartUp()
{
    // The registries and the permanent mouse and camera objects, in one fixed order.
    InitObjectSystem();
    // Saves that a kill cut short leave their temporary files behind.
    RemoveUnfinishedSaves(".");
    RemoveUnfinishedSaves("autosaves");
    System::SetFpsCap(60);
    System::SetResizeHandler(OnWindowResized);
    if (!System::Init())
        return false;
    StartEditor();
    AudioInit();
    // Once per run, however often a test starts up.
    static const bool demoKeyBound = (Input::BindKeyDown(SDLK_p, ToggleDemoMode), true);
    (void)demoKeyBound;
    // A desktop full-screen window may already have the desktop's size.
    Graphics::Init(System::GetWindowWidth(), System::GetWindowHeight());
    Graphics::SetMainCamera(GetObjectManager().GetCameraObject()->GetComponent<Camera>());
    // A game start closes every menu.
    SetCloseAllMenusHook(CloseAllMenus);
    // The logo screen starts the sound loader and the picture preload; the
    // title after it starts the first game.
    CreateLogoScreen();
    CreateBackground();
    return true;
}

void OnWindowResized(const Viewport& viewport)
{
    Graphics::ResizeFramebuffer(viewport);
    GameObject* cameraObject = GetObjectManager().GetCameraObject();
    if (Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<Camera>() : nullptr) {
        const float fov = camera->GetFov();
        const float nearPlane = camera->GetNear();
        const float farPlane = camera->GetFar();
        const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
        camera->SetProjection(fov, aspect, nearPlane, farPlane);
    }
}

void RunPhysicsSubSteps()
{
    PhysicsSteps(PhysicsSubStepsPerFrame);
    loop.stats.physicsSteps += PhysicsSubStepsPerFrame;
}

namespace {

// About five seconds at the frame cap.
constexpr uint64_t FramesBetweenMemoryReturns = 300;

void RunUnpausedStages()
{
    SetBusPaused("Music", false);
    SetBusPaused("SFX", false);

    // Every object gets the same step even if a script changes TimeStep meanwhile.
    const float step = TimeStep();
    SetPhysicsSubStepTime(step * OneThird);
    ObjectManager& objects = GetObjectManager();
    objects.UpdateObjects(step);
    objects.DestroyDeadObjects();

    SetGameClock(GameClock() + TimeStep());
    if (TimeStep() != 0.0f)
        RunPhysicsSubSteps();
}

void RunPausedStages()
{
    ++loop.stats.pausedFrames;
    SetBusPaused("Music", true);
    ObjectManager& objects = GetObjectManager();
    objects.RebuildTransforms();
    objects.DestroyDeadObjects();
    PausedCollisionPass();
    if (JoystickCountRestored()) {
        PopPause("Controller unplugged");
        Gamepad::OpenAll();
    }
}

void UpdateScoreBoards(bool paused)
{
    if (!paused) {
        if (!loop.scoreBoardsShown) {
            SetScoreBoardsVisible(true);
            loop.scoreBoardsShown = true;
        }
        ObjectManager& objects = GetObjectManager();
        for (size_t i = 0; i < objects.ObjectCount(); ++i)
            Graphics::DrawText(objects.ObjectAt(i));
    } else if (loop.scoreBoardsShown) {
        SetScoreBoardsVisible(false);
        loop.scoreBoardsShown = false;
    }
}

// The mouse on the world plane z = 0, through the camera object's Camera.
void UpdateMouseWorldPosition()
{
    const GameObject* cameraObject = GetObjectManager().GetCameraObject();
    if (const Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<Camera>() : nullptr) {
        const Vec3 point = camera->ScreenToWorld(0.0f);
        SetMouseWorldPosition(WorldPoint{point.x, point.y});
    }
}

// Every listed object's Sprite, in list order.
void DrawSprites()
{
    const ObjectManager& objects = GetObjectManager();
    for (size_t i = 0; i < objects.ObjectCount(); ++i)
        Graphics::DrawSprite(objects.ObjectAt(i));
}

}  // namespace

void RunFrame()
{
    Gamepad::OpenAll();
    System::MarkFrameStart();
    UpdateAudio();
    System::PollEvents();
    UpdateMenuInput();
    UpdateSlowMotion();

    // Decided once per frame; reasons pushed later count from the next frame.
    const bool paused = IsPaused();
    if (!paused)
        RunUnpausedStages();
    else
        RunPausedStages();

    GetObjectManager().UpdatePermanentObjects(TimeStep());
    UpdateMouseWorldPosition();

    Graphics::BeginFrame(BackgroundObject());
    GetObjectManager().SortIfNeeded();
    Graphics::DrawParticles();
    DrawSprites();
    UpdateScoreBoards(paused);
    Graphics::DrawScreen();
    GetObjectManager().GetMouseObject()->GetComponent<Transform>()->Update(TimeStep());

    if (System::Window())
        SDL_GL_SwapWindow(System::Window());
    System::LimitFrameRate();
    ++loop.stats.frames;
    // The GL driver frees the buffers of a busy frame a few frames later; the
    // allocator would keep those pages for good.
    if (loop.stats.frames % FramesBetweenMemoryReturns == 0)
        ReturnFreedMemory();
}

void ShutDown()
{
    // The sound loader must not outlive the program.
    JoinSoundLoader();
    // GL objects go back while the context still exists.
    Graphics::Shutdown();
    System::ShutDown();
}
