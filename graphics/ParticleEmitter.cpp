// Particle pools: spawning, ageing, the per-instance streams and their GL buffers.
#include "graphics/ParticleEmitter.h"

#include "core/Random.h"
#include "graphics/Graphics.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

// The attribute pointers of the streams use stride 0, which means tightly packed. A padded or
// enlarged struct would shift each particle after the first, so the build stops instead.
static_assert(sizeof(Vec3) == 3 * sizeof(float), "positions and scales are uploaded as packed floats");
static_assert(sizeof(ParticleColor) == 4 * sizeof(float), "colours are uploaded as packed floats");

namespace {

// Four corners of (x, y, z | u, v) and the two triangles over them.
const float QuadVertices[20] = {
    -0.5f, 0.5f,  0.0f, 0.0f, 1.0f, -0.5f, -0.5f, 0.0f, 0.0f, 0.0f,
    0.5f,  -0.5f, 0.0f, 1.0f, 0.0f, 0.5f,  0.5f,  0.0f, 1.0f, 1.0f,
};
const uint16_t QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// One per-instance stream on `location`, sized for `count` particles.
void SetUpInstanceStream(GLuint buffer, GLuint location, GLint components, size_t count)
{
    // For 100 particles of three components this is 1200 bytes. It is only a first allocation:
    // UploadStream replaces the storage with one of the stream's own size.
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(count * components * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Divisor 1 advances the attribute once per instance instead of once per vertex, so the four
    // corners of a quad share one particle's value.
    glVertexAttribDivisor(location, 1);
}

template <class T>
void UploadStream(GLuint buffer, const std::vector<T>& stream)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The buffer name stays the same while its storage is replaced, so the pointers recorded in
    // the vertex array stay valid. An empty stream gives a buffer of zero bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(T)), stream.data(), GL_STREAM_DRAW);
}

}  // namespace

std::vector<ParticleEmitter*>& ParticleEmitterList()
{
    // Being local to the function, the list is built on first use, so it exists even for an
    // emitter constructed during static initialisation.
    static std::vector<ParticleEmitter*> list;
    return list;
}

float RandomFloatInRange(float min, float max)
{
    return RandomRange(min, max);
}

Vec3 RandomVec3InRange(const Vec3& min, const Vec3& max)
{
    // Separate statements fix the order of the random draws as x, y, z; function arguments could
    // be evaluated in another order.
    Vec3 value;
    value.x = RandomRange(min.x, max.x);
    value.y = RandomRange(min.y, max.y);
    value.z = RandomRange(min.z, max.z);
    return value;
}

// The pool size of 100 equals the default of maxParticles, so an emitter with default settings is
// not resized at its first update. The pool must exist before CreateBuffers, which reads its size.
ParticleEmitter::ParticleEmitter() : particles(100)
{
    ParticleEmitterList().push_back(this);
    CreateBuffers();
}

ParticleEmitter::~ParticleEmitter()
{
    // The list holds raw pointers, so the emitter has to leave it before its memory goes.
    std::vector<ParticleEmitter*>& list = ParticleEmitterList();
    const auto found = std::find(list.begin(), list.end(), this);
    if (found != list.end())
        list.erase(found);
    ReleaseBuffers();
}

