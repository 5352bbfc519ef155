// Keeping players in the arena: "VelocityCap" limits a body's speed and
// "PrisonScript" keeps its object on the floor plane and sends it back to a
// start point when it leaves the arena box.
//
// API:
//   constexpr float SpeedCap = 13.0f
//   class VelocityCap : Script (key "VelocityCap")
//     Update(dt)   a speed of 13 or more is scaled to 13, same direction
//   class PrisonScript : Script (key "PrisonScript")
//     PrisonScript(corner = (-16, 11, 1), size = (32, 22, 1))
//     Update(dt)   z put back to 0; outside the box (edges are inside): to the
//                  player's respawn point at rest
//     Serialize / Deserialize   corner, then size, as "Vec3" blocks
//   Vec3 PrisonRespawnPoint(const std::string& name)
//     Player1..Player4: (-2, 0, 0), (2, 0, 0), (-4, 0, 0), (4, 0, 0); anything else the origin
#pragma once

#include "core/Vec3.h"
#include "objects/Script.h"

#include <string>

constexpr float SpeedCap = 13.0f;

class VelocityCap : public Script {
public:
    static constexpr const char* Key = "VelocityCap";

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    // Set at the first update; nothing reads it.
    bool started = false;
};

class PrisonScript : public Script {
public:
    static constexpr const char* Key = "PrisonScript";

    explicit PrisonScript(const Vec3& corner = Vec3(-16.0f, 11.0f, 1.0f), const Vec3& size = Vec3(32.0f, 22.0f, 1.0f));

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    // Top-left corner of the arena box and its width and height (z plays no part).
    Vec3 corner;
    Vec3 size;
};

Vec3 PrisonRespawnPoint(const std::string& name);

Script* CreateVelocityCap();
Script* CreatePrisonScript();
