// The renderer's state, start-up, the frame's first drawing step, and
// shutdown.
#include "graphics/Graphics.h"

#include "graphics/RendererState.h"
#include "graphics/ResourceLoader.h"
#include "graphics/Shaders.h"

#include <SDL.h>

#include <cstdio>

// Holds the one renderer state and gives the drawing code access to it: programs, textures, meshes
// and fonts by key, the off-screen frame, the camera and the screen effect values. Init fills it
// and sets the ready flag last; until then BeginFrame and the sprite and text drawing return
// without doing anything. Each frame starts with BeginFrame, which binds the off-screen
// framebuffer, clears it where needed and may draw a background. Shutdown returns the GL and
// FreeType objects and empties the caches, and ResetState also puts the remaining values back to
// their defaults.
RendererState& Renderer()
{
    // Built on the first call, so it does not depend on the initialisation order of globals in
    // other source files.
    static RendererState state;
    return state;
}

float Graphics::WaveClock()
{
    return Renderer().waveClock;
}

void Graphics::SetWaveClock(float clock)
{
    Renderer().waveClock = clock;
}

const Vec3& Graphics::WaveCentre()
{
    return Renderer().waveCentre;
}

void Graphics::SetWaveCentre(const Vec3& centre)
{
    Renderer().waveCentre = centre;
}

const std::string& Graphics::ScreenProgram()
{
    return Renderer().screenProgram;
}

void Graphics::SetScreenProgram(const std::string& name)
{
    Renderer().screenProgram = name;
}

float Graphics::FrameTime()
{
    return Renderer().frameTime;
}

void Graphics::SetFrameTime(float time)
{
    Renderer().frameTime = time;
}

Camera* Graphics::MainCamera()
{
    return Renderer().camera;
}

void Graphics::SetMainCamera(Camera* camera)
{
    // The pointer is borrowed: Shutdown neither deletes nor clears it, and only ResetState drops
    // it. Whoever destroys the camera must set another or null first, because drawing reads its
    // matrices.
    Renderer().camera = camera;
}

GLuint Graphics::FrameBuffer()
{
    return Renderer().frameBuffer;
}

GLuint Graphics::FrameTexture()
{
    return Renderer().frameTexture;
}

const Viewport& Graphics::FrameViewport()
{
    return Renderer().viewport;
}

bool Graphics::IsReady()
{
    return Renderer().ready;
}

FT_Library Graphics::FontLibrary()
{
    return Renderer().fontLibrary;
}

bool Graphics::OpenFontLibrary()
{
    FT_Library& library = Renderer().fontLibrary;
    if (FT_Init_FreeType(&library) != 0) {
        // Null marks the library as closed, which LoadFont and CloseFontLibrary both test.
        library = nullptr;
        return false;
    }
    return true;
}

void Graphics::CloseFontLibrary()
{
    FT_Library& library = Renderer().fontLibrary;
    if (library != nullptr)
        FT_Done_FreeType(library);
    // Cleared so that a second call does nothing.
    library = nullptr;
}

// Needs a current GL context with its functions loaded; otherwise it prints a message and leaves
// the renderer not ready.
void Graphics::Init(int windowWidth, int windowHeight)
{
    if (!GlAvailable()) {
        std::printf("Graphics::Init needs an OpenGL context\n");
        return;
    }
    glEnable(GL_DEPTH_TEST);

    // Not fatal: the rest of start-up goes on, and LoadFont reports an error for each font asked
    // for.
    if (!OpenFontLibrary())
        std::printf("Could not init freetype library\n");

    // The first argument is the key that GetProgram looks up, and sprites choose a program by it
    // through their shaderName.
    LoadShaderProgram("default", "dvert.glsl", "dfrag.glsl");
    LoadShaderProgram("debug", "dvert.glsl", "debug_frag.glsl");
    LoadShaderProgram("screen", "screen_vert.glsl", "screen_frag.glsl");
    LoadShaderProgram("wave", "screen_vert.glsl", "wave_frag.glsl");
    LoadShaderProgram("text", "dtext_vert.glsl", "dtext_frag.glsl");
    LoadShaderProgram("fisheye", "dvert.glsl", "fisheye.glsl");
    LoadShaderProgram("particles", "dparticle_vert.glsl", "dparticle_frag.glsl");

    CreateMeshes();

    RendererState& state = Renderer();
    // Must come before CreateFramebuffer, which sizes its texture and renderbuffer from this
    // viewport.
    state.viewport = ComputeLetterboxViewport(windowWidth, windowHeight);
    glViewport(state.viewport.x, state.viewport.y, state.viewport.width, state.viewport.height);
    CreateFramebuffer();

    state.screenProgram = "screen";
    // Set last, since it opens the way for drawing and for ResizeFramebuffer, which deletes and
    // recreates the frame objects.
    state.ready = true;
}

bool GlAvailable()
{
    // GLEW's function pointers are null until it is initialised, so a current context alone is not
    // enough.
    return SDL_GL_GetCurrentContext() != nullptr && glGenBuffers != nullptr;
}

GLuint Graphics::GetProgram(const std::string& name)
{
    const auto& programs = Renderer().programs;
    const auto found = programs.find(name);
    // 0 stands for a missing program, and DrawSprite and DrawText then draw nothing. Using find
    // instead of the index operator keeps a failed lookup from adding an entry.
    return found == programs.end() ? 0 : found->second;
}

GLuint Graphics::GetTexture(const std::string& name)
{
    const auto& textures = Renderer().textures;
    const auto found = textures.find(name);
    // 0 is GL's name for no texture, so binding the result of a failed lookup simply unbinds.
    return found == textures.end() ? 0 : found->second;
}

