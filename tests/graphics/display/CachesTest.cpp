// Texture and font caches and the one-item-per-call preloader, on Mesa.
#include "graphics/Graphics.h"
#include "graphics/PictureHeader.h"
#include "graphics/ResourceLoader.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "objects/GameObject.h"
#include "support/GlTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The preloader back at its first item, as at the start of a run.
void RestartPreloader()
{
    RestartPreload();
}

// The texture and font caches and the preloader's position are reached through static calls, so
// they outlive a single test. The fixture therefore opens the window, the scratch folder and the
// font library afresh and rewinds the preloader every time. If an assertion in SetUp fails, gtest
// skips the test body but still runs TearDown.
class Caches : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GlTest::OpenWindow(320, 180));
        ASSERT_FALSE(GlTest::EnterScratchDataDir().empty());
        Graphics::OpenFontLibrary();
        RestartPreloader();
    }
    void TearDown() override
    {
        // Shutdown comes first because deleting textures, buffers and programs needs the GL
        // context that closing the window takes away.
        Graphics::Shutdown();
        GlTest::CloseWindow();
        GlTest::LeaveScratchDataDir();
    }
};

// Counts matches by restarting the search one character after each hit, so overlapping matches
// count too: "aa" is found twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The first 73 calls return false, the 74th returns true, and so does the 75th, so a caller may go
// on polling after the end without starting a second round.
TEST_F(Caches, LoaderTakesSeventyFourCallsThenStaysDone)
{
    testing::internal::CaptureStdout();
    for (int call = 1; call <= 73; ++call)
        ASSERT_FALSE(Graphics::LoadNextResource()) << "call " << call;
    EXPECT_TRUE(Graphics::LoadNextResource());
    EXPECT_TRUE(Graphics::LoadNextResource());
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(output.find("Error trying to load a new font."), std::string::npos);
    ASSERT_NE(Graphics::FindFont("ZuvoVuvavi.ttf"), nullptr);
    EXPECT_NE(Graphics::FindFont("ZuvoVuvavi.ttf")->atlasTexture, 0u);
    // The scratch folder has no images: each of the 71 is reported once, in list order.
    EXPECT_EQ(CountOf(output, "Error Loading Texture"), 71u);
    // Position 0 means that this is the first thing printed at all, so crown.png is tried before
    // any other image. The name follows the message without a space, and the newline in the search
    // text pins the end of the name.
    EXPECT_EQ(output.find("Error Loading Texturecrown.png\n"), 0u);
    EXPECT_LT(output.find("Error Loading Texturestartickle.png\n"),
              output.find("Error Loading Texturesandparticle.png\n"));
    // A failed load still leaves an entry behind, so the cache holds 71 entries although no image
    // was found.
    EXPECT_EQ(Graphics::TextureCount(), 71u);
    EXPECT_EQ(std::string(TexturePreloadList[5]), "background.png");
    // Index 70 is the last of the 71 entries, counted from zero.
    EXPECT_EQ(std::string(TexturePreloadList[70]), "sandparticle.png");
}

// Loading a name again must store a new texture and delete the old one, or every reload would leak
// a GL texture.
TEST_F(Caches, TextureLoadsAndReloadReplacesIt)
{
    ASSERT_TRUE(GlTest::WriteTestImage("dot.tga", 4, 4, GlTest::SolidImage(4, 4, 255, 0, 0, 255)));
    Graphics::LoadTexture("dot.tga");
    const GLuint first = Graphics::GetTexture("dot.tga");
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(glIsTexture(first));

    Graphics::LoadTexture("dot.tga");
    const GLuint second = Graphics::GetTexture("dot.tga");
    EXPECT_NE(second, 0u);
    EXPECT_TRUE(glIsTexture(second));
    // GL may hand out a freed name again. When both names are equal the old texture cannot be told
    // from the new one, so the deletion is checked only when they differ.
    if (second != first) {
        EXPECT_FALSE(glIsTexture(first));
    }
}

