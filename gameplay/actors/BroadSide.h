// A ship's broadside: every few game seconds a volley of three cannonballs
// leaves one side of the ship, the shots a random moment apart and spread
// along its length; the next volley leaves the other side. The side is one
// flag shared by every ship for the whole run.
//
// API:
//   class BroadSide : Script (key "broadside")
//     float fireInterval 3; float lastVolley (clock - 3 at creation); float delayScale 1;
//     float delay; int32_t shotIndex; int32_t shotsPerVolley 3; int32_t shotsFired
//     Update(dt)                       driven by the game clock
//     FireCannonball(k, spacing 3, speed 1, sideDistance 1.5)
//                                      the last object of "cannonball" at p + side d + k spacing e
//     DescribeFields                   one float "fireInterval"
//   bool BroadSideFlipped()             set: shots leave 180 degrees from the ship's facing
//   void ResetBroadSide()               back to the first side (flipped), for tests
//   float AngleAboutZ(const Quaternion&)   the turn about z of an orientation
//   Script* CreateBroadSide()
#pragma once

#include <cstdint>

#include "core/Quaternion.h"
#include "objects/Script.h"

class BroadSide : public Script {
public:
    static constexpr const char* Key = "broadside";

    BroadSide();

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    void FireCannonball(int32_t shotIndex, float spacing = 3.0f, float speed = 1.0f, float sideDistance = 1.5f);

    float fireInterval = 3.0f;
    float lastVolley;
    float delayScale = 1.0f;
    float delay = 0.0f;
    int32_t shotIndex = 0;
    int32_t shotsPerVolley = 3;
    int32_t shotsFired = 0;
};

bool BroadSideFlipped();
void ResetBroadSide();

float AngleAboutZ(const Quaternion& q);

Script* CreateBroadSide();
