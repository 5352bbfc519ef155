// The whale boss: the section that brings the whale in, the operation that
// builds the whale (with its four barnacle riders) and a script that builds
// one from a level file.
//
// API:
//   void MakeWhaleAssemblage(void* ignored)
//       every non-Core object worth points goes; a new immovable "whale" (two-box hull,
//       "rightythewhale.png", scripts "PiratePathing", "fountain", "bosshealth") at the
//       origin, and four "barnacle" riders on its seats, two hits each
//   constexpr WhaleSeats[4]     the riders' offsets from the whale's centre
//   class WhaleBoss : Objective (key "WhaleBoss")
//     Start()   builds the whale, then the base Start; End is the base one (the whale stays)
//     OnCollision   a player touching a "ringstatic" ends that ring
//   class MakeAWhale : Script (key "makeawhale")
//     Update   the first update builds a whale and ends the script's own object
#pragma once

#include "core/Vec3.h"
#include "gameplay/match/Objective.h"
#include "objects/Script.h"

constexpr const char* WhaleName = "whale";
constexpr const char* WhalePicture = "rightythewhale.png";
constexpr const char* BarnacleFile = "barnacle";
// On the picture's barnacle patches, whichever way the whale swims.
const Vec3 WhaleSeats[4] = {{-1.2f, 0.6f, 0.01f}, {1.2f, 0.6f, 0.01f}, {-1.2f, -0.6f, 0.01f}, {1.2f, -0.6f, 0.01f}};

void MakeWhaleAssemblage(void* ignored);

class WhaleBoss : public Objective {
public:
    static constexpr const char* Key = "WhaleBoss";

    WhaleBoss();

    void Start() override;
    void Update(float dt) override { (void)dt; }
    void OnCollision(VornPhysics::Contact& contact) override;
    const char* GetKey() const override { return Key; }
};

Objective* CreateWhaleBoss();

class MakeAWhale : public Script {
public:
    static constexpr const char* Key = "makeawhale";

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    bool built = false;
};

Script* CreateMakeAWhale();