const Mesh* Graphics::FindMesh(int type)
{
    const auto& meshes = Renderer().meshes;
    const auto found = meshes.find(type);
    // Points into the cache itself, so it must not be kept beyond Shutdown, which empties the map.
    return found == meshes.end() ? nullptr : &found->second;
}

const Font* Graphics::FindFont(const std::string& file)
{
    const auto& fonts = Renderer().fonts;
    const auto found = fonts.find(file);
    return found == fonts.end() ? nullptr : &found->second;
}

bool Graphics::HasProgram(const std::string& name)
{
    return Renderer().programs.count(name) != 0;
}

bool Graphics::HasTexture(const std::string& name)
{
    // Tells whether the name was stored at all, even with texture 0, which GetTexture cannot
    // distinguish from a missing one.
    return Renderer().textures.count(name) != 0;
}

bool Graphics::IsOpaqueTexture(GLuint texture)
{
    return Renderer().opaqueTextures.count(texture) != 0;
}

size_t Graphics::ProgramCount()
{
    return Renderer().programs.size();
}

size_t Graphics::TextureCount()
{
    return Renderer().textures.size();
}

size_t Graphics::MeshCount()
{
    return Renderer().meshes.size();
}

size_t Graphics::FontCount()
{
    // Includes fonts whose loading failed, as LoadFont adds the entry before it tries.
    return Renderer().fonts.size();
}

void Graphics::StoreTexture(const std::string& name, GLuint texture)
{
    RendererState& state = Renderer();
    state.textures[name] = texture;
    // GL can hand out the number of a deleted texture again, so an old opaque mark must not pass
    // to the new one. A texture is therefore marked opaque only after it has been stored.
    state.opaqueTextures.erase(texture);
}

// Empties the lookup tables only; the GL textures themselves are not deleted here.
void Graphics::ForgetTextures()
{
    RendererState& state = Renderer();
    state.textures.clear();
    state.opaqueTextures.clear();
}

namespace {

void BindFrame(const RendererState& state)
{
    glBindFramebuffer(GL_FRAMEBUFFER, state.frameBuffer);
    // The framebuffer has the viewport's size: the scene fills all of it.
    glViewport(0, 0, state.viewport.width, state.viewport.height);
}

void ClearFrame()
{
    // Depth is only read and written while the depth test is on (the first
    // frame); after that clearing it would be wasted.
    glClear(glIsEnabled(GL_DEPTH_TEST) ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
}

}  // namespace

// Starts a frame without a background, so it always clears.
void Graphics::BeginFrame()
{
    const RendererState& state = Renderer();
    if (!state.ready)
        return;
    BindFrame(state);
    ClearFrame();
}

// Skips the clear when the background is certain to overwrite every pixel, which saves filling the
// frame twice. Any doubt, including a null background, makes CoversFrameOpaquely false and the
// clear happens.
void Graphics::BeginFrame(GameObject* background)
{
    const RendererState& state = Renderer();
    if (!state.ready)
        return;
    BindFrame(state);
    // Depth needs its clear while the depth test is on.
    if (glIsEnabled(GL_DEPTH_TEST) || !CoversFrameOpaquely(background))
        ClearFrame();
    // Does nothing for a null or hidden background, leaving the cleared frame.
    DrawSprite(background);
}

void Graphics::Shutdown()
{
    RendererState& state = Renderer();
    // GL names mean nothing once the context is gone: give them back only
    // while one is current, never after it was deleted.
    if (GlAvailable()) {
        // Name 0 marks an object that was never created, so it is passed over here and in the
        // blocks below.
        for (const auto& [name, program] : state.programs)
            if (program != 0)
                glDeleteProgram(program);
        for (const auto& [name, texture] : state.textures)
            if (texture != 0)
                glDeleteTextures(1, &texture);
        for (const auto& [type, mesh] : state.meshes) {
            if (mesh.vao != 0)
                glDeleteVertexArrays(1, &mesh.vao);
            if (mesh.ebo != 0)
                glDeleteBuffers(1, &mesh.ebo);
            if (mesh.vbo != 0)
                glDeleteBuffers(1, &mesh.vbo);
        }
        for (const auto& [file, font] : state.fonts) {
            if (font.atlasTexture != 0)
                glDeleteTextures(1, &font.atlasTexture);
            if (font.vbo != 0)
                glDeleteBuffers(1, &font.vbo);
        }
        if (state.frameBuffer != 0)
            glDeleteFramebuffers(1, &state.frameBuffer);
        if (state.depthStencilBuffer != 0)
            glDeleteRenderbuffers(1, &state.depthStencilBuffer);
        if (state.frameTexture != 0)
            glDeleteTextures(1, &state.frameTexture);
    }
    // Zeroed even without a context, so a later call cannot delete names that are no longer ours.
    state.frameBuffer = 0;
    state.depthStencilBuffer = 0;
    state.frameTexture = 0;

    // Faces need no GL context, so this stands outside the check above. It must run before the
    // library is closed, because FT_Done_FreeType destroys the remaining faces and their pointers
    // would then dangle.
    for (auto& [file, font] : state.fonts)
        if (font.face != nullptr)
            FT_Done_Face(font.face);
    CloseFontLibrary();

    state.programs.clear();
    state.textures.clear();
    state.opaqueTextures.clear();
    state.meshes.clear();
    state.fonts.clear();
    state.screenProgram.clear();
    // From here BeginFrame and the drawing calls return early until Init runs again.
    state.ready = false;
    // Every texture and font is gone: the preloader starts again from its first item.
    RestartPreload();
}

void Graphics::ResetState()
{
    // Must come first: overwriting the state would lose the names and pointers needed to release
    // its objects.
    Shutdown();
    // Also resets what Shutdown leaves alone, such as the viewport, the camera pointer and the
    // wave values.
    Renderer() = RendererState();
}
