// "CannonFall": cannonballs drop onto the arena from above at random places,
// each with a shadow on the floor that grows while the ball comes down. A
// ball and its shadow go when the ball reaches the floor. The objective pays
// nothing; what a ball does to a player comes from the "cannonball" file.
//
// API:
//   class CannonFall : Objective (key "CannonFall", 10 s)
//     float Rate 0.5, RateVariation 0.01, Speed 1.5, speedVariation 0.25, accumulator
//     std::vector<Drop> drops        balls in flight with their shadows, by id, in spawn order
//     Update(dt)                     accumulates the rate, spawns at most one ball, lands balls
//     SpawnCannonball()              "shadow" at (x, y, 0) growing, "cannonball" at (x, y, 20)
//     End()                          every ball and shadow of the list dead, then the base End
//     Serialize / Deserialize        "Objective", then the four floats in the order above
//   float CannonFallSpread(float width)   uniform in [-width/2, width/2]; 0 without a draw for 0
//   float ShadowScaleFactor(float v)      4 / (20 / v) / 60; 0 for a speed of 0
#pragma once

#include <vector>

#include "gameplay/match/Objective.h"
#include "objects/ObjectRef.h"

class CannonFall : public Objective {
public:
    static constexpr const char* Key = "CannonFall";
    static constexpr float DropHeight = 20.0f;

    struct Drop {
        ObjectRef ball;
        ObjectRef shadow;
    };

    CannonFall();

    void Update(float dt) override;
    void End() override;
    const char* GetKey() const override { return Key; }
    void DescribeFields(FieldList& fields) override;

    void SpawnCannonball();

    std::vector<Drop> drops;
    float Rate = 0.5f;
    float RateVariation = 0.01f;
    float Speed = 1.5f;
    float speedVariation = 0.25f;
    float accumulator = 0.0f;

private:
    // Lands, turns back or forgets one drop; true when it leaves the list.
    bool UpdateDrop(const Drop& drop) const;
};

float CannonFallSpread(float width);
float ShadowScaleFactor(float fallVelocity);

Objective* CreateCannonFall();
