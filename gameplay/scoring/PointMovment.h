// A point bubble's flight: out from its circle, a pause, then pulled by its
// player's score puller to the score text; when the bubble is destroyed,
// whatever ends it, it pays its points once with "sentPoints".
//
// API:
//   class PointMovment : Script (key "pointmovment")
//     PointMovment()            stateStart = the game clock now
//     ~PointMovment()           plays sound 24, sends {points, player} to the receiver if it exists
//     Update(dt)                resolves the target once, dies within reach of it, steers by state
//   Script* CreatePointMovment()
// A player index outside 0..3 finds no target and pays nothing; without a
// body the bubble still resolves its target and arrives only if it is put there.
#pragma once

#include "objects/ObjectRef.h"
#include "objects/Script.h"

#include <cstdint>

constexpr float StraightToTarget = -1337.0f;
constexpr int PointBubbleSoundId = 24;

class PointMovment : public Script {
public:
    static constexpr const char* Key = "pointmovment";

    PointMovment();
    ~PointMovment() override;

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    ObjectRef target;
    int32_t points = 0;
    int32_t player = 0;
    float stateStart;
    float stateDuration = 0.2f;
    float launchAngle = StraightToTarget;
    int32_t state = 0;
    bool targetResolved = false;
    ObjectRef receiver;
};

Script* CreatePointMovment();
