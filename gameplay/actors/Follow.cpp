// Follow: riding on another object.
#include "gameplay/actors/Follow.h"

#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace {

RiderHitHandler riderHitHandler = nullptr;

}  // namespace

void SetRiderHitHandler(RiderHitHandler handler)
{
    // One handler serves every Follow script, and a later call replaces the earlier one.
    riderHitHandler = handler;
}

Follow::Follow(const GameObject* followed_, const Vec3& offset_) : followed(followed_), offset(offset_)
{}

void Follow::Update(float dt)
{
    (void)dt;
    firstUpdate = true;
    if (owner == nullptr)
        return;
    const GameObject* leader = followed.Get();
    // A lost leader takes its rider with it; the position is then left as it was.
    if (leader == nullptr) {
        owner->alive = false;
        return;
    }
    // The position is set outright, not moved towards, so whatever else shifted the owner since
    // the last update is discarded. Its orientation is left alone.
    owner->GetComponent<Transform>()->position = leader->GetComponent<Transform>()->position + offset;
}

void Follow::OnCollision(VornPhysics::Contact& contact)
{
    // A rider already marked dead passes no more hits on to its leader.
    if (owner == nullptr || !owner->alive)
        return;
    const GameObject* leader = followed.Get();
    if (leader == nullptr || riderHitHandler == nullptr)
        return;
    riderHitHandler(*leader, contact);
}

void Follow::DescribeFields(FieldList& fields)
{
    fields.Group("follow");
    fields.Unsigned("ID to follow", followed.EditableId()).EditorOnly();
}

Script* CreateFollow()
{
    return new Follow();
}
