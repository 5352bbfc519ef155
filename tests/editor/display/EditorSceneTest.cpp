// The editor's buttons in the running game, in a scratch copy of the data
// folder: a default box made and its picture loaded shows on screen; a level
// saved, cleared and loaded back shows the same.
#include <gtest/gtest.h>

#include "core/System.h"
#include "editor/Editor.h"
#include "editor/TweakBar.h"
#include "game/MainLoop.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "support/GlTestContext.h"
#include "support/StartScreens.h"
#include "support/TempDirHelper.h"

#include <GL/glew.h>

#include <filesystem>

namespace {

struct EditorScene : ::testing::Test {
    void SetUp() override
    {
        // The level is saved under a relative name, so the test works inside a copy and the
        // shipped data folder stays unchanged. The old folder is noted before the switch, since
        // TearDown has to return to it.
        std::filesystem::copy(BRINEWHIRL_DATA_DIR, scratch.Path(), std::filesystem::copy_options::recursive);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(scratch.Path());
        ASSERT_TRUE(StartUp());
        RemoveStartScreens();
        System::SetFpsCap(1000);
    }
    void TearDown() override
    {
        ShutDown();
        // Leaves the scratch folder while it still exists: the member that holds it is destroyed
        // only after TearDown.
        std::filesystem::current_path(previous);
    }

    static bool Press(const char* name) { return TwTest::PressButton("options", name); }
    static GlTest::Pixel Centre()
    {
        // Selects the game's own frame buffer for reading, whichever one the last frame left
        // bound.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
        return GlTest::ReadPixel(Graphics::FrameViewport().width / 2, Graphics::FrameViewport().height / 2,
                                 Graphics::FrameViewport().height);
    }
    static bool Dark(const GlTest::Pixel& pixel) { return pixel.r + pixel.g + pixel.b < 30; }

    TestTempDir scratch;
    std::filesystem::path previous;
};

TEST_F(EditorScene, DefaultBoxShowsAndSurvivesASaveAndLoad)
{
    RunFrame();
    // The baseline for the check after the box is made: only because the centre starts dark does a
    // bright pixel there show that something was drawn.
    ASSERT_TRUE(Dark(Centre())) << "the empty scene";

    ASSERT_TRUE(Press("Make default box"));
    ASSERT_TRUE(TwTest::SetVar("options", "TextureName", "tstc.png"));
    ASSERT_TRUE(Press("Load Texture"));
    EXPECT_NE(Graphics::GetTexture("tstc.png"), 0u);
    RunFrame();
    RunFrame();
    const GlTest::Pixel drawn = Centre();
    EXPECT_FALSE(Dark(drawn));

    ASSERT_TRUE(TwTest::SetVar("options", "FileName", "boxlevel"));
    ASSERT_TRUE(Press("Save Level"));
    ASSERT_TRUE(Press("Load Level"));
    RunFrame();
    RunFrame();
    // Counts living objects only. One box means the load replaced the scene; had it added to what
    // was there, the count would be 2.
    size_t boxes = 0;
    for (const GameObject* object : GetObjectManager().GetObjects())
        boxes += object->alive && object->name == "Nameless" ? 1 : 0;
    EXPECT_EQ(boxes, 1u);
    const GlTest::Pixel reloaded = Centre();
    // Compared with the colour read before the save, with a tolerance of 8 instead of an exact
    // match.
    EXPECT_TRUE(GlTest::Near(reloaded, drawn.r, drawn.g, drawn.b, 8));
}

}  // namespace
