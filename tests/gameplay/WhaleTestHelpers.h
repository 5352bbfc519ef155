// Set-up for the whale tests: the arena fixture (a scratch copy of the data
// as the working folder) with the whale's shared pass state and the spouts
// reset, and a "cannonball" in the folder for the spout to load.
#pragma once

#include "tests/gameplay/ArenaTestHelpers.h"

#include "gameplay/minigames/whale/PiratePathing.h"
#include "gameplay/minigames/whale/WhaleBoss.h"
#include "gameplay/minigames/whale/WhaleParts.h"
#include "objects/LevelFile.h"
#include "physics/Collider.h"
#include "physics/Contact.h"

#include <filesystem>

class WhaleTest : public ArenaTest {
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        SharedWhalePasses() = WhalePassState{};
        ResetFountains();
        if (!std::filesystem::exists("cannonball"))
            WriteCannonball();
    }
    void TearDown() override
    {
        ArenaTest::TearDown();
        SharedWhalePasses() = WhalePassState{};
        ResetFountains();
    }

    // A plain ball file, for a data folder that has none.
    static void WriteCannonball()
    {
        ClearObjectList();
        GameObject* ball = MakeObject("cannonball");
        PhysicsDef def;
        def.scale = Vec3(0.6f, 0.6f, 0.0f);
        AttachPhysics(ball, def);
        SaveLevel("cannonball");
        ClearObjectList();
        TextFileCache::Clear();
    }

    static GameObject* Whale() { return Named(WhaleName); }
    static PiratePathing* PathingOf(const GameObject* whale) { return whale->GetScript<PiratePathing>(); }
    static Fountain* FountainOf(const GameObject* whale) { return whale->GetScript<Fountain>(); }
    static BossHealth* HealthOf(const GameObject* whale) { return whale->GetScript<BossHealth>(); }
    static BarnacleLogic* LogicOf(const GameObject* barnacle) { return barnacle->GetScript<BarnacleLogic>(); }

    // A contact as the object hit receives it: its own body first, the hitter second.
    static VornPhysics::Contact Hit(GameObject* hit, GameObject* hitter, float hitterSpeed)
    {
        hitter->GetComponent<VornPhysics::RigidBody>()->velocity = Vec3(hitterSpeed, 0.0f, 0.0f);
        VornPhysics::Contact contact;
        contact.bodyA = hit->GetComponent<VornPhysics::RigidBody>();
        contact.bodyB = hitter->GetComponent<VornPhysics::RigidBody>();
        return contact;
    }
};
