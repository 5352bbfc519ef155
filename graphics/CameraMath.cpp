// Perspective, look-at and unprojection for the camera.
#include "graphics/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

// Builds the camera's matrices through glm, with the field of view converted from degrees, and
// inverts them to turn a window pixel into a world point. CameraPerspective does not check its
// input, so callers are expected to ask IsValidPerspective first.
glm::mat4 CameraPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane)
{
    return glm::perspective(fovDegrees * DegreesToRadians, aspect, nearPlane, farPlane);
}

glm::mat4 CameraLookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up)
{
    return glm::lookAt(eye, target, up);
}

bool IsValidPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane)
{
    const float halfFov = fovDegrees * DegreesToRadians * 0.5f;
    // The perspective formula divides by the aspect, by the tangent of half the angle and by the
    // distance between the planes, so none of these may be zero.
    return std::isfinite(aspect) && aspect > 0.0f && std::isfinite(nearPlane) && std::isfinite(farPlane) &&
           nearPlane != farPlane && std::isfinite(halfFov) && std::tan(halfFov) != 0.0f;
}

glm::vec3 ScreenToWorldPoint(const glm::mat4& projection, const glm::mat4& view, float mouseX, float mouseY,
                             float windowWidth, float windowHeight, float z)
{
    // Mouse y grows downwards and clip y upwards. The flip between projection and view absorbs
    // this, so ny below needs no sign change.
    const glm::mat4 flipY = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f));
    const glm::mat4 inverse = glm::inverse(projection * flipY * view);

    // Maps 0..width to -1..1: pixel 200 of 800 gives -0.5.
    const float nx = windowWidth > 0.0f ? 2.0f * mouseX / windowWidth - 1.0f : 0.0f;
    const float ny = windowHeight > 0.0f ? 2.0f * mouseY / windowHeight - 1.0f : 0.0f;

    // Two points on the pixel's ray fix the line. Depth 1 lies on the far plane; the other depth
    // only has to differ from it.
    glm::vec4 a = inverse * glm::vec4(nx, ny, 1.0f, 1.0f);
    glm::vec4 b = inverse * glm::vec4(nx, ny, -3.0f, 1.0f);
    // Dividing by w undoes the perspective; without it the points would not be world positions.
    a /= a.w;
    b /= b.w;

    const glm::vec3 near(a);
    const glm::vec3 direction = glm::vec3(b) - near;
    if (direction.z == 0.0f || !std::isfinite(direction.z))
        return glm::vec3(near.x, near.y, z);
    const float t = (z - near.z) / direction.z;
    glm::vec3 point = near + direction * t;
    // Removes the rounding error of the step above, so the result lies exactly on the requested
    // plane.
    point.z = z;
    return point;
}
