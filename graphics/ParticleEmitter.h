// Particle emitters: scripts that own a fixed-capacity pool of particles and
// the GL buffers that carry one position, scale and colour per live particle,
// drawn in one instanced call per emitter (Graphics::DrawParticles).
//
// API:
//   struct Particle                  position, scale (1, 1, 1), colour (1, 1, 1, 1), life 0 (dead)
//   std::vector<ParticleEmitter*>& ParticleEmitterList()   every existing emitter, in construction order
//   class ParticleEmitter : Script (key "particleemitter")
//     Update(dt)                     resizes the pool to maxParticles, ages the live particles,
//                                    rebuilds the streams and uploads them
//     size_t FindUnusedParticle()    a dead particle from lastUsed on (index 0 when all live);
//                                    NoParticle when the pool is empty
//     virtual void ResizeParticles(uint32_t)   called after the pool was resized
//     size_t InstanceCount() const   live particles the next draw shows
//     Serialize / Deserialize        "textureName", "particleCount"
//   class BasicParticleEmitter : ParticleEmitter (key "bpe")
//     Update(dt)                     at most one spawn per update on a timer, simple motion, fading
//   Vec3 RandomVec3InRange(min, max); float RandomFloatInRange(min, max)
//     per axis min when min == max (no draw), else min + Random() * (max - min) / 32767
//
// GL names are made only while a context is current (at construction, or at
// the first update or draw that has one) and given back with the emitter.
#pragma once

#include "core/Vec3.h"
#include "objects/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ParticleColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

struct Particle {
    Vec3 position;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    ParticleColor color;
    // Remaining game seconds; dead while <= 0.
    float life = 0.0f;
};

// Largest pool an emitter accepts from a file or the editor.
constexpr uint32_t MaxParticleCapacity = 10000;

class ParticleEmitter;
std::vector<ParticleEmitter*>& ParticleEmitterList();

Vec3 RandomVec3InRange(const Vec3& min, const Vec3& max);
float RandomFloatInRange(float min, float max);

class ParticleEmitter : public Script {
public:
    static constexpr const char* Key = "particleemitter";
    static constexpr size_t NoParticle = static_cast<size_t>(-1);

    ParticleEmitter();
    ~ParticleEmitter() override;

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    virtual void ResizeParticles(uint32_t count) { (void)count; }

    // Makes the vertex array and buffers when a context is current and they
    // are missing (or belong to a context that is no longer current).
    void CreateBuffers();
    size_t FindUnusedParticle();
    size_t InstanceCount() const { return positions.size(); }
    uint32_t VertexArray() const { return vertexArray; }

    std::string textureName;
    uint32_t maxParticles = 100;
    uint32_t lastUsed = 0;
    std::vector<Particle> particles;
    std::vector<Vec3> positions;
    std::vector<Vec3> scales;
    std::vector<ParticleColor> colours;

private:
    void ApplyCapacity();
    void Upload();
    void ReleaseBuffers();

    uint32_t quadBuffer = 0;
    uint32_t positionBuffer = 0;
    uint32_t scaleBuffer = 0;
    uint32_t colourBuffer = 0;
    uint32_t indexBuffer = 0;
    uint32_t vertexArray = 0;
    // The context the names above belong to.
    void* bufferContext = nullptr;
};

class BasicParticleEmitter : public ParticleEmitter {
public:
    static constexpr const char* Key = "bpe";

    BasicParticleEmitter();

    void Update(float dt) override;
    void ResizeParticles(uint32_t count) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    Vec3 setcolor{1.0f, 1.0f, 1.0f};
    Vec3 startingPositionMin{-5.0f, -5.0f, 0.0f};
    Vec3 startingPositionMax{5.0f, 5.0f, 0.0f};
    Vec3 minVelocity{-10.0f, 0.0f, 0.0f};
    Vec3 maxVelocity{10.0f, 0.0f, 0.0f};
    Vec3 minAcceleration{0.0f, -10.0f, 0.0f};
    Vec3 maxAcceleration{0.0f, -10.0f, 0.0f};
    // Only x is used: the range of a particle's x and y scale.
    Vec3 minScale{1.0f, 1.0f, 0.0f};
    Vec3 maxScale{1.0f, 1.0f, 0.0f};
    std::vector<Vec3> velocities;
    std::vector<Vec3> accelerations;
    float spawnIntervalMin = 0.1f;
    float spawnIntervalMax = 0.1f;
    float minLifespan = 5.0f;
    float maxLifeSpan = 5.0f;
    float spawnTimer = 0.1f;

private:
    void Spawn();
};

Script* CreateParticleEmitter();
Script* CreateBasicParticleEmitter();
