// Follow: riding on another object.
#include "gameplay/actors/Follow.h"

#include "objects/EditorVars.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"

namespace {

RiderHitHandler riderHitHandler = nullptr;

}  // namespace

void SetRiderHitHandler(RiderHitHandler handler)
{
    riderHitHandler = handler;
}

Follow::Follow(uint32_t followedId_, const Vec3& offset_) : followedId(followedId_), offset(offset_)
{}

void Follow::Update(float dt)
{
    (void)dt;
    firstUpdate = true;
    if (owner == nullptr)
        return;
    const GameObject* followed = GetObjectManager().GetObject(followedId);
    if (followed == nullptr) {
        owner->alive = false;
        return;
    }
    owner->GetComponent<Transform>()->position = followed->GetComponent<Transform>()->position + offset;
}

void Follow::OnCollision(VornPhysics::Contact& contact)
{
    if (owner == nullptr || !owner->alive)
        return;
    const GameObject* followed = GetObjectManager().GetObject(followedId);
    if (followed == nullptr || riderHitHandler == nullptr)
        return;
    riderHitHandler(*followed, contact);
}

void Follow::ShowInEditor()
{
    EditorVars::PushGroup("follow");
    EditorVars::AddUIntVar("ID to follow", &followedId);
    EditorVars::PopGroup();
}

Script* CreateFollow()
{
    return new Follow();
}
