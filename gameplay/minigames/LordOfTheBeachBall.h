// "lotbb": a beach ball owned by the last player who hit it at speed; the
// ball shows the owner's colour and the owner is paid every game second.
// The last-placed player owns it first.
#pragma once

#include <cstdint>

#include "gameplay/match/Objective.h"
#include "objects/ObjectRef.h"

class LordOfTheBeachBall : public Objective {
public:
    static constexpr const char* Key = "lotbb";
    static constexpr const char* BallName = "theball";
    static constexpr int32_t NoOwner = -1337;

    LordOfTheBeachBall();

    void Start() override;
    void Update(float dt) override;
    void End() override;
    void OnCollision(VornPhysics::Contact& contact) override;
    const char* GetKey() const override { return Key; }

    // The owner becomes the index; players 1-4 also recolour the ball.
    void SetBallColour(int32_t index);

    ObjectRef ball;
    float lastAward;
    int32_t owner = NoOwner;
    bool coloured = false;
};

Objective* CreateLordOfTheBeachBall();