TEST_F(Caches, MissingTexturePrintsItsNameAndMapsToZero)
{
    testing::internal::CaptureStdout();
    Graphics::LoadTexture("nothere.png");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Loading Texturenothere.png\n");
    // HasTexture tells a failed load from a name that was never loaded; GetTexture gives 0 for
    // both.
    EXPECT_TRUE(Graphics::HasTexture("nothere.png"));
    EXPECT_EQ(Graphics::GetTexture("nothere.png"), 0u);
    EXPECT_EQ(Graphics::GetTexture("never loaded.png"), 0u);
}

// The limit is inclusive and holds for each side on its own: a side of MaxPictureSide loads, one
// pixel more is refused. The other side is kept at 1 so that the test pictures stay small.
TEST_F(Caches, PicturesPastTheSideLimitAreRefusedBeforeDecoding)
{
    struct Case {
        const char* name;
        int width, height;
        bool loads;
    } const cases[] = {{"atlimit.tga", MaxPictureSide, 1, true},
                       {"wide.tga", MaxPictureSide + 1, 1, false},
                       {"tall.tga", 1, MaxPictureSide + 1, false}};
    for (const Case& picture : cases) {
        SCOPED_TRACE(picture.name);
        const std::vector<uint8_t> pixels = GlTest::SolidImage(picture.width, picture.height, 0, 255, 0, 255);
        ASSERT_TRUE(GlTest::WriteTestImage(picture.name, picture.width, picture.height, pixels));
        testing::internal::CaptureStdout();
        Graphics::LoadTexture(picture.name);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Graphics::GetTexture(picture.name) != 0, picture.loads);
        EXPECT_EQ(printed, picture.loads ? "" : "Error Loading Texture" + std::string(picture.name) + "\n");
    }
}

// The glyphs lie in one row in code order, so the atlas is as wide as all glyphs together and as
// high as the tallest. The loop checks each glyph against its right-hand neighbour.
TEST_F(Caches, FontAtlasHoldsThePrintableCharactersSideBySide)
{
    testing::internal::CaptureStdout();
    Graphics::LoadFont("ZuvoVuvavi.ttf");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(Graphics::FindFont("ZuvoVuvavi.ttf"), nullptr);
    const Font& font = *Graphics::FindFont("ZuvoVuvavi.ttf");
    ASSERT_NE(font.face, nullptr);
    ASSERT_GT(font.atlasWidth, 0);
    EXPECT_GT(font.atlasHeight, 60);
    EXPECT_LE(font.atlasHeight, 140);
    EXPECT_NE(font.atlasTexture, 0u);
    EXPECT_NE(font.vbo, 0u);

    const Glyph& space = font.glyphs[' '];
    EXPECT_GT(space.advanceX, 0.0f);
    EXPECT_EQ(space.width, 0.0f);
    // The space has no width, so the first drawn glyph starts at the left edge.
    EXPECT_EQ(font.glyphs['!'].atlasX, 0.0f);
    for (int code : {0, 10, 31})
        EXPECT_EQ(font.glyphs[code].advanceX, 0.0f) << code;

    float widthSum = 0.0f;
    float tallest = 0.0f;
    for (int code = 32; code < 127; ++code) {
        const Glyph& g = font.glyphs[code];
        const Glyph& next = font.glyphs[code + 1];
        // atlasX is a fraction of the atlas width while width is in pixels, hence the division:
        // after a glyph 10 pixels wide at 0 in an atlas of 40, the next one starts at 0.25.
        // Neighbours without width are left out.
        if (next.width > 0.0f) {
            EXPECT_NEAR(next.atlasX, g.atlasX + g.width / font.atlasWidth, 1e-5f) << code;
        }
        widthSum += g.width;
        tallest = std::max(tallest, g.rows);
    }
    // The loop stops at 126 because it looks one glyph ahead; code 127 is added here so that the
    // sums cover the whole atlas.
    widthSum += font.glyphs[127].width;
    tallest = std::max(tallest, font.glyphs[127].rows);
    // Exact comparison works because glyph widths are whole pixels, which floats of this size add
    // without rounding.
    EXPECT_EQ(widthSum, static_cast<float>(font.atlasWidth));
    EXPECT_EQ(tallest, static_cast<float>(font.atlasHeight));

    // Asks GL for the size of the uploaded texture, so the check does not rest on the font's own
    // fields alone.
    GLint atlasWidth = 0;
    glBindTexture(GL_TEXTURE_2D, font.atlasTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &atlasWidth);
    EXPECT_EQ(atlasWidth, font.atlasWidth);
}

