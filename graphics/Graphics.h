// The renderer: one global set of GL resources (shader programs by name, the
// mesh table, the off-screen framebuffer) and the texture and font caches.
// Every frame the scene is drawn into the framebuffer, then onto the window in
// one full-screen pass through the current screen program.
#pragma once

#include "core/Letterbox.h"
#include "core/Vec3.h"
#include "graphics/Font.h"
#include "graphics/Mesh.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

class Camera;
class GameObject;

class Graphics {
public:
    // The wave clock: +ScreenPassTimeStep per screen pass, set to 0 by code
    // that starts a wave.
    static float WaveClock();
    static void SetWaveClock(float clock);
    // Wave centre in screen terms (0..1 on x and y).
    static const Vec3& WaveCentre();
    static void SetWaveCentre(const Vec3& centre);
    // Program of the screen pass: "screen", later "wave".
    static const std::string& ScreenProgram();
    static void SetScreenProgram(const std::string& name);
    // Grows by ScreenPassTimeStep at every screen pass; sent as "frameTime".
    // The game never resets it.
    static float FrameTime();
    static void SetFrameTime(float time);
    // The main camera; every draw uses its projection and view (identity
    // without one).
    static Camera* MainCamera();
    static void SetMainCamera(Camera* camera);
    // The off-screen framebuffer the scene is drawn into, and its colour texture.
    static GLuint FrameBuffer();
    static GLuint FrameTexture();
    // The letterboxed viewport in the window; the framebuffer has its size.
    static const Viewport& FrameViewport();
    // Set by Init, cleared by Shutdown; nothing is drawn without it.
    static bool IsReady();
    // FreeType, opened by Init; null when closed or when it failed to open.
    static FT_Library FontLibrary();
    // Opens FreeType alone, for loading fonts without Init; false when it fails.
    static bool OpenFontLibrary();
    static void CloseFontLibrary();

    // Once, after the window and GL context exist. Sizes the framebuffer to
    // the letterboxed viewport of a window of the given size.
    static void Init(int windowWidth, int windowHeight);
    static void CreateMeshes();
    static void CreateScreenQuad();
    static void CreateFramebuffer();
    // On every window resize, with the new letterboxed viewport (already set
    // as the GL viewport by the window code).
    static void ResizeFramebuffer(const Viewport& letterbox);

    // Binds the off-screen framebuffer and clears its colour and depth.
    static void BeginFrame();
    // The same, then the background's Sprite. The clear is left out where
    // the background covers every pixel without blending.
    static void BeginFrame(GameObject* background);
    // Draws the framebuffer to the window through the current screen program;
    // while that program moves no pixel it copies the framebuffer instead.
    static void DrawScreen();
    // Whether the screen pass now shows the framebuffer unchanged: the plain
    // program, or a wave whose ripple has faded out (clock past its end).
    static bool ScreenPassIsPlainCopy();
    // One object's Sprite, if it has a visible one.
    static void DrawSprite(GameObject* object);
    // Whether the object's Sprite draws with blending off and covers every
    // pixel of the framebuffer, so that what was there before cannot show.
    static bool CoversFrameOpaquely(GameObject* object);
    // One object's SpriteText, if it has an active one.
    static void DrawText(GameObject* object);
    // Every emitter of ParticleEmitterList, one instanced draw each.
    static void DrawParticles();

    // Texture cache: loads "Texture/<name>", replacing any entry.
    static void LoadTexture(std::string name);
    // Font cache: opens "Texture/Fonts/<file>" and builds its glyph atlas.
    static void LoadFont(std::string file);
    // One preload item per call; true once everything is loaded.
    static bool LoadNextResource();

    // Blends, binds the program and uploads the main camera's projection and
    // view as "proj" and "view" (identity without a main camera) and the
    // row-major `model` matrix as "model".
    static void UseSceneProgram(GLuint program, const float model[16]);

    // Lookups that only read: they never add an entry. A missing name
    // yields 0, a missing mesh or font null.
    static GLuint GetProgram(const std::string& name);
    static GLuint GetTexture(const std::string& name);
    static const Mesh* FindMesh(int type);
    static const Font* FindFont(const std::string& file);
    static bool HasProgram(const std::string& name);
    static bool HasTexture(const std::string& name);
    // Whether a loaded texture has alpha 255 in every texel, so that drawing
    // it at full sprite alpha gives the same pixels with blending off.
    static bool IsOpaqueTexture(GLuint texture);
    static size_t ProgramCount();
    static size_t TextureCount();
    static size_t MeshCount();
    static size_t FontCount();
    // Enters a texture made outside the loader (tests, benchmarks); the cache
    // then owns it.
    static void StoreTexture(const std::string& name, GLuint texture);
    // Forgets every texture entry without deleting any GL texture (tests
    // that stored made-up names).
    static void ForgetTextures();

    // Gives back GL objects while a context is current, then FreeType, and
    // empties the tables; the preloader starts again. Safe to call more than once.
    static void Shutdown();
    // Shutdown, then every other value back to its start (wave clock and
    // centre, frame time, main camera, viewport): a fresh renderer for tests.
    static void ResetState();
};

// Whether GL calls can be made: a context is current and GLEW is loaded.
bool GlAvailable();

// Added to the frame time and the wave clock at every screen pass.
constexpr float ScreenPassTimeStep = 0.0166f;
// The wave clock at which the ripple has faded to nothing ("FadeEnd" of
// wave_frag.glsl): from there on the wave shows the framebuffer as it is.
constexpr float WaveFadeEnd = 2.0f;
