// The Sprite and SpriteText components without a window: defaults, the
// factory name, the saved form and texture loading on read.
#include "graphics/Sprite.h"
#include "core/Serializer.h"
#include "game/Registration.h"
#include "graphics/Graphics.h"
#include "graphics/SpriteText.h"
#include "objects/ComponentFactory.h"
#include "objects/GameObject.h"
#include "support/TempDirHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(Sprite, Defaults)
{
    const Sprite sprite;
    EXPECT_EQ(sprite.row, 1.0f);
    EXPECT_EQ(sprite.columns, 1.0f);
    EXPECT_EQ(sprite.startFrame, 0.0f);
    EXPECT_EQ(sprite.endFrame, 0.0f);
    EXPECT_EQ(sprite.a, 1.0f);
    EXPECT_EQ(sprite.meshType, 0);
    EXPECT_TRUE(sprite.visibility);
    EXPECT_EQ(sprite.shaderName, "default");
    EXPECT_EQ(sprite.texturePath, "");

    const SpriteText text;
    EXPECT_TRUE(text.active);
    EXPECT_EQ(text.r + text.g + text.b, 0.0f);
    EXPECT_EQ(text.a, 1.0f);
    EXPECT_EQ(text.fontsize, 12.0f);
    // The font is a plain character pointer, so the characters are compared and not the addresses.
    EXPECT_STREQ(text.font, "ZuvoVuvavi.ttf");
    EXPECT_TRUE(text.scale == glm::mat4(1.0f));
}

// Creating a component by name works only for names known to the factory, so the types are
// registered first. SpriteText and Camera give null here and have to be added as objects made with
// new.
TEST(Sprite, FactoryMakesSpritesByNameButNotTextOrCamera)
{
    RegisterAllTypes();
    GameObject object;
    Component* sprite = object.AddComponent("Sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(object.GetComponent<Sprite>(), sprite);
    EXPECT_EQ(object.AddComponent("SpriteText"), nullptr);
    EXPECT_EQ(object.AddComponent("Camera"), nullptr);
}

// Saves a sprite into a file and returns the file's text.
std::string SaveSprite(Sprite& sprite, const std::string& file)
{
    Writer writer;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a string.
    EXPECT_TRUE(writer.Open(file));
    sprite.Serialize(writer);
    // The writer is closed before the file is read, so that the whole text is there.
    writer.Close();
    return ReadTestFile(file);
}

// Reads the header line and checks its name before calling Deserialize, which expects to start at
// the first value. A failed ASSERT leaves only this helper, and the calling test carries on.
void LoadSprite(Sprite& sprite, const std::string& file)
{
    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    std::string first, second;
    ASSERT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
    ASSERT_EQ(first, "Sprite");
    sprite.Deserialize(reader);
}

// An empty name would leave nothing after the colon, so the word NULLSTRING stands for it in the
// file and is turned back into an empty string on reading. The texture path is empty by default,
// so both names take this route.
TEST(Sprite, EmptyNamesAreSavedAsNullStringAndReadBackEmpty)
{
    TestTempDir dir;
    Sprite saved;
    saved.shaderName = "";
    const std::string text = SaveSprite(saved, dir.File("sprite"));
    EXPECT_EQ(text, "{\n\tComponent: \"Sprite\" {\n\t\trow: 1\n\t\tcolumns: 1\n\t\tstart frame: 0\n\t\tend frame: 0\n"
                    "\t\tr: 1\n\t\tg: 1\n\t\tb: 1\n\t\ta: 1\n\t\tmesh type: 0\n\t\tvisibility: true\n"
                    "\t\tshader name: NULLSTRING\n\t\ttexture path: NULLSTRING\n\t}\n}\n");

    testing::internal::CaptureStdout();
    Sprite loaded;
    LoadSprite(loaded, dir.File("sprite"));
    // The empty name is not in the cache either, so its load is tried and fails.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Loading Texture\n");
    EXPECT_EQ(loaded.shaderName, "");
    EXPECT_EQ(loaded.texturePath, "");
    // The texture cache is shared between tests, so the entry made by this load is removed.
    Graphics::ForgetTextures();
}

// Fields of each kind get values other than their defaults, so one that was skipped or read out of
// order would show.
TEST(Sprite, SavedValuesReadBackInOrder)
{
    TestTempDir dir;
    Sprite saved;
    saved.row = 0.25f;
    saved.startFrame = 0.75f;
    saved.g = 0.5f;
    saved.meshType = 1;
    saved.visibility = false;
    saved.shaderName = "debug";
    saved.texturePath = "crown.png";
    Graphics::StoreTexture("crown.png", 42);  // already cached: no load
    SaveSprite(saved, dir.File("sprite"));

    testing::internal::CaptureStdout();
    Sprite loaded;
    LoadSprite(loaded, dir.File("sprite"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(loaded.row, 0.25f);
    EXPECT_EQ(loaded.startFrame, 0.75f);
    EXPECT_EQ(loaded.g, 0.5f);
    EXPECT_EQ(loaded.meshType, 1);
    EXPECT_FALSE(loaded.visibility);
    EXPECT_EQ(loaded.shaderName, "debug");
    EXPECT_EQ(loaded.texturePath, "crown.png");
    // Still the stored 42, and nothing was printed: a cached name is used as it is and no load is
    // tried.
    EXPECT_EQ(Graphics::GetTexture("crown.png"), 42u);
    Graphics::ForgetTextures();
}

TEST(Sprite, UncachedTextureIsLoadedOnRead)
{
    // Without a window the load fails, which shows it was attempted; the
    // name is then cached as 0 and the game goes on.
    TestTempDir dir;
    Sprite saved;
    saved.texturePath = "fish1.png";
    SaveSprite(saved, dir.File("sprite"));
    testing::internal::CaptureStdout();
    Sprite loaded;
    LoadSprite(loaded, dir.File("sprite"));
    // The message runs straight into the file name without a space, and the comparison is exact.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Loading Texturefish1.png\n");
    // HasTexture tells only that a name was tried, not that it loaded. A failed load is known by
    // its id of 0.
    EXPECT_TRUE(Graphics::HasTexture("fish1.png"));
    EXPECT_EQ(Graphics::GetTexture("fish1.png"), 0u);
    Graphics::ForgetTextures();
}

// Each drawing call has to return early when there is no renderer, even with a sprite and a text
// to draw. Reaching the end without a crash is most of the test.
TEST(Sprite, DrawingWithoutARendererDoesNothing)
{
    GameObject object;
    object.AddComponent(new Sprite());
    object.AddComponent(new SpriteText())->SetText("hello");
    Graphics::BeginFrame();
    Graphics::DrawSprite(&object);
    Graphics::DrawText(&object);
    Graphics::DrawScreen();
    Graphics::ResizeFramebuffer(Viewport{0, 60, 1920, 1080});
    // The viewport is recorded even though there is no framebuffer to resize, so code that asks
    // for it still gets the latest size.
    EXPECT_EQ(Graphics::FrameViewport().height, 1080);
    SUCCEED();
}

}  // namespace
