// One frame of a busy scene through the whole drawing stage on the GL the
// machine has (Mesa's software renderer under Xvfb in CI): 200 sprites and
// 4 texts into the off-screen framebuffer, then the screen pass, at 1280x720.
#include "core/System.h"
#include "game/Registration.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

// On failure whatever was already created stays recorded in System, and OpenWindow releases it
// before the next try.
bool TryOpenWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    System::SetWindow(SDL_CreateWindow("bench", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN));
    if (System::Window() == nullptr)
        return false;
    // SDL makes the new context current as well, which glewInit below depends on.
    System::SetGlContext(SDL_GL_CreateContext(System::Window()));
    if (System::GlContext() == nullptr)
        return false;
    // No wait for the display's refresh at a swap; otherwise the benchmark would measure the
    // monitor's rate instead of the drawing.
    SDL_GL_SetSwapInterval(0);
    // Has to be set before glewInit, which reads it while loading the entry points.
    glewExperimental = GL_TRUE;
    return glewInit() == GLEW_OK;
}

// A display that has just started may not take a window yet: a few tries.
bool OpenWindow()
{
    for (int attempt = 1; attempt <= 5; ++attempt) {
        if (TryOpenWindow())
            return true;
        std::fprintf(stderr, "window attempt %d failed: %s\n", attempt, SDL_GetError());
        // The context goes before its window, and both before SDL_Quit. The handles are then
        // nulled, so an attempt that already fails in SDL_Init does not release the old ones a
        // second time.
        if (System::GlContext() != nullptr)
            SDL_GL_DeleteContext(System::GlContext());
        if (System::Window() != nullptr)
            SDL_DestroyWindow(System::Window());
        System::SetGlContext(nullptr);
        System::SetWindow(nullptr);
        SDL_Quit();
        SDL_Delay(500);
    }
    return false;
}

// A 64 x 64 round blob straight into the texture cache.
void AddBlobTexture(const char* name)
{
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = static_cast<float>(x) - 31.5f;
            const float dy = static_cast<float>(y) - 31.5f;
            // The centre lies between texels at 31.5 and the radius is 30. In row 31, x = 61 gives
            // 870.25 + 0.25 = 870.5 and is opaque; x = 62 gives 930.5 and is transparent.
            const unsigned char alpha = dx * dx + dy * dy < 900.0f ? 255 : 0;
            rgba.insert(rgba.end(), {200, 220, 255, alpha});
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Only level 0 is uploaded, while GL's default minifying filter expects mipmaps; without this
    // line the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    Graphics::StoreTexture(name, texture);
}

void BuildScene()
{
    ObjectManager& objects = GetObjectManager();
    for (int i = 0; i < 200; ++i) {
        auto* object = new GameObject();
        Transform* transform = object->GetComponent<Transform>();
        // Twenty columns by ten rows: i = 0 lands at (-18, -9, 0) and i = 199 at (18.1, 9, 0.3).
        // Depth cycles through seven values from 0 to 0.6, so neighbours in a row differ in z.
        transform->SetPosition(Vec3(static_cast<float>(i % 20) * 1.9f - 18.0f, static_cast<float>(i / 20) * 2.0f - 9.0f,
                                    static_cast<float>(i % 7) * 0.1f));
        transform->SetGraphicsScale(Vec3(2.5f, 2.5f, 1.0f));
        auto* sprite = object->AddComponent(new Sprite());
        sprite->SetTexture("blob.png");
        sprite->g = static_cast<float>(i % 5) * 0.2f;
        objects.AddObject(object);
    }
    const char* texts[4] = {"1234", "Player 2: 87", "GET THE CROWN!", "0:42"};
    for (int i = 0; i < 4; ++i) {
        auto* object = new GameObject();
        Transform* transform = object->GetComponent<Transform>();
        // The texts stand at x = -13.5, -4.5, 4.5 and 13.5, with z = 1 outside the sprites' depth
        // range.
        transform->SetPosition(Vec3(static_cast<float>(i) * 9.0f - 13.5f, 9.0f, 1.0f));
        transform->SetGraphicsScale(Vec3(0.02f, 0.02f, 1.0f));
        auto* text = object->AddComponent(new SpriteText());
        text->SetText(texts[i]);
        text->r = 1.0f;
        objects.AddObject(object);
    }
    // One update with a step of zero, before timing starts; the timed loop has no update call of
    // its own.
    objects.UpdateObjects(0.0f);
}

void BM_RenderFrame(benchmark::State& state)
{
    if (!OpenWindow()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    // The font below is named by a relative path, so the working directory changes first.
    std::filesystem::current_path(BRINEWHIRL_DATA_DIR);
    InitObjectSystem();
    Graphics::Init(Width, Height);
    Graphics::LoadFont("ZuvoVuvavi.ttf");
    Graphics::SetMainCamera(GetObjectManager().GetCameraObject()->GetComponent<Camera>());
    // Stored before BuildScene, whose sprites ask for the texture by this name.
    AddBlobTexture("blob.png");
    BuildScene();

    ObjectManager& objects = GetObjectManager();
    for (auto _ : state) {
        Graphics::BeginFrame();
        objects.SortIfNeeded();
        for (size_t i = 0; i < objects.ObjectCount(); ++i)
            Graphics::DrawSprite(objects.ObjectAt(i));
        // A second pass over the same order, so texts are drawn after the last sprite.
        for (size_t i = 0; i < objects.ObjectCount(); ++i)
            Graphics::DrawText(objects.ObjectAt(i));
        Graphics::DrawScreen();
        SDL_GL_SwapWindow(System::Window());
        // Blocks until GL has finished the frame; otherwise an iteration could end with work still
        // queued and look too short.
        glFinish();
    }
    // A rate counter is divided by the elapsed time: 120 iterations in 2 seconds show as 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

    // Runs while the context still exists, since GL objects can only be deleted with a current
    // context.
    Graphics::Shutdown();
    SDL_GL_DeleteContext(System::GlContext());
    SDL_DestroyWindow(System::Window());
    SDL_Quit();
}

}  // namespace

// Wall-clock time also covers work the renderer does on other threads, which the CPU time of this
// thread would leave out.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