void ParticleEmitter::CreateBuffers()
{
    if (!GlAvailable())
        return;
    // Update gets here through Upload each time, so this test makes repeated calls cheap and
    // rebuilds the buffers after a change of context.
    void* context = SDL_GL_GetCurrentContext();
    if (vertexArray != 0 && bufferContext == context)
        return;
    // Names of a context that is gone mean nothing here: start afresh.
    quadBuffer = positionBuffer = scaleBuffer = colourBuffer = indexBuffer = vertexArray = 0;
    bufferContext = context;

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &quadBuffer);
    glGenBuffers(1, &positionBuffer);
    glGenBuffers(1, &scaleBuffer);
    glGenBuffers(1, &colourBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);

    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(QuadVertices), QuadVertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(QuadIndices), QuadIndices, GL_STATIC_DRAW);
    constexpr GLsizei stride = 5 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    // Divisor 0 steps through the quad's corners for each instance; only locations 2 to 4 advance
    // per particle.
    glVertexAttribDivisor(0, 0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribDivisor(1, 0);

    SetUpInstanceStream(positionBuffer, 2, 3, particles.size());
    SetUpInstanceStream(scaleBuffer, 3, 3, particles.size());
    SetUpInstanceStream(colourBuffer, 4, 4, particles.size());

    // The vertex array is unbound first, so that later element buffer binds cannot alter it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticleEmitter::ReleaseBuffers()
{
    // The names are deleted only while the context that made them is current, because in another
    // context the same numbers could belong to other objects. Otherwise they are just forgotten.
    if (vertexArray != 0 && GlAvailable() && SDL_GL_GetCurrentContext() == bufferContext) {
        const GLuint buffers[5] = {quadBuffer, positionBuffer, scaleBuffer, colourBuffer, indexBuffer};
        glDeleteBuffers(5, buffers);
        glDeleteVertexArrays(1, &vertexArray);
    }
    quadBuffer = positionBuffer = scaleBuffer = colourBuffer = indexBuffer = vertexArray = 0;
    bufferContext = nullptr;
}

// Searches from lastUsed to the end, then wraps to the start: with 100 particles and lastUsed 97
// it tries 97 to 99, then 0 to 96. The chosen particle gets alpha 1 back, since fading may have
// left it near 0; its other values are up to the caller.
size_t ParticleEmitter::FindUnusedParticle()
{
    const size_t count = particles.size();
    if (count == 0)
        return NoParticle;
    size_t found = 0;
    bool dead = false;
    for (size_t i = lastUsed; i < count && !dead; ++i)
        if (particles[i].life <= 0.0f) {
            found = i;
            dead = true;
        }
    // After the pool shrinks, lastUsed can lie past its end. The first loop then does nothing, and
    // the min keeps this one inside the pool.
    for (size_t i = 0; i < std::min<size_t>(lastUsed, count) && !dead; ++i)
        if (particles[i].life <= 0.0f) {
            found = i;
            dead = true;
        }
    // All alive: index 0 is reused.
    particles[found].color.a = 1.0f;
    lastUsed = static_cast<uint32_t>(found);
    return found;
}

// Brings the pool to maxParticles, which the file or the editor can change at any time. Shrinking
// drops the particles at the end, live or not; growing adds dead ones.
void ParticleEmitter::ApplyCapacity()
{
    if (maxParticles == particles.size())
        return;
    if (maxParticles > MaxParticleCapacity) {
        std::printf("Particle count %u refused: at most %u\n", maxParticles, MaxParticleCapacity);
        // Putting the current size back makes the next update see no change, so a refused value is
        // reported once and not at every update.
        maxParticles = static_cast<uint32_t>(particles.size());
        return;
    }
    particles.resize(maxParticles);
    // Called after the pool has its new size, so that a derived class can bring its per-particle
    // arrays to the same length.
    ResizeParticles(maxParticles);
}

void ParticleEmitter::Update(float dt)
{
    // The three streams are refilled together, so entry n of each belongs to the same live
    // particle, and the size of positions is the instance count.
    positions.clear();
    scales.clear();
    colours.clear();
    ApplyCapacity();
    for (Particle& particle : particles) {
        if (particle.life <= 0.0f)
            continue;
        particle.life -= dt;
        // A particle whose life runs out in this update is left out at once: life 0.01 with dt
        // 0.02 gives -0.01, and no instance is sent.
        if (particle.life > 0.0f) {
            positions.push_back(particle.position);
            scales.push_back(particle.scale);
            colours.push_back(particle.color);
        }
    }
    Upload();
}

void ParticleEmitter::Upload()
{
    // Without a context the streams are still built, so InstanceCount stays correct and only the
    // GL work is skipped.
    if (!GlAvailable())
        return;
    CreateBuffers();
    UploadStream(positionBuffer, positions);
    UploadStream(scaleBuffer, scales);
    UploadStream(colourBuffer, colours);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticleEmitter::DescribeFields(FieldList& fields)
{
    fields.String("textureName", &textureName).Label("TextureName");
    // Saved and shown as a signed number; a negative entry reads as a huge
    // capacity and is refused at the next update.
    fields.Int("particleCount", reinterpret_cast<int32_t*>(&maxParticles)).Label("MaxParticles");
}

// The lengths match the base class's pool of 100, because index i must mean the same particle in
// all three arrays.
BasicParticleEmitter::BasicParticleEmitter() : velocities(100), accelerations(100)
{}

void BasicParticleEmitter::Spawn()
{
    const size_t i = FindUnusedParticle();
    // With an empty pool the timer is not restarted, so it stays at or below 0 and a spawn is
    // tried at each update until the pool has room.
    if (i == NoParticle)
        return;
    Particle& particle = particles[i];
    // The origin is read once, at the spawn; Update moves the particle by its own velocity and
    // does not follow the owner afterwards.
    const Vec3 origin = owner != nullptr ? owner->GetComponent<Transform>()->position : Vec3();
    particle.position = origin + RandomVec3InRange(startingPositionMin, startingPositionMax);
    particle.life = RandomFloatInRange(minLifespan, maxLifeSpan);
    // One draw serves both axes, so a particle keeps its proportions.
    const float size = RandomFloatInRange(minScale.x, maxScale.x);
    particle.scale.x = size;
    particle.scale.y = size;
    const Vec3 velocity = RandomVec3InRange(minVelocity, maxVelocity);
    const Vec3 acceleration = RandomVec3InRange(minAcceleration, maxAcceleration);
    if (i < velocities.size()) {
        velocities[i] = velocity;
        accelerations[i] = acceleration;
    }
    // The timer is set, not added to, so overshoot is lost: a timer of 0.02 with dt 0.05 falls to
    // -0.03 and restarts at 0.1, not 0.07.
    spawnTimer = RandomFloatInRange(spawnIntervalMin, spawnIntervalMax);
}

// Moves and fades the particles before the base class copies them into the streams, so the draw
// shows this update's positions. A particle spawned here already moves and ages by this dt.
void BasicParticleEmitter::Update(float dt)
{
    spawnTimer -= dt;
    if (spawnTimer <= 0.0f)
        Spawn();

    // The shorter length bounds the loop, because both the pool and the velocities are public and
    // can be resized apart.
    const size_t moving = std::min(particles.size(), velocities.size());
    for (size_t i = 0; i < moving; ++i) {
        Particle& particle = particles[i];
        if (particle.life <= 0.0f)
            continue;
        // Velocity changes before position: from rest, with acceleration -10 and dt 0.1, velocity
        // becomes -1 and the particle moves by -0.1 in this same step.
        velocities[i] += accelerations[i] * dt;
        particle.position += velocities[i] * dt;
        particle.color.r = setcolor.x;
        particle.color.g = setcolor.y;
        particle.color.b = setcolor.z;
        // Fades over the last second. With dt 0.25, updates that start at life 0.75, 0.5 and 0.25
        // set alpha to 0.75, 0.5 and 0.25; the last one ends at life 0, so its result is not
        // drawn.
        if (particle.life < 1.0f)
            particle.color.a -= dt;
    }
    ParticleEmitter::Update(dt);
}

void BasicParticleEmitter::ResizeParticles(uint32_t count)
{
    velocities.resize(count);
    accelerations.resize(count);
}

void BasicParticleEmitter::DescribeFields(FieldList& fields)
{
    fields.Group("BasicParticleEmitter");
    ParticleEmitter::DescribeFields(fields);
    fields.Vec3Block("setcolor", &setcolor).EditorOnly();
    fields.Float("minLifespan", &minLifespan);
    fields.Float("maxLifeSpan", &maxLifeSpan);
    fields.XYZLines("startingPositionMin", &startingPositionMin);
    fields.XYZLines("startingPositionMax", &startingPositionMax);
    fields.XYZLines("minVelocity", &minVelocity);
    fields.XYZLines("maxVelocity", &maxVelocity);
    fields.XYZLines("minAcceleration", &minAcceleration);
    fields.XYZLines("maxAcceleration", &maxAcceleration);
    fields.XYZLines("minScale", &minScale);
    fields.XYZLines("maxScale", &maxScale);
    fields.Float("spawnIntervalMin", &spawnIntervalMin);
    fields.Float("spawnIntervalMax", &spawnIntervalMax);
}

Script* CreateParticleEmitter()
{
    return new ParticleEmitter();
}

Script* CreateBasicParticleEmitter()
{
    return new BasicParticleEmitter();
}
