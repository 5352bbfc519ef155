// The drawing stages as the real start-up and frame run them: the renderer
// starts with the window, draws the scene through the camera object, and
// gives its GL objects back at shutdown.
#include "core/System.h"
#include "game/MainLoop.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "support/GlTestContext.h"
#include "support/ListedObjects.h"

#include <gtest/gtest.h>

namespace {

TEST(MainLoopDrawing, StartUpFrameAndShutDown)
{
    ASSERT_FALSE(GlTest::EnterScratchDataDir().empty());
    ASSERT_TRUE(GlTest::WriteTestImage("white.tga", 4, 4, GlTest::SolidImage(4, 4, 255, 255, 255, 255)));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(StartUp());
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("GL_FRAMEBUFFER_COMPLETE\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Shader Error."), std::string::npos) << output;
    ASSERT_TRUE(Graphics::IsReady());
    EXPECT_EQ(Graphics::MainCamera(), GetObjectManager().GetCameraObject()->GetComponent<Camera>());
    EXPECT_EQ(Graphics::FrameViewport().width, 1280);
    EXPECT_EQ(Graphics::FrameViewport().height, 720);

    Graphics::LoadTexture("white.tga");
    auto* object = new GameObject();
    object->GetComponent<Transform>()->SetPosition(Vec3(10, 5, 0));
    auto* sprite = object->AddComponent(new Sprite());
    sprite->SetTexture("white.tga");
    sprite->b = 0.0f;
    GetObjectManager().AddObject(object);

    RunFrame();
    RunFrame();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    // World (10, 5) is window pixel (968, 196) through the camera object.
    EXPECT_TRUE(GlTest::Near(GlTest::ReadPixel(968, 196, 720), 235, 235, 0, 8));
    EXPECT_TRUE(GlTest::Near(GlTest::ReadPixel(640, 360, 720), 0, 0, 0, 8));

    ShutDown();
    EXPECT_FALSE(Graphics::IsReady());
    EXPECT_TRUE(Graphics::ProgramCount() == 0);
    TestObjects::ClearListedObjects();
    GlTest::LeaveScratchDataDir();
}

}  // namespace
