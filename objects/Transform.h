// Where an object is, how it is turned and how large its sprite is drawn.
// Every object has one. The position's z is the drawing depth.
//
// API:
//   class Transform : Component (kind Transform)
//     Vec3 position; Quaternion orientation; Matrix34 matrix; Vec3 graphicsScale;
//     Transform()                                    origin, scale (1, 1, 1), not turned
//     Transform(const Vec3& position, const Vec3& graphicsScale, float angle)
//                                                    angle: radians about z (callers pass 0)
//     void Update(float dt)                          rebuilds matrix from orientation and position
//     void DescribeFields(FieldList&)                block "Transform": position, orientation,
//                                                    matrix, graphicsScale; the bar shows position
//                                                    and graphicsScale
//     void GetModelMatrix(float out[16]) const       rotation x scale, translation, row by row
//     Vec3* GetPosition(); void SetPosition(Vec3); void SetGraphicsScale(Vec3)
//   void WriteXYZ(Writer&, float x, float y, float z)   value lines "x", "y", "z", no block
#pragma once

#include "core/Matrix34.h"
#include "core/Quaternion.h"
#include "core/Vec3.h"
#include "objects/Component.h"

class Transform : public Component {
public:
    static constexpr ComponentType Type = ComponentType::Transform;

    Transform();
    Transform(const Vec3& position, const Vec3& graphicsScale, float angle);

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;

    // M = R x S; out holds M's rows each followed by a translation component,
    // then 0, 0, 0, 1.
    void GetModelMatrix(float out[16]) const;

    Vec3* GetPosition() { return &position; }
    void SetPosition(Vec3 value) { position = value; }
    void SetGraphicsScale(Vec3 value) { graphicsScale = value; }

    Vec3 position;
    Quaternion orientation;
    Matrix34 matrix;
    Vec3 graphicsScale{1.0f, 1.0f, 1.0f};
};

void WriteXYZ(Writer& writer, float x, float y, float z);
