// Follow: riding on another object.
#include "gameplay/actors/Follow.h"

#include "gameplay/actors/WhaleParts.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"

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
    if (followed == nullptr)
        return;
    if (auto* health = static_cast<BossHealth*>(followed->GetScript(BossHealth::Key)))
        health->TakeHit(contact);
}

void Follow::DescribeFields(FieldList& fields)
{
    fields.Group("follow");
    fields.Unsigned("ID to follow", &followedId).EditorOnly();
}

Script* CreateFollow()
{
    return new Follow();
}
