// Window, context, event pump and frame cap.
#include "core/System.h"

#include "core/GameTime.h"
#include "core/Gamepad.h"
#include "core/Input.h"
#include "core/Letterbox.h"
#include "core/Mouse.h"
#include "core/Random.h"

#include <GL/glew.h>

#include <iostream>

namespace {

// Everything the window object keeps between calls.
struct SystemState {
    uint8_t running = 1;
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    SDL_Event event{};
    int32_t width = 1280;
    int32_t height = 720;
    uint8_t fullscreen = 0;
    uint8_t vsync = 0;
    uint32_t frameStartTicks = 0;
    uint32_t frameEndTicks = 0;
    uint32_t frameMs = 0;
    uint32_t fpsCap = 60;
    uint32_t fps = 0;
    System::ResizeHandler resizeHandler = nullptr;
    System::EventFilter eventFilter = nullptr;
    System::InputFilters inputFilters;
};

constinit SystemState state;

void PrintDesktopMode()
{
    // Display 1 does not exist on a one-screen machine; print zeros then.
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(1, &mode) != 0) {
        SDL_Log("SDL_GetDesktopDisplayMode failed: %s", SDL_GetError());
        mode = SDL_DisplayMode{};
    }
    std::cout << "Height: " << mode.h << "\n";
    std::cout << "Width: " << mode.w << "\n";
    std::cout << "Refresh Rate: " << mode.refresh_rate << std::endl;
}

}  // namespace

bool System::Init()
{
    state.width = 1280;
    state.height = 720;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cout << "SDL could not initialize! SDL Error: " << SDL_GetError() << std::endl;
        return false;
    }
    // Pads are read through SDL's controller mapping. Without it the game still
    // plays from the keyboard; pads then read as unplugged.
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0)
        std::cout << "SDL could not initialize joysticks! SDL Error: " << SDL_GetError() << std::endl;

    PrintDesktopMode();

    state.window = SDL_CreateWindow("Brinewhirl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, state.width,
                                    state.height, SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!state.window) {
        std::cout << "Window could not be created SDL Error: " << SDL_GetError() << std::endl;
        return false;
    }
    state.fullscreen = 1;

    // SDL's default context: no profile or version requested, so alpha-only
    // textures and drawing without a vertex array object stay available.
    state.glContext = SDL_GL_CreateContext(state.window);
    if (!state.glContext) {
        std::cout << "OpenGL context could not be created SDL Error: " << SDL_GetError() << std::endl;
        return false;
    }

    state.vsync = 0;
    ToggleVSync();

    glewExperimental = GL_TRUE;
    // Now and then, with a context made after an earlier one in the same
    // process was deleted, GLEW finds no current GLX display once it has
    // loaded every GL function; only its GLX extension entries are missing
    // then, and the game uses none.
    const GLenum glewResult = glewInit();
    if (glewResult != GLEW_OK && glewResult != GLEW_ERROR_NO_GLX_DISPLAY) {
        std::cout << "Error initializing GLEW.\n"
                  << reinterpret_cast<const char*>(glewGetErrorString(glewResult)) << std::endl;
        return false;
    }

    Gamepad::OpenAll();
    SDL_JoystickEventState(SDL_ENABLE);
    SDL_ShowCursor(0);
    SeedRandom(10);
    return true;
}

uint8_t System::ToggleVSync()
{
    state.vsync = state.vsync ? 0 : 1;
    if (state.vsync && SDL_GL_SetSwapInterval(1) != 0)
        std::cout << "Unable to set VSync, SDL:ERROR:" << SDL_GetError() << std::endl;
    return state.vsync;
}

int32_t System::GetWindowWidth()
{
    int w = state.width;
    if (state.window)
        SDL_GetWindowSize(state.window, &w, nullptr);
    state.width = w;
    return state.width;
}

int32_t System::GetWindowHeight()
{
    int h = state.height;
    if (state.window)
        SDL_GetWindowSize(state.window, nullptr, &h);
    state.height = h;
    return state.height;
}

void System::PollEvents()
{
    Input::Update();
    SampleGamepads();
    RollPickerButtons();
    while (SDL_PollEvent(&state.event))
        HandleEvent(state.event);
    UpdateMouseState();
}

