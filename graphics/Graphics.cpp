// The renderer's state, start-up, the frame's first drawing step, and
// shutdown.
#include "graphics/Graphics.h"

#include "graphics/ResourceLoader.h"
#include "graphics/Shaders.h"

#include <SDL.h>

#include <cstdio>

float Graphics::gTime = 0.0f;
Camera* Graphics::camera = nullptr;
FT_Library Graphics::fontLibrary = nullptr;
GLuint Graphics::frameTexture = 0;
GLuint Graphics::frameBuffer = 0;
GLuint Graphics::depthStencilBuffer = 0;
std::string Graphics::screenProgram;
std::unordered_map<std::string, GLuint> Graphics::textures;
std::unordered_set<GLuint> Graphics::opaqueTextures;
std::unordered_map<int, Mesh> Graphics::meshes;
std::unordered_map<std::string, GLuint> Graphics::programs;
std::unordered_map<std::string, Font> Graphics::fonts;
Vec3 Graphics::cPoint;
Viewport Graphics::viewport;
bool Graphics::ready = false;

float frameTime = 0.0f;

void Graphics::Init(int windowWidth, int windowHeight)
{
    if (!GlAvailable()) {
        std::printf("Graphics::Init needs an OpenGL context\n");
        return;
    }
    glEnable(GL_DEPTH_TEST);

    if (FT_Init_FreeType(&fontLibrary) != 0) {
        fontLibrary = nullptr;
        std::printf("Could not init freetype library\n");
    }

    LoadShaderProgram("default", "dvert.glsl", "dfrag.glsl");
    LoadShaderProgram("debug", "dvert.glsl", "debug_frag.glsl");
    LoadShaderProgram("screen", "screen_vert.glsl", "screen_frag.glsl");
    LoadShaderProgram("wave", "screen_vert.glsl", "wave_frag.glsl");
    LoadShaderProgram("text", "dtext_vert.glsl", "dtext_frag.glsl");
    LoadShaderProgram("fisheye", "dvert.glsl", "fisheye.glsl");
    LoadShaderProgram("particles", "dparticle_vert.glsl", "dparticle_frag.glsl");

    CreateMeshes();

    viewport = ComputeLetterboxViewport(windowWidth, windowHeight);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    CreateFramebuffer();

    screenProgram = "screen";
    ready = true;
}

bool GlAvailable()
{
    return SDL_GL_GetCurrentContext() != nullptr && glGenBuffers != nullptr;
}

GLuint Graphics::GetProgram(const std::string& name)
{
    const auto found = programs.find(name);
    return found == programs.end() ? 0 : found->second;
}

GLuint Graphics::GetTexture(const std::string& name)
{
    const auto found = textures.find(name);
    return found == textures.end() ? 0 : found->second;
}

const Mesh* Graphics::FindMesh(int type)
{
    const auto found = meshes.find(type);
    return found == meshes.end() ? nullptr : &found->second;
}

const Font* Graphics::FindFont(const std::string& file)
{
    const auto found = fonts.find(file);
    return found == fonts.end() ? nullptr : &found->second;
}

bool Graphics::HasProgram(const std::string& name)
{
    return programs.count(name) != 0;
}

bool Graphics::HasTexture(const std::string& name)
{
    return textures.count(name) != 0;
}

bool Graphics::IsOpaqueTexture(GLuint texture)
{
    return opaqueTextures.count(texture) != 0;
}

size_t Graphics::ProgramCount()
{
    return programs.size();
}

size_t Graphics::TextureCount()
{
    return textures.size();
}

size_t Graphics::MeshCount()
{
    return meshes.size();
}

size_t Graphics::FontCount()
{
    return fonts.size();
}

void Graphics::StoreTexture(const std::string& name, GLuint texture)
{
    textures[name] = texture;
    opaqueTextures.erase(texture);
}

void Graphics::ForgetTextures()
{
    textures.clear();
    opaqueTextures.clear();
}

void Graphics::BeginFrame()
{
    if (!ready)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    // The framebuffer has the viewport's size: the scene fills all of it.
    glViewport(0, 0, viewport.width, viewport.height);
    // Depth is only read and written while the depth test is on (the first
    // frame); after that clearing it would be wasted.
    glClear(glIsEnabled(GL_DEPTH_TEST) ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
}

void Graphics::Shutdown()
{
    // GL names mean nothing once the context is gone: give them back only
    // while one is current, never after it was deleted.
    if (GlAvailable()) {
        for (const auto& [name, program] : programs)
            if (program != 0)
                glDeleteProgram(program);
        for (const auto& [name, texture] : textures)
            if (texture != 0)
                glDeleteTextures(1, &texture);
        for (const auto& [type, mesh] : meshes) {
            if (mesh.vao != 0)
                glDeleteVertexArrays(1, &mesh.vao);
            if (mesh.ebo != 0)
                glDeleteBuffers(1, &mesh.ebo);
            if (mesh.vbo != 0)
                glDeleteBuffers(1, &mesh.vbo);
        }
        for (const auto& [file, font] : fonts) {
            if (font.atlasTexture != 0)
                glDeleteTextures(1, &font.atlasTexture);
            if (font.vbo != 0)
                glDeleteBuffers(1, &font.vbo);
        }
        if (frameBuffer != 0)
            glDeleteFramebuffers(1, &frameBuffer);
        if (depthStencilBuffer != 0)
            glDeleteRenderbuffers(1, &depthStencilBuffer);
        if (frameTexture != 0)
            glDeleteTextures(1, &frameTexture);
    }
    frameBuffer = 0;
    depthStencilBuffer = 0;
    frameTexture = 0;

    for (auto& [file, font] : fonts)
        if (font.face != nullptr)
            FT_Done_Face(font.face);
    if (fontLibrary != nullptr)
        FT_Done_FreeType(fontLibrary);
    fontLibrary = nullptr;

    programs.clear();
    textures.clear();
    opaqueTextures.clear();
    meshes.clear();
    fonts.clear();
    screenProgram.clear();
    ready = false;
    // Every texture and font is gone: the preloader starts again from its first item.
    ResourceIndex = 0;
    LoadingFonts = true;
}
