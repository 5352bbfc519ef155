// Transform: pose, cached matrix and drawing scale of an object.
#include "objects/Transform.h"

#include <cmath>

#include "core/Serializer.h"
#include "objects/FieldList.h"

// Keeps an object's pose in position and orientation and derives a cached matrix from them. A
// change to either reaches the matrix at the next Update, so GetModelMatrix gives the earlier pose
// until then, while a new graphicsScale shows at once.
Transform::Transform() : Component(ComponentType::Transform)
{}

Transform::Transform(const Vec3& position_, const Vec3& graphicsScale_, float angle)
    : Component(ComponentType::Transform),
      position(position_),
      graphicsScale(graphicsScale_)
{
    if (angle != 0.0f) {
        const float half = angle * 0.5f;
        // Quaternions take half the angle, w first: a quarter turn about z gives roughly (0.707,
        // 0, 0, 0.707).
        orientation = Quaternion(std::cos(half), 0.0f, 0.0f, std::sin(half));
        matrix.rotation = orientation.ToMatrix();
    }
}

void Transform::Update(float dt)
{
    (void)dt;
    matrix.rotation = orientation.ToMatrix();
    matrix.translation = position;
}

void Transform::DescribeFields(FieldList& fields)
{
    fields.Group("Transform");
    fields.Vec3Block("position", &position);
    fields.QuaternionBlock("orientation", &orientation);
    fields.Matrix34Block("matrix", &matrix);
    fields.Vec3Block("graphicsScale", &graphicsScale);
}

void Transform::GetModelMatrix(float out[16]) const
{
    const float* r = matrix.rotation.m;
    const float scale[3] = {graphicsScale.x, graphicsScale.y, graphicsScale.z};
    const float translation[3] = {matrix.translation.x, matrix.translation.y, matrix.translation.z};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Scaling by column stretches the object along its own axes before it turns. Scaling
            // by row would stretch it along the world's axes and skew a turned sprite.
            out[4 * row + column] = r[3 * row + column] * scale[column];
        }
        out[4 * row + 3] = translation[row];
    }
    out[12] = 0.0f;
    out[13] = 0.0f;
    out[14] = 0.0f;
    out[15] = 1.0f;
}

void WriteXYZ(Writer& writer, float x, float y, float z)
{
    writer.WriteFloat("x", x);
    writer.WriteFloat("y", y);
    writer.WriteFloat("z", z);
}
