// Test helpers for code that needs OpenGL: a window with a GL context and
// GLEW (run under the private Xvfb of with-xvfb.sh), a scratch working
// directory laid out like the game's data folder, small test images, and
// pixel read-back. Nothing here runs unless a test calls it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GlTest {

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

// Opens a shown window of the given size with SDL's default GL context and
// GLEW, recorded as System's window, context and window size. Returns false (and says why) when it cannot.
bool OpenWindow(int width, int height);
// Gives back the context and window and shuts SDL's video down.
void CloseWindow();

// Makes a fresh working directory with "Graphics/" (the game's shaders),
// "Texture/" (empty, for test images) and "Texture/Fonts/" (the game's
// fonts), and changes into it. Returns its path.
std::string EnterScratchDataDir();
// Leaves the scratch directory (for the system's temporary folder) and removes it.
void LeaveScratchDataDir();
// Writes an RGBA image (rows top to bottom) as "Texture/<name>".
bool WriteTestImage(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba);
// A width x height image of one colour.
std::vector<uint8_t> SolidImage(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// One pixel of the framebuffer bound for reading; y counts from the top of
// a surface that is surfaceHeight pixels tall.
Pixel ReadPixel(int x, int yFromTop, int surfaceHeight);
// Whether two colours differ by at most tolerance on each channel.
bool Near(const Pixel& pixel, int r, int g, int b, int tolerance = 6);
// Saves the window's back buffer as a binary PPM (for looking at a test).
void SaveWindowPpm(const std::string& path, int width, int height);
// Saves a framebuffer object's colour as a binary PPM.
void SaveFramebufferPpm(const std::string& path, unsigned framebuffer, int width, int height);

}  // namespace GlTest
