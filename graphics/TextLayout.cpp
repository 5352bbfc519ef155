// Text layout: the pen walks the glyph advances; each bitmap gets one quad.
#include "graphics/TextLayout.h"

// Turns a string into six vertices per drawn glyph in two passes. The first places quads from a
// pen that starts at 0, and the second shifts them all by half the final pen position, which is
// known only after the last character.
std::vector<TextVertex> LayoutText(const Font& font, const std::string& text)
{
    std::vector<TextVertex> vertices;
    int penX = 0;
    int penY = 0;
    const float atlasWidth = static_cast<float>(font.atlasWidth);
    const float atlasHeight = static_cast<float>(font.atlasHeight);

    for (const char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        if (code < FirstAtlasChar || code > LastAtlasChar)
            continue;
        const Glyph& g = font.glyphs[code];
        const float x0 = static_cast<float>(penX) + g.left;
        const float y0 = static_cast<float>(penY) + g.top;
        const float w = g.width;
        const float h = g.rows;
        penX += static_cast<int>(g.advanceX);
        penY += static_cast<int>(g.advanceY);
        // The pen has already moved, so a glyph without a bitmap still leaves its gap; the atlas
        // test prevents a division by zero.
        if (w == 0.0f || h == 0.0f || atlasWidth == 0.0f || atlasHeight == 0.0f)
            continue;

        const float x1 = x0 + w;
        const float y1 = y0 - h;
        const float u0 = g.atlasX;
        // atlasX is already a fraction of the atlas, while w is in pixels: 16 pixels of a 512 wide
        // atlas add 0.03125.
        const float u1 = g.atlasX + w / atlasWidth;
        const float vb = h / atlasHeight;
        vertices.push_back({x0, y0, 0.0f, u0, 0.0f});
        vertices.push_back({x1, y0, 0.0f, u1, 0.0f});
        vertices.push_back({x0, y1, 0.0f, u0, vb});
        vertices.push_back({x1, y0, 0.0f, u1, 0.0f});
        vertices.push_back({x0, y1, 0.0f, u0, vb});
        vertices.push_back({x1, y1, 0.0f, u1, vb});
    }

    // Two glyphs advancing 10 each leave penX at 20, so everything moves left by 10.
    const float shiftX = static_cast<float>(penX) * 0.5f;
    const float shiftY = static_cast<float>(penY) * 0.5f;
    for (TextVertex& vertex : vertices) {
        vertex.x -= shiftX;
        vertex.y -= shiftY;
    }
    return vertices;
}
