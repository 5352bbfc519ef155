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
    // The window's size read from SDL (the last size known without a window).
    static int32_t GetWindowWidth();
    static int32_t GetWindowHeight();
    // Deletes the OpenGL context and shuts SDL down.
    static void ShutDown();
    // Null removes the handler or filter.
    static void SetResizeHandler(ResizeHandler handler);
    static void SetEventFilter(EventFilter filter);
    static void SetInputFilters(const InputFilters& filters);

    // False once a quit event arrived or the game asked to quit.
    static bool IsRunning();
    static void SetRunning(bool running);
    // The window and its context; null before Init and after ShutDown. A
    // window made elsewhere (tests, benchmarks) is recorded with the setters.
    static SDL_Window* Window();
    static void SetWindow(SDL_Window* window);
    static SDL_GLContext GlContext();
    static void SetGlContext(SDL_GLContext context);
    // The window size last read from SDL (1280 x 720 at the start).
    static int32_t LastWindowWidth();
    static int32_t LastWindowHeight();
    static void RecordWindowSize(int32_t width, int32_t height);
    // Whether the window is a desktop full-screen one.
    static bool IsFullscreen();
    static void SetFullscreen(bool fullscreen);
    // Frames per second the frame cap allows; 0 for no cap.
    static uint32_t FpsCap();
    static void SetFpsCap(uint32_t fpsCap);
    // The frame starts now, for LimitFrameRate.
    static void MarkFrameStart();
    // Milliseconds the last frame lasted, cap included.
    static uint32_t FrameMs();
    // Back to the state before Init: no window, no handlers, running, 60 fps cap.
    static void ResetForTests();

private:
    static void OnWindowEvent(const SDL_WindowEvent& windowEvent);
    static void Letterbox();
};
