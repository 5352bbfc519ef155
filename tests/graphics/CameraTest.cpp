// The Camera component without a window: its update, projection changes,
// mouse mapping through the pump's state, saved form, and the camera object.
#include "graphics/Camera.h"
#include "core/Mouse.h"
#include "core/Serializer.h"
#include "game/Registration.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "support/TempDirHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The camera starts at (0, 0, 19) looking down -z. View space also looks down its own -z, so the
// world origin comes out at z = -19.
TEST(Camera, NewCameraLooksFromNineteenDownMinusZ)
{
    Camera camera;
    const glm::vec4 origin = camera.view * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(origin.z, -19.0f, 1e-5f);
    // projection[1][1] is the cotangent of half the vertical field of view: 1 / tan(30 degrees) =
    // 1.732051 for a fov of 60.
    EXPECT_NEAR(camera.projection[1][1], 1.732051f, 1e-5f);
    EXPECT_EQ(camera.GetFov(), 60.0f);
    EXPECT_EQ(camera.GetNear(), 1.0f);
    EXPECT_EQ(camera.GetFar(), 60.0f);
}

// Update takes the owner's Transform position, adds offset to get the eye, puts the target one
// unit further down -z and then zeroes offset. Here 2 + 0.5, 3 - 1 and 19 give the eye (2.5, 2,
// 19).
TEST(Camera, OffsetMovesTheViewForOneFrameOnly)
{
    GameObject object;
    object.GetComponent<Transform>()->SetPosition(Vec3(2, 3, 19));
    auto* camera = object.AddComponent(new Camera());

    camera->offset = Vec3(0.5f, -1, 0);
    camera->Update(0.0085f);
    EXPECT_EQ(camera->eye, Vec3(2.5f, 2, 19));
    EXPECT_EQ(camera->target, Vec3(2.5f, 2, 18));
    EXPECT_EQ(camera->offset, Vec3(0, 0, 0));
    // A point straight ahead of the shifted eye must land on the view axis. This shows that the
    // matrix was built with the offset and not from the bare position.
    const glm::vec4 seen = camera->view * glm::vec4(2.5f, 2, 0, 1);
    EXPECT_NEAR(seen.x, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-5f);

    // With offset back at zero the eye returns to the Transform's position, so the shift was never
    // written into the Transform.
    camera->Update(0.0085f);
    EXPECT_EQ(camera->eye, Vec3(2, 3, 19));
}

TEST(Camera, ResizeChangesOnlyTheAspect)
{
    Camera camera;
    const float fov = camera.GetFov(), nearPlane = camera.GetNear(), farPlane = camera.GetFar();
    const float aspect = 1066.0f / 600.0f;
    camera.SetProjection(fov, aspect, nearPlane, farPlane);
    EXPECT_FLOAT_EQ(camera.aspect, aspect);
    // The horizontal scale is the vertical one divided by the aspect: 1.732051 / 1.77667 is about
    // 0.9749. The vertical scale does not depend on the aspect.
    EXPECT_NEAR(camera.projection[0][0], 1.732051f / aspect, 1e-5f);
    EXPECT_NEAR(camera.projection[1][1], 1.732051f, 1e-5f);
}

// Three calls have no usable perspective: an aspect of zero, an aspect that is NaN, and near equal
// to far, which leaves a depth range of zero to divide by. Each must leave both the matrix and the
// stored aspect (16 / 9) as they were.
TEST(Camera, ProjectionWithoutAPerspectiveKeepsTheLastGoodOne)
{
    Camera camera;
    const glm::mat4 before = camera.projection;
    const float fov = 60, zero = 0, nearPlane = 1, farPlane = 60, same = 1;
    const float notANumber = 0.0f / zero;
    camera.SetProjection(fov, zero, nearPlane, farPlane);
    camera.SetProjection(fov, notANumber, nearPlane, farPlane);
    camera.SetProjection(fov, camera.aspect, nearPlane, same);
    EXPECT_TRUE(camera.projection == before);
    EXPECT_FLOAT_EQ(camera.aspect, 1.7777778f);
}

