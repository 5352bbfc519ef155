// The font cache: a FreeType face per font file, its printable characters
// rendered once at 96 pixels into a single-row alpha atlas.
#include "graphics/Graphics.h"
#include "graphics/RendererState.h"

#include <algorithm>
#include <cstdio>

namespace {

// Copies one rendered glyph's metrics; atlasX is filled by the caller.
Glyph GlyphFromSlot(const FT_GlyphSlot slot)
{
    Glyph glyph;
    // FreeType gives advances in 1/64 pixel; the shift drops the fraction, so 3210 becomes 50.
    glyph.advanceX = static_cast<float>(slot->advance.x >> 6);
    glyph.advanceY = static_cast<float>(slot->advance.y >> 6);
    glyph.width = static_cast<float>(slot->bitmap.width);
    glyph.rows = static_cast<float>(slot->bitmap.rows);
    glyph.left = static_cast<float>(slot->bitmap_left);
    glyph.top = static_cast<float>(slot->bitmap_top);
    return glyph;
}

}  // namespace

// Renders every character twice, first to size the atlas and then to fill it, because the
// texture's size must be known before the first upload. The font library must already be open and
// a GL context current.
void Graphics::LoadFont(std::string file)
{
    const std::string path = "Texture/Fonts/" + file;
    // The entry is keyed by the bare file name and created before loading is tried. After a failed
    // first load it stays with no buffer, and DrawText draws nothing for it.
    Font& font = Renderer().fonts[file];
    const FT_Library library = FontLibrary();
    if (library == nullptr || !GlAvailable() || FT_New_Face(library, path.c_str(), 0, &font.face) != 0) {
        font.face = nullptr;
        std::printf("Error trying to load a new font.\n");
        return;
    }
    // Width 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(font.face, 0, FontPixelHeight);

    // Measuring pass: the atlas is one row of every bitmap side by side.
    font.atlasWidth = 0;
    font.atlasHeight = 0;
    for (int code = FirstAtlasChar; code <= LastAtlasChar; ++code) {
        // A character that fails here adds no width, and the filling pass skips failures as well,
        // so both passes add up the same widths.
        if (FT_Load_Char(font.face, code, FT_LOAD_RENDER) != 0) {
            std::printf("Error loading %c\n", static_cast<char>(code));
            continue;
        }
        font.atlasWidth += static_cast<int32_t>(font.face->glyph->bitmap.width);
        font.atlasHeight = std::max(font.atlasHeight, static_cast<int32_t>(font.face->glyph->bitmap.rows));
    }

    glGenTextures(1, &font.atlasTexture);
    glBindTexture(GL_TEXTURE_2D, font.atlasTexture);
    // Glyph rows are one byte per pixel without padding. With the default alignment of 4, a
    // 13-pixel row would be read as 16 bytes and the glyph would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, font.atlasWidth, font.atlasHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Filling pass: each glyph's top row at atlas row 0, in character order.
    int x = 0;
    for (int code = FirstAtlasChar; code <= LastAtlasChar; ++code) {
        if (FT_Load_Char(font.face, code, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = font.face->glyph;
        Glyph glyph = GlyphFromSlot(slot);
        // Stored as a fraction so it can serve directly as a texture coordinate: a glyph starting
        // at pixel 1000 of a 4000-pixel atlas gets 0.25. The test avoids dividing by zero when no
        // character had a bitmap.
        glyph.atlasX = font.atlasWidth > 0 ? static_cast<float>(x) / static_cast<float>(font.atlasWidth) : 0.0f;
        font.glyphs[code] = glyph;
        // A blank such as the space has no pixels to upload, but its metrics are already stored,
        // so its advance is still available to layout.
        if (slot->bitmap.width > 0 && slot->bitmap.rows > 0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, 0, static_cast<GLsizei>(slot->bitmap.width),
                            static_cast<GLsizei>(slot->bitmap.rows), GL_ALPHA, GL_UNSIGNED_BYTE, slot->bitmap.buffer);
        x += static_cast<int>(slot->bitmap.width);
    }

    // Only the name is made here; DrawText fills the buffer with vertices at each draw.
    glGenBuffers(1, &font.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Back to GL's default, so later texture uploads are not affected.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}
