// "follow": keeps its object on another one (at an offset) and removes its
// object once the followed one is gone. The stun stars ride on players with it.
//
// API:
//   class Follow : Script (key "follow")
//     explicit Follow(uint32_t followedId = NoFollowedObject, Vec3 offset = {})
//     Update(dt)             no object with the id: the owner dies; else owner := followed + offset
//     OnCollision(contact)   passed on to the followed object's boss health, when it has one
//   Script* CreateFollow()   follows nothing: its object goes at the first update
#pragma once

#include "core/Vec3.h"
#include "objects/Script.h"

#include <cstdint>

// Ids start at 1: no object ever has id 0.
constexpr uint32_t NoFollowedObject = 0;

class Follow : public Script {
public:
    static constexpr const char* Key = "follow";

    explicit Follow(uint32_t followedId = NoFollowedObject, const Vec3& offset = Vec3());

    void Update(float dt) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    bool firstUpdate = false;
    uint32_t followedId;
    Vec3 offset;
};

Script* CreateFollow();
