// Laying out one line of text as glyph quads from a font's atlas metrics.
#pragma once

#include "graphics/Font.h"

#include <string>
#include <vector>

struct TextVertex {
    float x, y, z, u, v;
};

// Two triangles per visible character in font pixels, the line centred
// horizontally on x = 0 over its whole advance, the baseline at y = 0.
// Bytes outside 32..127 have no glyph and do not move the pen.
std::vector<TextVertex> LayoutText(const Font& font, const std::string& text);
