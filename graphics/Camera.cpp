// Camera component: look-at view, perspective projection, mouse unprojection.
#include "graphics/Camera.h"

#include "core/Mouse.h"
#include "core/Serializer.h"
#include "graphics/CameraMath.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace {

// Builds the view and projection matrices used for drawing and maps the mouse back into the world
// through the same pair. The public fields are the source and the matrices are derived from them,
// so a change to a field shows only after the matching rebuild. Update moves the eye and target
// with the owner and rebuilds the view; SetProjection and Deserialize rebuild the projection.
glm::vec3 ToGlm(const Vec3& v)
{
    return glm::vec3(v.x, v.y, v.z);
}

}  // namespace

Camera::Camera() : Component(ComponentType::Camera)
{
    RebuildView();
    RebuildProjection();
}

void Camera::RebuildView()
{
    view = CameraLookAt(ToGlm(eye), ToGlm(target), ToGlm(up));
}

void Camera::RebuildProjection()
{
    // Values that fail the check leave the previous matrix standing, which is the identity if none
    // was ever built.
    if (IsValidPerspective(fov, aspect, nearPlane, farPlane))
        projection = CameraPerspective(fov, aspect, nearPlane, farPlane);
}

void Camera::Update(float dt)
{
    (void)dt;
    const Transform* transform = owner != nullptr ? owner->GetComponent<Transform>() : nullptr;
    if (transform == nullptr) {
        // Cleared here too, or displacements added by scripts would pile up while there is no
        // Transform and come out as one jump later.
        offset = Vec3(0.0f, 0.0f, 0.0f);
        return;
    }
    const Vec3 position = transform->position;
    eye = position + offset;
    // Eye and target get the same offset, so the view slides without turning: position (2, 3, 19)
    // with offset (0.1, 0, 0) gives eye (2.1, 3, 19) and target (2.1, 3, 18).
    target = Vec3(position.x, position.y, position.z - 1.0f) + offset;
    up = Vec3(0.0f, 1.0f, 0.0f);
    offset = Vec3(0.0f, 0.0f, 0.0f);
    RebuildView();
}

void Camera::SetProjection(const float& fovDegrees, const float& aspectRatio, const float& nearDistance,
                           const float& farDistance)
{
    // Checked before anything is stored, so a refused call leaves the fields and the matrix in
    // agreement.
    if (!IsValidPerspective(fovDegrees, aspectRatio, nearDistance, farDistance))
        return;
    fov = fovDegrees;
    aspect = aspectRatio;
    nearPlane = nearDistance;
    farPlane = farDistance;
    RebuildProjection();
}

Vec3 Camera::ScreenToWorld(float z) const
{
    const glm::vec3 point = ScreenToWorldPoint(
        projection, view, static_cast<float>(MouseState().mouseX), static_cast<float>(MouseState().mouseY),
        static_cast<float>(MouseState().windowWidth), static_cast<float>(MouseState().windowHeight), z);
    return Vec3(point.x, point.y, point.z);
}

void Camera::DescribeFields(FieldList& fields)
{
    fields.Vec3Block("eye", &eye).SavedOnly();
    fields.Vec3Block("target", &target).SavedOnly();
    fields.Vec3Block("up", &up).SavedOnly();
    fields.Float("fov", &fov).SavedOnly();
    fields.Float("Aspect Ratio", &aspect).SavedOnly();
    fields.Float("NearPlane", &nearPlane).SavedOnly();
    fields.Float("FarPlane", &farPlane).SavedOnly();
}

void Camera::Deserialize(Reader& reader)
{
    Component::Deserialize(reader);
    // The matrices are not among the described fields, so they must be rebuilt once the fields are
    // read.
    RebuildView();
    RebuildProjection();
}
