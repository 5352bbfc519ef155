// The renderer's state, in one place: read and changed only through the
// Graphics functions. Included by graphics/ sources alone.
#pragma once

#include "core/Letterbox.h"
#include "core/Vec3.h"
#include "graphics/Font.h"
#include "graphics/Mesh.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <unordered_map>
#include <unordered_set>

class Camera;

struct RendererState {
    // The wave clock: +ScreenPassTimeStep per screen pass, set to 0 by code that starts a wave.
    float waveClock = 0.0f;
    // Grows by ScreenPassTimeStep at every screen pass; sent as "frameTime".
    float frameTime = 0.0f;
    // The main camera; every draw uses its projection and view.
    Camera* camera = nullptr;
    FT_Library fontLibrary = nullptr;
    GLuint frameTexture = 0;
    GLuint frameBuffer = 0;
    GLuint depthStencilBuffer = 0;
    // Program of the screen pass: "screen", later "wave".
    std::string screenProgram;
    // Wave centre in screen terms (0..1 on x and y).
    Vec3 waveCentre;
    // The letterboxed viewport in the window; the framebuffer has its size.
    Viewport viewport;
    // Set by Init, cleared by Shutdown; nothing is drawn without it.
    bool ready = false;

    // The caches, by name (meshes by MeshType).
    std::unordered_map<std::string, GLuint> textures;
    std::unordered_set<GLuint> opaqueTextures;
    std::unordered_map<int, Mesh> meshes;
    std::unordered_map<std::string, GLuint> programs;
    std::unordered_map<std::string, Font> fonts;
};

// The one renderer state of the program.
RendererState& Renderer();
