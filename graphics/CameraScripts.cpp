// CameraCenterer and ScreenShake.
#include "graphics/CameraScripts.h"

#include "core/GameTime.h"
#include "core/Random.h"
#include "graphics/Camera.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

#include <cmath>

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

// A running sum of positions in double, so even the largest floats add up
// without overflowing.
struct PositionSum {
    double x = 0.0, y = 0.0, z = 0.0;
    int count = 0;

    void Add(const Vec3& p)
    {
        x += p.x;
        y += p.y;
        z += p.z;
        ++count;
    }
    Vec3 Mean() const
    {
        if (count == 0)
            return Vec3();
        const double n = count;
        return Vec3(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
    }
};

bool IsFinite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The centring step: the mean of both groups, a third of it, no longer than
// MaxCentring. Worked in double so positions near the float limit stay finite.
Vec3 CentringTarget(const PositionSum& players, const PositionSum& others)
{
    const Vec3 a = players.Mean(), b = others.Mean();
    double x = (double(a.x) + b.x) * OneThird, y = (double(a.y) + b.y) * OneThird, z = (double(a.z) + b.z) * OneThird;
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length >= MaxCentring) {
        const double scale = MaxCentring / length;
        x *= scale;
        y *= scale;
        z *= scale;
    }
    return Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

Camera* ViewCamera()
{
    GameObject* cameraObject = GetObjectManager().GetCameraObject();
    return cameraObject != nullptr ? cameraObject->GetComponent<Camera>() : nullptr;
}

}  // namespace

void CameraCenterer::Update(float dt)
{
    (void)dt;
    PositionSum players, others;
    for (const GameObject* object : GetObjectManager().GetObjects()) {
        const Vec3& position = object->GetComponent<Transform>()->position;
        // An object flung to nan or infinity by a broken level must not take
        // the view with it.
        if (position == Vec3() || !IsFinite(position))
            continue;
        (LooksLikePlayer(object->name) ? players : others).Add(position);
    }
    const Vec3 target = CentringTarget(players, others);
    const Vec3 eased = smoothedOffset * 9.0f + target;
    smoothedOffset = Vec3(eased.x / 10.0f, eased.y / 10.0f, eased.z / 10.0f);
    if (owner != nullptr)
        if (Camera* camera = owner->GetComponent<Camera>())
            camera->offset += smoothedOffset;
}

namespace {

// The one shake of the program: idle, or jolting along a direction.
struct ShakeState {
    bool active = false;
    Vec3 direction;
    float magnitude = 0.0f;
    float decay = 0.0f;
    float timeLeft = 0.0f;
};

ShakeState& Shake()
{
    static ShakeState state;
    return state;
}

}  // namespace

bool ScreenShake::IsActive()
{
    return Shake().active;
}

Vec3 ScreenShake::Direction()
{
    return Shake().direction;
}

float ScreenShake::Magnitude()
{
    return Shake().magnitude;
}

float ScreenShake::Decay()
{
    return Shake().decay;
}

float ScreenShake::TimeLeft()
{
    return Shake().timeLeft;
}

void ScreenShake::Start(Vec3 direction, float magnitude, float decay, float duration)
{
    ShakeState& shake = Shake();
    shake.direction = direction;
    shake.magnitude = magnitude;
    shake.decay = decay;
    shake.timeLeft = duration;
    shake.active = true;
    const float length = direction.Length();
    if (length > 0.0f)
        shake.direction = Vec3(direction.x / length, direction.y / length, direction.z / length);
}

void ScreenShake::ResetShake()
{
    Shake() = ShakeState();
}

void ScreenShake::Update(float dt)
{
    ShakeState& shake = Shake();
    if (!shake.active || dt == 0.0f || IsPaused())
        return;
    const float rx = static_cast<float>(Random()) / static_cast<float>(RandomMax);
    const float ry = static_cast<float>(Random()) / static_cast<float>(RandomMax);
    Vec3 r(rx, ry, 0.0f);
    // Projection of the direction on r; a zero r gives no displacement.
    const float rr = r.Dot(r);
    r = rr > 0.0f ? r * (shake.direction.Dot(r) / rr) : Vec3();
    const Vec3 offset = r * shake.magnitude;

    shake.magnitude -= shake.decay * dt;
    shake.timeLeft -= dt;
    if (shake.magnitude <= 0.0f || shake.timeLeft <= 0.0f)
        shake.active = false;

    if (Camera* camera = ViewCamera()) {
        camera->offset.x += offset.x;
        camera->offset.y += offset.y;
    }
}

void ScreenShake::DescribeFields(FieldList& fields)
{
    fields.Group("InsertName");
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
