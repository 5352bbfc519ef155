// Text layout from glyph metrics, without a window.
#include "graphics/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// A font with two drawn glyphs and a space, atlas 40 x 20 pixels.
Font SmallFont()
{
    Font font;
    font.atlasWidth = 40;
    font.atlasHeight = 20;
    font.glyphs['A'] = Glyph{12.9f, 0, 10, 20, 1, 18, 0.0f};
    font.glyphs['B'] = Glyph{14.0f, 0, 30, 10, 2, 9, 0.25f};
    font.glyphs[' '] = Glyph{6.7f, 0, 0, 0, 0, 0, 0.0f};
    return font;
}

TEST(TextLayout, OneCharacterIsCentredOnItsTruncatedAdvance)
{
    const std::vector<TextVertex> v = LayoutText(SmallFont(), "A");
    ASSERT_EQ(v.size(), 6u);
    // advance 12.9 truncates to 12: the quad runs from left - 6 to left + width - 6.
    EXPECT_FLOAT_EQ(v[0].x, 1.0f - 6.0f);
    EXPECT_FLOAT_EQ(v[1].x, 11.0f - 6.0f);
    EXPECT_FLOAT_EQ(v[0].y, 18.0f);
    EXPECT_FLOAT_EQ(v[2].y, -2.0f);
    // top-left, top-right, bottom-left, top-right, bottom-left, bottom-right
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[1].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);
    EXPECT_FLOAT_EQ(v[5].x, v[1].x);
    EXPECT_FLOAT_EQ(v[5].y, v[2].y);
    EXPECT_FLOAT_EQ(v[3].x, v[1].x);
    EXPECT_FLOAT_EQ(v[4].y, v[2].y);
}

TEST(TextLayout, SpacesMoveThePenAndCountInTheCentring)
{
    const std::vector<TextVertex> v = LayoutText(SmallFont(), "A B ");
    ASSERT_EQ(v.size(), 12u);  // no quad for either space
    // pen: A 12, space 6, B 14, space 6 -> 38; shift 19
    EXPECT_FLOAT_EQ(v[0].x, 1.0f - 19.0f);
    EXPECT_FLOAT_EQ(v[6].x, 18.0f + 2.0f - 19.0f);
    EXPECT_FLOAT_EQ(v[7].u, 0.25f + 30.0f / 40.0f);
    EXPECT_FLOAT_EQ(v[8].v, 0.5f);
}

TEST(TextLayout, CodesWithoutGlyphsAddNothing)
{
    const std::string text = std::string("A") + '\n' + static_cast<char>(200) + '\x7f';
    const std::vector<TextVertex> withExtras = LayoutText(SmallFont(), text);
    const std::vector<TextVertex> plain = LayoutText(SmallFont(), "A");
    ASSERT_EQ(withExtras.size(), plain.size());
    EXPECT_FLOAT_EQ(withExtras[0].x, plain[0].x);
}

TEST(TextLayout, EmptyTextAndEmptyFontDrawNothing)
{
    EXPECT_TRUE(LayoutText(SmallFont(), "").empty());
    EXPECT_TRUE(LayoutText(Font{}, "Score 12").empty());
}

}  // namespace
