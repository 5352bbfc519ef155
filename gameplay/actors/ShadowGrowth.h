// A shadow that grows on the floor under a falling object: each update its
// picture grows by ScaleFactor on x and y and gets a little darker, until both
// sizes are past 1. A negative factor grows the picture mirrored, without end.
//
// API:
//   class ShadowGrowth : Script (key "ShadowGrowth")
//     float ScaleFactor = 1/15
//     Initialize()     size (0, 0, 0), colour clamped to 0..1, alpha 0.5
//     Update(dt)       one growth step (dt unused)
//     Serialize / Deserialize    one float "ScaleFactor"
//   Script* CreateShadowGrowth()
#pragma once

#include "objects/Script.h"

class ShadowGrowth : public Script {
public:
    static constexpr const char* Key = "ShadowGrowth";

    void Initialize() override;
    void Update(float dt) override;
    void Serialize(Writer& writer) override;
    void Deserialize(Reader& reader) override;
    const char* GetName() const override { return Key; }

    float ScaleFactor = 1.0f / 15.0f;
};

Script* CreateShadowGrowth();