void System::HandleEvent(const SDL_Event& e)
{
    // Editor: its filter gets the event first (TwEventSDL); a taken event goes no further.
    if (state.eventFilter != nullptr && state.eventFilter(e))
        return;
    OnMouseButtonEvent(e);

    switch (e.type) {
    case SDL_QUIT:
        // The rest of the frame still runs; the loop ends after it.
        state.running = 0;
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(e.window);
        break;
    case SDL_KEYDOWN: {
        const int32_t key = e.key.keysym.sym;
        if (state.inputFilters.keyPressed != nullptr && state.inputFilters.keyPressed(key, e.key.keysym.mod))
            return;
        if (KeyBinding* binding = Input::FindKeyDownBinding(key))
            binding->Dispatch();
        Input::SetKeyState(key, true);
        break;
    }
    case SDL_KEYUP:
        Input::SetKeyState(e.key.keysym.sym, false);
        break;
    case SDL_MOUSEMOTION: {
        if (state.inputFilters.mouseMotion != nullptr)
            state.inputFilters.mouseMotion(e.motion.x, e.motion.y);
        int windowX = MouseState().windowX;
        int windowY = MouseState().windowY;
        if (state.window)
            SDL_GetWindowPosition(state.window, &windowX, &windowY);
        SetMouseX(GetWindowWidth(), windowX, e.motion.x);
        SetMouseY(GetWindowHeight(), windowY, e.motion.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && state.inputFilters.leftButton != nullptr &&
            state.inputFilters.leftButton(e.type == SDL_MOUSEBUTTONDOWN))
            return;
        HandleMouseEvent(PickerEventKind(e));
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        Gamepad::OpenAll();
        break;
    default:
        break;
    }
}

void System::OnWindowEvent(const SDL_WindowEvent& windowEvent)
{
    // Late news of a window already closed (a game started again in the same
    // process) is not about this one.
    if (state.window && windowEvent.windowID != 0 && windowEvent.windowID != SDL_GetWindowID(state.window))
        return;
    switch (windowEvent.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (state.fullscreen == 1 && state.window)
            SDL_MinimizeWindow(state.window);
        std::cout << "Focus Lost" << std::endl;
        PushPause("FocusLost");
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        std::cout << "Focus GAINED" << std::endl;
        PopPause("FocusLost");
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Letterbox();
        break;
    default:
        break;
    }
}

void System::Letterbox()
{
    const int32_t windowWidth = GetWindowWidth();
    const int32_t windowHeight = GetWindowHeight();
    int windowX = MouseState().windowX;
    int windowY = MouseState().windowY;
    if (state.window)
        SDL_GetWindowPosition(state.window, &windowX, &windowY);
    SetMouseX(windowWidth, windowX, MouseState().mouseX);
    SetMouseY(windowHeight, windowY, MouseState().mouseY);

    const Viewport viewport = ComputeLetterboxViewport(windowWidth, windowHeight);
    if (state.glContext)
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The framebuffer and the camera's projection follow in the handler.
    if (state.resizeHandler != nullptr)
        state.resizeHandler(viewport);
}

void System::LimitFrameRate()
{
    state.frameEndTicks = SDL_GetTicks();
    state.frameMs = state.frameEndTicks - state.frameStartTicks;
    if (state.frameMs != 0)
        state.fps = 1000 / state.frameMs;

    const float target = state.fpsCap ? 1000.0f / static_cast<float>(state.fpsCap) : 0.0f;
    if (target > static_cast<float>(state.frameMs))
        SDL_Delay(static_cast<uint32_t>(target) - state.frameMs);

    state.frameEndTicks = SDL_GetTicks();
    state.frameMs = state.frameEndTicks - state.frameStartTicks;
}

void System::ShutDown()
{
    if (state.glContext) {
        SDL_GL_DeleteContext(state.glContext);
        state.glContext = nullptr;
    }
    state.window = nullptr;
    // Handles die with SDL; none may be used after it.
    Gamepad::CloseAll();
    SDL_Quit();
}

void System::SetResizeHandler(ResizeHandler handler)
{
    state.resizeHandler = handler;
}

void System::SetEventFilter(EventFilter filter)
{
    state.eventFilter = filter;
}

void System::SetInputFilters(const InputFilters& filters)
{
    state.inputFilters = filters;
}

bool System::IsRunning()
{
    return state.running != 0;
}

void System::SetRunning(bool running)
{
    state.running = running ? 1 : 0;
}

SDL_Window* System::Window()
{
    return state.window;
}

void System::SetWindow(SDL_Window* window)
{
    state.window = window;
}

SDL_GLContext System::GlContext()
{
    return state.glContext;
}

void System::SetGlContext(SDL_GLContext context)
{
    state.glContext = context;
}

int32_t System::LastWindowWidth()
{
    return state.width;
}

int32_t System::LastWindowHeight()
{
    return state.height;
}

void System::RecordWindowSize(int32_t width, int32_t height)
{
    state.width = width;
    state.height = height;
}

bool System::IsFullscreen()
{
    return state.fullscreen != 0;
}

void System::SetFullscreen(bool fullscreen)
{
    state.fullscreen = fullscreen ? 1 : 0;
}

uint32_t System::FpsCap()
{
    return state.fpsCap;
}

void System::SetFpsCap(uint32_t fpsCap)
{
    state.fpsCap = fpsCap;
}

void System::MarkFrameStart()
{
    state.frameStartTicks = SDL_GetTicks();
}

uint32_t System::FrameMs()
{
    return state.frameMs;
}

void System::ResetForTests()
{
    state = SystemState{};
}
