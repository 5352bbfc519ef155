// "vortex": a growing whirlpool that pulls whatever overlaps it toward its
// centre. In exit mode it shrinks the players near its centre out of the
// stage and swallows scoring pieces, and ends once all four are gone; in
// entry mode it brings the players in tiny and grows them to full size.
#pragma once

#include <array>
#include <cstdint>

#include "core/PlayerCount.h"
#include "objects/Script.h"

class Vortex : public Script {
public:
    static constexpr const char* Key = "vortex";

    void Update(float dt) override;
    void OnTrigger(TriggerPair& pair) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    float pullingConstant = 0.001f;
    float pointDistance = 1.0f;
    int32_t pointsGiven = 10;  // saved and shown; nothing reads it
    bool exitsStage = true;
    std::array<bool, MaxPlayers> exited{};

private:
    void MarkExited(int32_t player);
};

Script* CreateVortex();
