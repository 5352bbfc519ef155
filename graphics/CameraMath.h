// The camera's matrices and the mouse-to-world mapping as plain functions of
// their inputs (column-major glm matrices, right-handed, looking along -z).
#pragma once

#include <glm/glm.hpp>

constexpr float DegreesToRadians = 0.0174533f;

// Standard OpenGL perspective; fov is the vertical field of view in degrees.
glm::mat4 CameraPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
glm::mat4 CameraLookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up);
// Whether the four values give a usable perspective.
bool IsValidPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane);

// The world point on the plane at z seen under the window pixel (mouseX,
// mouseY), origin top left, y down, over the whole window. A zero-size window
// counts as its centre; a ray parallel to the plane gives its near point.
glm::vec3 ScreenToWorldPoint(const glm::mat4& projection, const glm::mat4& view, float mouseX, float mouseY,
                             float windowWidth, float windowHeight, float z);
