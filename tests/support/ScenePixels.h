// Reading the drawn scene back where the camera puts a world point: for
// display tests that run the game's own frame. Header-only, so only the test
// programs that link the renderer use it.
#pragma once

#include "support/GlTestContext.h"

#include "core/Vec3.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

#include <GL/glew.h>

#include <cmath>
#include <string>

namespace GlTest {

struct ScreenPoint {
    int x;
    int y;
};

// Where the main camera of the last frame drew a world point, in scene pixels from the top left.
inline ScreenPoint WhereTheCameraSays(const Vec3& world)
{
    const Camera* camera = GetObjectManager().GetCameraObject()->GetComponent<Camera>();
    const glm::vec4 clip = camera->projection * camera->view * glm::vec4(world.x, world.y, world.z, 1.0f);
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(Graphics::FrameViewport().width);
    const float y = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(Graphics::FrameViewport().height);
    return ScreenPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

inline Pixel ScenePixel(const Vec3& world)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    const ScreenPoint p = WhereTheCameraSays(world);
    return ReadPixel(p.x, p.y, Graphics::FrameViewport().height);
}

// How many scene pixels within radius of where the camera puts a world point pass a test.
template <class Test>
int ScenePixelsNear(const Vec3& world, int radius, Test test)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    const ScreenPoint centre = WhereTheCameraSays(world);
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            count += test(ReadPixel(centre.x + dx, centre.y + dy, Graphics::FrameViewport().height)) ? 1 : 0;
    return count;
}

// The scene as drawn, for looking at.
inline void SaveScene(const std::string& path)
{
    SaveFramebufferPpm(path, Graphics::FrameBuffer(), Graphics::FrameViewport().width,
                       Graphics::FrameViewport().height);
}

}  // namespace GlTest
