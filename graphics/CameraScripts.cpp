// CameraCenterer and ScreenShake.
#include "graphics/CameraScripts.h"

#include "core/GameTime.h"
#include "core/Random.h"
#include "graphics/Camera.h"
#include "objects/EditorVars.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

namespace {

// Two scripts move the view by adding to the camera's one-frame offset: one leans gently towards
// the average position of the objects, the other jolts along a given direction. Since
// Camera::Update clears the offset, each adds its share anew on every update. The shake's state is
// static, so Start needs no instance and all instances share one shake. AddCameraScripts attaches
// both scripts to the camera object.
constexpr float MaxCentring = 0.1f;

// The name rule of the players, kept here so graphics needs no gameplay code.
bool LooksLikePlayer(const std::string& name)
{
    return !name.empty() && name.front() == 'P' && name.back() >= '1' && name.back() <= '5';
}

Vec3 MeanOf(const Vec3& sum, int count)
{
    // An empty group counts as the origin, which avoids a division by zero and adds no pull.
    if (count == 0)
        return Vec3();
    const float n = static_cast<float>(count);
    return Vec3(sum.x / n, sum.y / n, sum.z / n);
}

Camera* ViewCamera()
{
    GameObject* cameraObject = GetObjectManager().GetCameraObject();
    return cameraObject != nullptr ? cameraObject->GetComponent<Camera>() : nullptr;
}

} // namespace

void CameraCenterer::Update(float dt)
{
    (void)dt;
    Vec3 playerSum, otherSum;
    int players = 0, others = 0;
    for (const GameObject* object : GetObjectManager().GetObjects()) {
        const Vec3& position = object->GetComponent<Transform>()->position;
        // Objects at exactly the origin are left out of both the sum and the count, so they do not
        // dilute the mean.
        if (position == Vec3())
            continue;
        if (LooksLikePlayer(object->name)) {
            playerSum += position;
            ++players;
        } else {
            otherSum += position;
            ++others;
        }
    }
    // Players and other objects are averaged separately, so two players weigh as much as fifty
    // other objects.
    Vec3 target = (MeanOf(playerSum, players) + MeanOf(otherSum, others)) * OneThird;
    const float length = target.Length();
    // Limits the length and keeps the direction: a target of length 1 is scaled by 0.1. The test
    // also keeps a zero length out of the division.
    if (length >= MaxCentring)
        target *= MaxCentring / length;
    // Nine parts old value, one part target. From rest with a target of 0.1 the offset goes 0.01,
    // then 0.019. The step is per update and does not depend on dt.
    const Vec3 eased = smoothedOffset * 9.0f + target;
    smoothedOffset = Vec3(eased.x / 10.0f, eased.y / 10.0f, eased.z / 10.0f);
    if (owner != nullptr)
        if (Camera* camera = owner->GetComponent<Camera>())
            camera->offset += smoothedOffset;
}

bool ScreenShake::ShakeActive = false;
Vec3 ScreenShake::ShakeDirection;
float ScreenShake::ShakeMagnitude = 0.0f;
float ScreenShake::ShakeDecay = 0.0f;
float ScreenShake::ShakeTimeLeft = 0.0f;

void ScreenShake::Start(Vec3 direction, float magnitude, float decay, float duration)
{
    // A new shake replaces one still running; the two are not added together.
    ShakeDirection = direction;
    ShakeMagnitude = magnitude;
    ShakeDecay = decay;
    ShakeTimeLeft = duration;
    ShakeActive = true;
    // With a unit direction the magnitude alone sets the strength. A zero direction stays zero,
    // and such a shake moves nothing.
    const float length = direction.Length();
    if (length > 0.0f)
        ShakeDirection = Vec3(direction.x / length, direction.y / length, direction.z / length);
}

void ScreenShake::ResetShake()
{
    ShakeActive = false;
    ShakeDirection = Vec3();
    ShakeMagnitude = 0.0f;
    ShakeDecay = 0.0f;
    ShakeTimeLeft = 0.0f;
}

void ScreenShake::Update(float dt)
{
    // The displacement is not scaled by dt, so without this test the view would keep jolting while
    // time stands still.
    if (!ShakeActive || dt == 0.0f || IsPaused())
        return;
    const float rx = static_cast<float>(Random()) / static_cast<float>(RandomMax);
    const float ry = static_cast<float>(Random()) / static_cast<float>(RandomMax);
    Vec3 r(rx, ry, 0.0f);
    // Projection of the direction on r; a zero r gives no displacement.
    const float rr = r.Dot(r);
    // For direction (1, 0, 0) and r (1, 1, 0) the result is (0.5, 0.5, 0). A projection is never
    // longer than the unit direction, so the magnitude is the upper limit of a jolt.
    r = rr > 0.0f ? r * (ShakeDirection.Dot(r) / rr) : Vec3();
    const Vec3 offset = r * ShakeMagnitude;

    // The offset was computed first, so the first jolt uses the full magnitude. Whichever runs out
    // first ends the shake: magnitude 0.5 with decay 1 and duration 2 stops after 0.5.
    ShakeMagnitude -= ShakeDecay * dt;
    ShakeTimeLeft -= dt;
    if (ShakeMagnitude <= 0.0f || ShakeTimeLeft <= 0.0f)
        ShakeActive = false;

    if (Camera* camera = ViewCamera()) {
        camera->offset.x += offset.x;
        camera->offset.y += offset.y;
    }
}

void ScreenShake::ShowInEditor()
{
    EditorVars::PushGroup("InsertName");
    EditorVars::PopGroup();
}

Script* CreateCameraCenterer()
{
    return new CameraCenterer();
}

Script* CreateScreenShake()
{
    return new ScreenShake();
}

void AddCameraScripts(GameObject& cameraObject)
{
    ScriptBox* box = cameraObject.GetComponent<ScriptBox>();
    if (box == nullptr)
        box = cameraObject.AddComponent(new ScriptBox());
    box->AddScript(new CameraCenterer());
    box->AddScript(new ScreenShake());
}
