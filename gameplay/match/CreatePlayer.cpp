// One octopus player with its force meter, its scripts and its bubble trail.
#include "gameplay/match/Arena.h"

#include "audio/Audio.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/players/ArenaBounds.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/ForceCurrency.h"
#include "gameplay/players/PlayPlayerAudioScript.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"

namespace {

// Builds one player as two Core objects, the visible body and a hidden force meter, which refer to
// each other by name instead of by pointer. The body gets its physics first, then its sprite, then
// a ScriptBox holding control, bounds, stun, speed, audio and bubble scripts. The meter gets its
// own ScriptBox with the charge script. Each call ends by restarting the match music.
constexpr int InGameMusicId = 1;
constexpr float InGameMusicVolume = 0.5f;

// Sets the name at once, since the player and its meter are linked by names.
GameObject* CreateCoreObject(const std::string& name)
{
    ObjectManager& objects = GetObjectManager();
    objects.MarkNeedsSort();
    GameObject* object = objects.GetObject(objects.CreateObject());
    object->Core = true;
    object->name = name;
    return object;
}

// The short-lived bubbles behind a swimming player.
BasicParticleEmitter* MakeBubbleTrail()
{
    auto* trail = new BasicParticleEmitter();
    trail->textureName = "particlebubble.png";
    // Every minimum equals its maximum, so the bubbles do not vary: no offset, no velocity or
    // acceleration of their own, half scale and a life of 0.3 s.
    trail->startingPositionMin = trail->startingPositionMax = Vec3();
    trail->minVelocity = trail->maxVelocity = Vec3();
    trail->minAcceleration = trail->maxAcceleration = Vec3();
    trail->minScale = trail->maxScale = Vec3(0.5f, 0.5f, 0.0f);
    trail->minLifespan = trail->maxLifeSpan = 0.3f;
    return trail;
}

}  // namespace

void CreatePlayer(int32_t index, const std::string& name, const std::string& meterName, const std::string& image,
                  const std::string& scoreTextName, const Vec3& position)
{
    GameObject* player = CreateCoreObject(name);
    PhysicsDef body;
    body.shape = AttachSphere;
    body.scale = Vec3(0.5f, 0.5f, 0.0f);
    // The start position goes in through the physics definition, not by writing the transform
    // afterwards.
    body.position = position;
    body.restitution = 3.0f;
    AttachPhysics(player, body);

    GameObject* meter = CreateCoreObject(meterName);

    player->AddComponent(new Sprite())->SetTexture(image);
    // Drawn twice the collider's radius.
    player->GetComponent<Transform>()->graphicsScale = Vec3(1.0f, 1.0f, 0.0f);

    auto* scripts = player->AddComponent(new ScriptBox());
    // Gets the meter's name, while ForceCurrency below gets the player's name. A change to either
    // name must reach both sides.
    scripts->AddScript(new CharacterController(meterName, scoreTextName, index, false));
    scripts->AddScript(new PrisonScript(Vec3(-16.0f, 11.0f, 1.0f), Vec3(32.0f, 22.0f, 1.0f)));
    // Dizzy looks up the CharacterController on its own object to lock the input, so both belong
    // on the player. StunsOnHit passes over a player without this script.
    scripts->AddScript(new Dizzy());
    scripts->AddScript(new VelocityCap());
    scripts->AddScript(new PlayPlayerAudioScript());

    // The meter is never seen: it only keeps the charge and answers messages.
    Transform* meterTransform = meter->GetComponent<Transform>();
    meterTransform->position = Vec3(-999.0f, 0.0f, 0.0f);
    meterTransform->graphicsScale = Vec3(0.0f, 0.0f, 0.0f);
    Sprite* meterSprite = meter->AddComponent(new Sprite());
    meterSprite->SetTexture("RedBox.png");
    meterSprite->visibility = false;
    // Takes the same index as the controller, so both halves stand for the same player.
    meter->AddComponent(new ScriptBox())->AddScript(new ForceCurrency(index, name, 10, 0.75f));

    scripts->AddScript(MakeBubbleTrail());

    // Whatever played before stops: a restart never plays two tracks.
    StopCurrentMusic();
    // Runs once per player, so BuildArena's four calls start the track four times. Stopping first
    // leaves one playing after the last call.
    PlaySound(InGameMusicId, SoundKindMusic);
    SetMusicVolume(InGameMusicVolume);
}
