// Respawn points: "RespawnNodeManager" keeps four ghost-sphere nodes at the
// corners of a rectangle and puts each waiting object on a node nobody ran
// into since its last look, chosen at random; "CollisionCheckScript" on each
// node notes such contacts. Nodes and waiting objects are held by id, so one
// destroyed elsewhere is simply passed over. Neither script saves anything.
//
// API:
//   class RespawnNodeManager : Script (key "RespawnNodeManager")
//     RespawnNodeManager(Vec3 a, Vec3 b, float size)
//         nodes at a, b, (a.x, b.y, 0), (b.x, a.y, 0): ghost spheres of radius size
//     Update(dt)    free nodes shuffled; the most recently queued object first takes the
//                   next free node, once they run out the rest go to the origin; then
//                   every node's touched flag is cleared
//     void Queue(GameObject*)     an object waiting for a respawn point
//     ObjectRef nodes[4]; std::vector<ObjectRef> waiting (last in, first placed)
//   class CollisionCheckScript : Script (key "CollisionCheckScript")
//     OnCollision   sets touched
//   Script* CreateRespawnNodeManager()   all four nodes at the origin, size 0
#pragma once

#include <array>
#include <vector>

#include "core/Vec3.h"
#include "objects/ObjectRef.h"
#include "objects/Script.h"

class GameObject;

class CollisionCheckScript : public Script {
public:
    static constexpr const char* Key = "CollisionCheckScript";

    void OnCollision(VornPhysics::Contact& contact) override;
    const char* GetName() const override { return Key; }

    bool touched = false;
};

class RespawnNodeManager : public Script {
public:
    static constexpr const char* Key = "RespawnNodeManager";
    static constexpr int NodeCount = 4;

    RespawnNodeManager(const Vec3& a, const Vec3& b, float size);

    void Update(float dt) override;
    const char* GetName() const override { return Key; }

    void Queue(const GameObject* object);

    std::array<ObjectRef, NodeCount> nodes;
    std::vector<ObjectRef> waiting;
};

Script* CreateCollisionCheckScript();
Script* CreateRespawnNodeManager();
