// Particles on Mesa: the instanced draw puts tinted quads where the camera
// says, and the emitter's GL names are made only with a context and given
// back with the emitter.
#include "core/GameTime.h"
#include "game/Registration.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleEmitter.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "support/GlTestContext.h"
#include "support/ListedObjects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// White through SOIL's NTSC-safe range.
constexpr int TextureWhite = 235;

class ParticleDraw : public ::testing::Test {
protected:
    void Open()
    {
        ASSERT_TRUE(GlTest::OpenWindow(1280, 720));
        ASSERT_FALSE(GlTest::EnterScratchDataDir().empty());
        ASSERT_TRUE(GlTest::WriteTestImage("white.tga", 4, 4, GlTest::SolidImage(4, 4, 255, 255, 255, 255)));
        InitObjectSystem();
        TestObjects::ClearListedObjects();
        Graphics::Init(1280, 720);
        Graphics::LoadTexture("white.tga");
        Camera* camera = GetObjectManager().GetCameraObject()->GetComponent<Camera>();
        ASSERT_NE(camera, nullptr);
        Graphics::SetMainCamera(camera);
        camera->SetProjection(camera->fov, 1280.0f / 720.0f, camera->nearPlane, camera->farPlane);
        GetObjectManager().UpdatePermanentObjects(TimeStep());
    }
    void TearDown() override
    {
        TestObjects::ClearListedObjects();
        Graphics::Shutdown();
        GlTest::CloseWindow();
        GlTest::LeaveScratchDataDir();
    }
    GlTest::Pixel FramePixel(int x, int y) const
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
        return GlTest::ReadPixel(x, y, Graphics::FrameViewport().height);
    }
};

TEST_F(ParticleDraw, InstancesLandWhereTheCameraSaysInTheirColour)
{
    Open();
    BasicParticleEmitter emitter;
    emitter.textureName = "white.tga";
    emitter.setcolor = Vec3(1.0f, 0.5f, 0.0f);
    // Three still particles of one world unit at known places.
    const Vec3 places[] = {Vec3(0, 0, 0), Vec3(10, 5, 0), Vec3(-15, -8, 0)};
    for (int i = 0; i < 3; ++i) {
        emitter.particles[i].position = places[i];
        emitter.particles[i].life = 10.0f;
    }
    emitter.Update(NominalTimeStep);
    ASSERT_EQ(emitter.InstanceCount(), 3u);

    Graphics::BeginFrame();
    Graphics::DrawParticles();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // (0, 0), (10, 5) and (-15, -8) at z = 0 are these pixels at 1280x720.
    const int pixels[3][2] = {{640, 360}, {968, 196}, {148, 622}};
    for (const auto& p : pixels)
        EXPECT_TRUE(GlTest::Near(FramePixel(p[0], p[1]), TextureWhite, TextureWhite / 2, 0, 10)) << p[0] << "," << p[1];
    // Nothing between them; one unit is about 33 pixels wide.
    EXPECT_TRUE(GlTest::Near(FramePixel(640 + 30, 360), 0, 0, 0));
    EXPECT_TRUE(GlTest::Near(FramePixel(800, 300), 0, 0, 0));
}

TEST_F(ParticleDraw, BuffersAreMadeOnlyWithAContextAndGivenBack)
{
    // Made before any context: nothing is created, and updating is safe.
    auto early = std::make_unique<BasicParticleEmitter>();
    EXPECT_EQ(early->VertexArray(), 0u);
    early->Update(NominalTimeStep);
    EXPECT_EQ(early->VertexArray(), 0u);

    Open();
    early->Update(NominalTimeStep);
    const GLuint lateArray = early->VertexArray();
    EXPECT_NE(lateArray, 0u);

    auto emitter = std::make_unique<BasicParticleEmitter>();
    const GLuint array = emitter->VertexArray();
    ASSERT_NE(array, 0u);
    EXPECT_TRUE(glIsVertexArray(array));
    emitter.reset();
    early.reset();
    EXPECT_FALSE(glIsVertexArray(array));
    EXPECT_FALSE(glIsVertexArray(lateArray));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
