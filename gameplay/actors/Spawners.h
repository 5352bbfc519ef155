// Stage actors that put new objects into a running level: "spawner" loads an
// archetype on a timer and launches it, "Spawner" rains breakable crates in
// from the edge of the arena, "sandlogic" puffs sand where a player hits fast.
#pragma once

#include "core/Vec3.h"
#include "objects/Script.h"

#include <string>

class SpawnsObjects : public Script {
public:
    static constexpr const char* Key = "spawner";

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    std::string archetypeName;
    Vec3 spawnVelocity;
    float spawnRate = 0.0f;             // half game seconds between spawns
    float timeBeforeFirstSpawn = 0.0f;  // half game seconds before the first
    float countdown = 0.0f;
    float yRange = 0.0f;
    bool initialised = false;

private:
    void Spawn();
};

class Spawner : public Script {
public:
    static constexpr const char* Key = "Spawner";
    static constexpr float Interval = 0.2f;

    void Update(float dt) override;
    const char* GetName() const override { return Key; }

    float timer = 0.0f;
};

class SandLogic : public Script {
public:
    static constexpr const char* Key = "sandlogic";
    static constexpr int SandHitSoundId = 38;
    static constexpr float PuffSeconds = 0.35f;

    void OnCollision(VornPhysics::Contact& contact) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }
};

Script* CreateSpawnsObjects();
Script* CreateSpawner();
Script* CreateSandLogic();
