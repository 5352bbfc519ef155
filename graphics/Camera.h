// The camera component: the view and projection every draw uses, and the
// mouse mapped onto a world plane. The one in use sits on the
// ObjectManager's camera object.
#pragma once

#include "core/Vec3.h"
#include "objects/Component.h"

#include <glm/glm.hpp>

class Camera : public Component {
public:
    static constexpr ComponentType Type = ComponentType::Camera;

    Camera();

    // Eye at the owner's position plus this frame's offset, looking down -z;
    // the offset is used up. The time step is ignored.
    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    // The fields, then the view and projection built from them.
    void Deserialize(Reader& reader) override;

    float GetFov() const { return fov; }
    float GetNear() const { return nearPlane; }
    float GetFar() const { return farPlane; }
    // Stores the values and rebuilds the projection. Values that make no
    // perspective (zero aspect, equal planes) are ignored: the last good
    // projection stays.
    void SetProjection(const float& fovDegrees, const float& aspectRatio, const float& nearDistance,
                       const float& farDistance);
    // The world point under the mouse on the plane at z, over the whole window.
    Vec3 ScreenToWorld(float z) const;

    Vec3 eye{0.0f, 0.0f, 19.0f};
    Vec3 target{0.0f, 0.0f, 1.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    // Displacement for this frame only; scripts add to it.
    Vec3 offset{0.0f, 0.0f, 0.0f};
    float fov = 60.0f;
    float aspect = 1.7777778f;
    float nearPlane = 1.0f;
    float farPlane = 60.0f;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};

private:
    void RebuildView();
    void RebuildProjection();
};
