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

uint8_t System::running = 1;
SDL_Window* System::window = nullptr;
SDL_GLContext System::glContext = nullptr;
SDL_Event System::event;
int32_t System::width = 1280;
int32_t System::height = 720;
uint8_t System::fullscreen = 0;
uint8_t System::vsync = 0;
uint32_t System::frameStartTicks = 0;
uint32_t System::frameEndTicks = 0;
uint32_t System::frameMs = 0;
uint32_t System::fpsCap = 60;
uint32_t System::fps = 0;
System::ResizeHandler System::resizeHandler = nullptr;
System::EventFilter System::eventFilter = nullptr;
System::InputFilters System::inputFilters;

namespace {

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
    width = 1280;
    height = 720;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cout << "SDL could not initialize! SDL Error: " << SDL_GetError() << std::endl;
        return false;
    }
    // Pads are read through SDL's controller mapping. Without it the game still
    // plays from the keyboard; pads then read as unplugged.
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0)
        std::cout << "SDL could not initialize joysticks! SDL Error: " << SDL_GetError() << std::endl;

    PrintDesktopMode();

    window = SDL_CreateWindow("Brinewhirl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window) {
        std::cout << "Window could not be created SDL Error: " << SDL_GetError() << std::endl;
        return false;
    }
    fullscreen = 1;

    // SDL's default context: no profile or version requested, so alpha-only
    // textures and drawing without a vertex array object stay available.
    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        std::cout << "OpenGL context could not be created SDL Error: " << SDL_GetError() << std::endl;
        return false;
    }

    vsync = 0;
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
    vsync = vsync ? 0 : 1;
    if (vsync && SDL_GL_SetSwapInterval(1) != 0)
        std::cout << "Unable to set VSync, SDL:ERROR:" << SDL_GetError() << std::endl;
    return vsync;
}

int32_t System::GetWindowWidth()
{
    int w = width;
    if (window)
        SDL_GetWindowSize(window, &w, nullptr);
    width = w;
    return width;
}

int32_t System::GetWindowHeight()
{
    int h = height;
    if (window)
        SDL_GetWindowSize(window, nullptr, &h);
    height = h;
    return height;
}

void System::PollEvents()
{
    Input::Update();
    SampleGamepads();
    PickerButtons::previous = PickerButtons::current;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    UpdateMouseState();
}

void System::HandleEvent(const SDL_Event& e)
{
    // Editor: its filter gets the event first (TwEventSDL); a taken event goes no further.
    if (eventFilter != nullptr && eventFilter(e))
        return;
    OnMouseButtonEvent(e);

    switch (e.type) {
    case SDL_QUIT:
        // The rest of the frame still runs; the loop ends after it.
        running = 0;
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(e.window);
        break;
    case SDL_KEYDOWN: {
        const int32_t key = e.key.keysym.sym;
        if (inputFilters.keyPressed != nullptr && inputFilters.keyPressed(key, e.key.keysym.mod))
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
        if (inputFilters.mouseMotion != nullptr)
            inputFilters.mouseMotion(e.motion.x, e.motion.y);
        int windowX = MouseState::windowX;
        int windowY = MouseState::windowY;
        if (window)
            SDL_GetWindowPosition(window, &windowX, &windowY);
        SetMouseX(GetWindowWidth(), windowX, e.motion.x);
        SetMouseY(GetWindowHeight(), windowY, e.motion.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && inputFilters.leftButton != nullptr &&
            inputFilters.leftButton(e.type == SDL_MOUSEBUTTONDOWN))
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
    if (window && windowEvent.windowID != 0 && windowEvent.windowID != SDL_GetWindowID(window))
        return;
    switch (windowEvent.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (fullscreen == 1 && window)
            SDL_MinimizeWindow(window);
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
    int windowX = MouseState::windowX;
    int windowY = MouseState::windowY;
    if (window)
        SDL_GetWindowPosition(window, &windowX, &windowY);
    SetMouseX(windowWidth, windowX, MouseState::mouseX);
    SetMouseY(windowHeight, windowY, MouseState::mouseY);

    const Viewport viewport = ComputeLetterboxViewport(windowWidth, windowHeight);
    if (glContext)
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The framebuffer and the camera's projection follow in the handler.
    if (resizeHandler != nullptr)
        resizeHandler(viewport);
}

void System::LimitFrameRate()
{
    frameEndTicks = SDL_GetTicks();
    frameMs = frameEndTicks - frameStartTicks;
    if (frameMs != 0)
        fps = 1000 / frameMs;

    const float target = fpsCap ? 1000.0f / static_cast<float>(fpsCap) : 0.0f;
    if (target > static_cast<float>(frameMs))
        SDL_Delay(static_cast<uint32_t>(target) - frameMs);

    frameEndTicks = SDL_GetTicks();
    frameMs = frameEndTicks - frameStartTicks;
}

void System::ShutDown()
{
    if (glContext) {
        SDL_GL_DeleteContext(glContext);
        glContext = nullptr;
    }
    window = nullptr;
    // Handles die with SDL; none may be used after it.
    Gamepad::CloseAll();
    SDL_Quit();
}

void System::SetResizeHandler(ResizeHandler handler)
{
    resizeHandler = handler;
}

void System::SetEventFilter(EventFilter filter)
{
    eventFilter = filter;
}

void System::SetInputFilters(const InputFilters& filters)
{
    inputFilters = filters;
}
