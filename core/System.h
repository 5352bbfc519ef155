// The one window object: SDL, the window and its OpenGL context, VSync, the
// per-frame event pump and the frame-rate cap.
#pragma once

#include <SDL.h>

#include <cstdint>

struct Viewport;

class System {
public:
    // Told the new letterboxed viewport after a window size change, once the
    // GL viewport and the mouse's window size are set (the renderer's
    // framebuffer and the camera's aspect are the top layer's business).
    using ResizeHandler = void (*)(const Viewport& viewport);
    // Offered every polled event first; true when it took the event, which
    // then reaches nothing else.
    using EventFilter = bool (*)(const SDL_Event& event);
    // The editor's later say over keys and the mouse: a key-down or left-button
    // filter that returns true takes the event; the motion listener is told
    // every mouse position. Null members are skipped.
    struct InputFilters {
        bool (*keyPressed)(int32_t key, uint16_t modifiers) = nullptr;
        void (*mouseMotion)(int32_t x, int32_t y) = nullptr;
        bool (*leftButton)(bool pressed) = nullptr;
    };

    static uint8_t running;
    static SDL_Window* window;
    static SDL_GLContext glContext;
    static SDL_Event event;
    static int32_t width;
    static int32_t height;
    static uint8_t fullscreen;
    static uint8_t vsync;
    static uint32_t frameStartTicks;
    static uint32_t frameEndTicks;
    static uint32_t frameMs;
    static uint32_t fpsCap;
    static uint32_t fps;

    // Starts SDL and opens the window with its context. Prints what failed and
    // returns false when SDL, the window, the context or GLEW cannot be had.
    static bool Init();
    // Once per frame: key states, gamepads, then every pending SDL event.
    static void PollEvents();
    // One event as the pump handles it.
    static void HandleEvent(const SDL_Event& event);
    // Waits so the frame lasts at least the whole milliseconds of 1000 / fpsCap.
    static void LimitFrameRate();
    // Flips vsync; turning it on requests a swap interval of 1. Returns the new flag.
    static uint8_t ToggleVSync();
    static int32_t GetWindowWidth();
    static int32_t GetWindowHeight();
    // Deletes the OpenGL context and shuts SDL down.
    static void ShutDown();
    // Null removes the handler or filter.
    static void SetResizeHandler(ResizeHandler handler);
    static void SetEventFilter(EventFilter filter);
    static void SetInputFilters(const InputFilters& filters);

private:
    static void OnWindowEvent(const SDL_WindowEvent& windowEvent);
    static void Letterbox();

    static ResizeHandler resizeHandler;
    static EventFilter eventFilter;
    static InputFilters inputFilters;
};
