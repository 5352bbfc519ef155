// A script that gives its object a lifetime in game seconds: when the time is
// up it marks the object dead, or breaks it instead when it has GivePoints.
//
// API:
//   class DeathTimer : Script (key "DeathTimer")
//     explicit DeathTimer(float endTime)     timer starts at 0
//     float timer; float endTime;
//     Update(dt)                             timer += dt; at timer >= endTime end or break the owner
//     Serialize / Deserialize                one float "Time" (the end time)
//   Script* CreateDeathTimer()               end time 3.0 (the registry's creator)
#pragma once

#include "objects/Script.h"

class DeathTimer : public Script {
public:
    explicit DeathTimer(float endTime);

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    static constexpr const char* Key = "DeathTimer";
    const char* GetName() const override { return Key; }

    float timer = 0.0f;
    float endTime;
};

Script* CreateDeathTimer();
