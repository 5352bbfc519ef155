// "follow": keeps its object on another one (at an offset) and removes its
// object once the followed one is gone. The stun stars ride on players with it.
//
// API:
//   class Follow : Script (key "follow")
//     explicit Follow(const GameObject* followed = nullptr, Vec3 offset = {})
//     Update(dt)             the followed object gone: the owner dies; else owner := followed + offset
//     OnCollision(contact)   passed on to the rider-hit handler with the followed object
//   Script* CreateFollow()   follows nothing: its object goes at the first update
//   void SetRiderHitHandler(RiderHitHandler)   what a hit on a rider does to the object it
//                          rides on (the whale's health takes it); null: nothing
#pragma once

#include "core/Vec3.h"
#include "objects/ObjectRef.h"
#include "objects/Script.h"

class GameObject;

using RiderHitHandler = void (*)(const GameObject& followed, VornPhysics::Contact& contact);
void SetRiderHitHandler(RiderHitHandler handler);

class Follow : public Script {
public:
    static constexpr const char* Key = "follow";

    explicit Follow(const GameObject* followed = nullptr, const Vec3& offset = Vec3());

    void Update(float dt) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    bool firstUpdate = false;
    ObjectRef followed;
    Vec3 offset;
};

Script* CreateFollow();
