// "onewayintostage": for pieces that swim in from outside the arena. Until
// the piece is well inside the stage its collider is in group 0, which is
// not tested against the group-0 walls, and its body cannot be pushed; once
// inside it is in group 1 and movable again, for good.
#pragma once

#include "objects/Script.h"

class OneWayIntoStage : public Script {
public:
    static constexpr const char* Key = "onewayintostage";
    // The stage's inner half sizes: the walls' inner faces.
    static constexpr float StageHalfWidth = 15.0f;
    static constexpr float StageHalfHeight = 10.0f;

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    // One fixed placeholder line, written true and read past whatever it
    // holds: no field stands behind it, so it is not described.
    void Serialize(Writer& writer) override;
    void Deserialize(Reader& reader) override;
    const char* GetName() const override { return Key; }

    float editorValue = 5.0f;  // shown as "Butts"; nothing reads it
    bool firstUpdate = true;
    float savedMass = 0.0f;  // 0 for an immovable body
};

Script* CreateOneWayIntoStage();
