// A font in the font cache: its FreeType face and the one-row glyph atlas of
// the printable ASCII characters, with the per-character metrics text layout
// reads.
#pragma once

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

struct Glyph {
    float advanceX = 0.0f;  // whole pixels
    float advanceY = 0.0f;
    float width = 0.0f;  // bitmap size in pixels
    float rows = 0.0f;
    float left = 0.0f;  // bitmap offset from the pen; top grows upwards
    float top = 0.0f;
    float atlasX = 0.0f;  // left edge in the atlas, as a fraction of its width
};

constexpr int GlyphCount = 128;
constexpr int FirstAtlasChar = 32;
constexpr int LastAtlasChar = 127;
constexpr int FontPixelHeight = 96;

struct Font {
    FT_Face face = nullptr;
    Glyph glyphs[GlyphCount] = {};
    GLuint atlasTexture = 0;
    GLuint vbo = 0;
    int32_t atlasHeight = 0;
    int32_t atlasWidth = 0;
};
