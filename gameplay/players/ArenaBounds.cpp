// VelocityCap and PrisonScript.
#include "gameplay/players/ArenaBounds.h"

#include "core/PlayerCount.h"
#include "gameplay/players/PlayerIdentity.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"

namespace {

// Respawn x by player index.
constexpr float RespawnX[4] = {-2.0f, 2.0f, -4.0f, 4.0f};

}  // namespace

void VelocityCap::Update(float dt)
{
    (void)dt;
    started = true;
    auto* body = owner != nullptr ? owner->GetComponent<VornPhysics::RigidBody>() : nullptr;
    if (body == nullptr)
        return;
    // A velocity of (12, 16) has length 20, so it is scaled by 13 / 20 to (7.8, 10.4). The
    // division cannot meet zero, since it is reached at 13 or more.
    const float speed = body->velocity.Length();
    if (speed >= SpeedCap)
        body->velocity = body->velocity * (SpeedCap / speed);
}

void VelocityCap::DescribeFields(FieldList& fields)
{
    fields.Group("VelocityCap");
}

Vec3 PrisonRespawnPoint(const std::string& name)
{
    // Only Player1..Player4 have a point; anything else ("P5" too) goes to the origin.
    const int32_t index = PlayerIndexFromName(name);
    // Keeps the index within the four entries of RespawnX.
    if (!IsPlayerIndex(index))
        return Vec3();
    return Vec3(RespawnX[index], 0.0f, 0.0f);
}

PrisonScript::PrisonScript(const Vec3& corner_, const Vec3& size_) : corner(corner_), size(size_)
{}

void PrisonScript::Update(float dt)
{
    (void)dt;
    if (owner == nullptr)
        return;
    Transform* transform = owner->GetComponent<Transform>();
    // A reference, so the writes below change the transform itself.
    Vec3& position = transform->position;
    if (position.z != 0.0f)
        position.z = 0.0f;
    // The corner is the top left, so y runs down from it: the default box covers x from -16 to 16
    // and y from -11 to 11. An x of exactly 16 stays inside.
    const bool outside = position.x < corner.x || position.x > corner.x + size.x || position.y > corner.y ||
                         position.y < corner.y - size.y;
    if (!outside)
        return;
    position = PrisonRespawnPoint(owner->name);
    // Without this the player would fly on from the respawn point at the speed that took it out.
    if (auto* body = owner->GetComponent<VornPhysics::RigidBody>())
        body->velocity = Vec3();
}

// Values read from a file replace the box given to the constructor.
void PrisonScript::DescribeFields(FieldList& fields)
{
    fields.Vec3Block("corner", &corner).SavedOnly();
    fields.Vec3Block("size", &size).SavedOnly();
}

Script* CreateVelocityCap()
{
    return new VelocityCap();
}

Script* CreatePrisonScript()
{
    return new PrisonScript();
}