TEST_F(Caches, MissingFontPrintsTheMessageAndDrawsNothing)
{
    testing::internal::CaptureStdout();
    Graphics::LoadFont("NoSuchFont.ttf");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error trying to load a new font.\n");
    // A font that fails to load is still entered, with a null face and empty glyphs, so finding an
    // entry does not mean that the font can draw.
    ASSERT_NE(Graphics::FindFont("NoSuchFont.ttf"), nullptr);
    const Font& font = *Graphics::FindFont("NoSuchFont.ttf");
    EXPECT_EQ(font.face, nullptr);
    EXPECT_EQ(font.atlasTexture, 0u);
    EXPECT_EQ(font.glyphs['A'].width, 0.0f);
}

}  // namespace

namespace {

// A plain TEST, because the fixture would move the working directory to the scratch folder, which
// has no images. It therefore has to open and close the window and the renderer itself.
TEST(ShippedData, EveryPreloadedImageAndTheFontLoad)
{
    ASSERT_TRUE(GlTest::OpenWindow(320, 180));
    std::filesystem::current_path(BRINEWHIRL_DATA_DIR);
    Graphics::OpenFontLibrary();
    RestartPreloader();
    testing::internal::CaptureStdout();
    int calls = 1;
    // calls starts at 1 and grows with each false result, so it ends as the number of the call
    // that returned true: 73 false results give 74. The bound of 100 keeps a loader that never
    // finishes from hanging the test.
    while (!Graphics::LoadNextResource() && calls < 100)
        ++calls;
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(calls, 74);
    EXPECT_EQ(output, "");
    for (const char* name : TexturePreloadList)
        EXPECT_NE(Graphics::GetTexture(name), 0u) << name;
    ASSERT_NE(Graphics::FindFont("ZuvoVuvavi.ttf"), nullptr);
    EXPECT_NE(Graphics::FindFont("ZuvoVuvavi.ttf")->atlasTexture, 0u);
    Graphics::Shutdown();
    GlTest::CloseWindow();
}

// Takes the size of the four caches, draws with an unknown texture, mesh, program and font, and
// compares the sizes again. A lookup that inserted an empty entry on a miss would make them grow.
TEST_F(Caches, LookupsWhileDrawingNeverAddEntries)
{
    // Init opens its own FreeType library: give back the fixture's first.
    Graphics::CloseFontLibrary();
    Graphics::Init(320, 180);
    const size_t programs = Graphics::ProgramCount();
    const size_t textures = Graphics::TextureCount();
    const size_t meshes = Graphics::MeshCount();
    const size_t fonts = Graphics::FontCount();

    GameObject unknownTexture;
    unknownTexture.AddComponent(new Sprite())->SetTexture("never loaded.png");
    GameObject unknownMesh;
    unknownMesh.AddComponent(new Sprite())->meshType = 7;
    GameObject unknownProgram;
    unknownProgram.AddComponent(new Sprite())->shaderName = "no such program";
    GameObject unknownFont;
    SpriteText* text = unknownFont.AddComponent(new SpriteText());
    text->font = "NeverLoaded.ttf";
    text->SetText("hello");
    Graphics::BeginFrame();
    for (GameObject* object : {&unknownTexture, &unknownMesh, &unknownProgram})
        Graphics::DrawSprite(object);
    Graphics::DrawText(&unknownFont);
    EXPECT_EQ(Graphics::GetTexture("also never loaded.png"), 0u);
    EXPECT_EQ(Graphics::GetProgram("also no such program"), 0u);
    EXPECT_EQ(Graphics::FindMesh(42), nullptr);
    EXPECT_EQ(Graphics::FindFont("AlsoNeverLoaded.ttf"), nullptr);

    EXPECT_EQ(Graphics::ProgramCount(), programs);
    EXPECT_EQ(Graphics::TextureCount(), textures);
    EXPECT_EQ(Graphics::MeshCount(), meshes);
    EXPECT_EQ(Graphics::FontCount(), fonts);
    EXPECT_FALSE(Graphics::HasTexture("never loaded.png"));
    EXPECT_FALSE(Graphics::HasProgram("no such program"));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
