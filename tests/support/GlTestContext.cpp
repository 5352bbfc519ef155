// OpenGL test helpers: window and context, scratch data folder, images, pixels.
#include "GlTestContext.h"

#include "core/System.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SOIL/SOIL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace GlTest {

namespace {
// Empty while no scratch directory is in use. EnterScratchDataDir sets it last, and
// LeaveScratchDataDir reads it to know what to delete.
std::string scratchDir;
}

bool OpenWindow(int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "SDL video: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("Brinewhirl test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        std::cerr << "SDL window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        std::cerr << "GL context: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        return false;
    }
    // Interval 0 makes buffer swaps return without waiting for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    // GLEW reads this flag inside glewInit, so it has to be set before that call.
    glewExperimental = GL_TRUE;
    // With a window opened after an earlier one in the same process closed,
    // GLEW now and then finds no current GLX display once it has loaded the
    // GL functions; only its GLX extension entries are missing then, and no
    // test uses them.
    const GLenum glew = glewInit();
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        std::cerr << "GLEW failed: " << reinterpret_cast<const char*>(glewGetErrorString(glew)) << "\n";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return false;
    }
    glGetError();  // GLEW may leave an error behind
    // System keeps the handles from here on; CloseWindow takes them back from it, since nothing in
    // this namespace stores them.
    System::SetWindow(window);
    System::SetGlContext(context);
    System::RecordWindowSize(width, height);
    return true;
}

void CloseWindow()
{
    // The context goes before the window it was made for. The null checks let a call with nothing
    // recorded skip both deletions.
    if (System::GlContext() != nullptr)
        SDL_GL_DeleteContext(System::GlContext());
    if (System::Window() != nullptr)
        SDL_DestroyWindow(System::Window());
    System::SetGlContext(nullptr);
    System::SetWindow(nullptr);
    // SDL counts subsystem starts, so this call balances the one in OpenWindow.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string EnterScratchDataDir()
{
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X's in place, so this must be a writable array; the returned
    // pointer points into it.
    char pattern[] = "/tmp/brinewhirl-gl-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        return std::string();
    const fs::path root(made);
    const fs::path data(BRINEWHIRL_DATA_DIR);
    // Graphics and Fonts are links to the game's own folders, so writing through them would change
    // the real data. Texture is a real folder, which keeps test images out of it.
    fs::create_directory_symlink(data / "Graphics", root / "Graphics");
    fs::create_directories(root / "Texture");
    fs::create_directory_symlink(data / "Texture" / "Fonts", root / "Texture" / "Fonts");
    fs::current_path(root);
    scratchDir = root.string();
    return scratchDir;
}

void LeaveScratchDataDir()
{
    if (scratchDir.empty())
        return;
    std::error_code error;
    // The process steps out first so that its working folder is not the one being deleted. The
    // error_code overloads report failure without throwing.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), error);
    // remove_all deletes the symbolic links themselves and does not follow them, so the game's
    // folders stay.
    std::filesystem::remove_all(scratchDir, error);
    scratchDir.clear();
}

bool WriteTestImage(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba)
{
    // The path is relative to the working folder, so EnterScratchDataDir must have run first.
    const std::string path = "Texture/" + name;
    return SOIL_save_image(path.c_str(), SOIL_SAVE_TYPE_TGA, width, height, 4, rgba.data()) != 0;
}

std::vector<uint8_t> SolidImage(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    std::vector<uint8_t> image;
    image.reserve(static_cast<size_t>(width * height * 4));
    for (int i = 0; i < width * height; ++i) {
        image.push_back(r);
        image.push_back(g);
        image.push_back(b);
        image.push_back(a);
    }
    return image;
}

Pixel ReadPixel(int x, int yFromTop, int surfaceHeight)
{
    unsigned char rgb[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom: on a surface 600 high, yFromTop 0 reads row 599 and
    // yFromTop 599 reads row 0.
    glReadPixels(x, surfaceHeight - 1 - yFromTop, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Pixel{rgb[0], rgb[1], rgb[2]};
}

bool Near(const Pixel& pixel, int r, int g, int b, int tolerance)
{
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
           std::abs(pixel.b - b) <= tolerance;
}

namespace {

void WritePpm(const std::string& path, int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
    // Rows must be packed tightly to fit the buffer. At the default alignment of 4, a row 5 pixels
    // wide would take 16 bytes instead of 15.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    // OpenGL returns the bottom row first while a PPM starts at the top, so rows are written last
    // to first.
    for (int row = height - 1; row >= 0; --row)
        std::fwrite(pixels.data() + static_cast<size_t>(row * width * 3), 1, static_cast<size_t>(width * 3), file);
    std::fclose(file);
}

}  // namespace

void SaveWindowPpm(const std::string& path, int width, int height)
{
    // Framebuffer 0 is the window. It is bound before glReadBuffer because that setting belongs to
    // the bound framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    WritePpm(path, width, height);
}

void SaveFramebufferPpm(const std::string& path, unsigned framebuffer, int width, int height)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    WritePpm(path, width, height);
}

}  // namespace GlTest