TEST(Camera, ScreenToWorldReadsThePumpsMouseAndWindow)
{
    Camera camera;
    struct Case {
        int mouseX, mouseY, width, height;
        float x, y;
    };
    // The plane z = 0 lies 19 units from the eye, so the top edge is at 19 * tan(30 degrees) =
    // 10.9697 and the left edge at that times 16 / 9, about 19.5016.
    const Case table[] = {
        {640, 360, 1280, 720, 0.0f, 0.0f},
        {640, 0, 1280, 720, 0.0f, 10.9697f},  // the top edge is +y
        {0, 360, 1280, 720, -19.5016f, 0.0f},
        {100, 50, 0, 0, 0.0f, 0.0f},  // a zero-size window: its centre, no NaN
    };
    for (const Case& c : table) {
        // The current window origin is passed back in, so each case changes only the window size
        // and the mouse position.
        SetMouseX(c.width, MouseState().windowX, c.mouseX);
        SetMouseY(c.height, MouseState().windowY, c.mouseY);
        const Vec3 point = camera.ScreenToWorld(0.0f);
        EXPECT_NEAR(point.x, c.x, 1e-3f) << c.mouseX << "," << c.mouseY;
        EXPECT_NEAR(point.y, c.y, 1e-3f) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(point.z, 0.0f);
    }
    // The mouse state is shared by the whole process, so the last case's zero-size window must not
    // stay behind for later tests.
    ResetMouseForTests();
}

TEST(Camera, SavedFormReadsBackAndRebuildsTheMatrices)
{
    TestTempDir dir;
    const std::string file = dir.File("camera");
    Camera saved;
    saved.eye = Vec3(1, 2, 25);
    saved.target = Vec3(1, 2, 24);
    // Only the fields are set here, so the matrices checked on the loaded camera have to come from
    // Deserialize itself.
    saved.aspect = 2.0f;
    saved.fov = 45.0f;
    {
        Writer writer;
        ASSERT_TRUE(writer.Open(file));
        saved.Serialize(writer);
        writer.Close();
    }
    const std::string text = ReadTestFile(file);
    EXPECT_NE(text.find("Component: \"Camera\" {"), std::string::npos) << text;
    EXPECT_NE(text.find("\tAspect Ratio: 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tNearPlane: 1\n"), std::string::npos) << text;

    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    std::string first, second;
    // Deserialize starts after the component's header line, so that line has to be read first.
    ASSERT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
    Camera loaded;
    loaded.Deserialize(reader);
    EXPECT_EQ(loaded.eye, saved.eye);
    EXPECT_EQ(loaded.fov, 45.0f);
    EXPECT_EQ(loaded.aspect, 2.0f);
    // The scale combines both loaded values: half of 45 degrees is 22.5, 0.0174533 turns degrees
    // into radians, and the aspect is 2, which gives about 1.2071.
    EXPECT_NEAR(loaded.projection[0][0], 1.0f / (2.0f * std::tan(22.5f * 0.0174533f)), 1e-5f);
    const glm::vec4 seen = loaded.view * glm::vec4(1, 2, 0, 1);
    EXPECT_NEAR(seen.z, -25.0f, 1e-4f);
}

TEST(Camera, TheCameraObjectCarriesTheCamera)
{
    // The camera object exists only after the object system is set up, so this call comes before
    // the lookup.
    InitObjectSystem();
    GameObject* cameraObject = GetObjectManager().GetCameraObject();
    ASSERT_NE(cameraObject, nullptr);
    Camera* camera = cameraObject->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->owner, cameraObject);
    cameraObject->Update(0.0085f);
    EXPECT_EQ(camera->eye, Vec3(0, 0, 19));
    EXPECT_EQ(camera->target, Vec3(0, 0, 18));
}

}  // namespace
