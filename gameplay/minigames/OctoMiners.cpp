// The golden fish minigame.
#include "gameplay/minigames/OctoMiners.h"

#include <cmath>

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/PlayerCount.h"
#include "gameplay/actors/Stun.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/scoring/DeathTimer.h"
#include "gameplay/scoring/GivePoints.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"

namespace {

// Runs in two phases: an opening that pushes players outwards and stuns them, then a single switch
// to the miner level. Update chooses the phase by comparing the game clock with the time stored in
// Start, and the opened flag keeps Open from running twice. Open clears old point-giving objects,
// loads the miners and starts the sound and the screen wave. Player input is unlocked both there
// and in End, so it is also released if the section ends during the opening.
void UnlockPlayers()
{
    for (int32_t index = 0; index < MaxPlayers; ++index) {
        GameObject* player = PlayerObject(index);
        if (player == nullptr)
            continue;
        if (auto* controller = player->GetScript<CharacterController>())
            controller->inputLocked = false;
    }
}

// The wave shader's ring, centred on the world origin as the camera sees it.
void StartCentreWave()
{
    Graphics::SetScreenProgram("wave");
    const GameObject* cameraObject = GetObjectManager().GetCameraObject();
    const Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<Camera>() : nullptr;
    if (camera != nullptr) {
        const glm::vec4 clip = camera->projection * camera->view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        // A w near zero would make the division blow up, so the wave centre is then left unset
        // while the wave itself still starts.
        if (std::fabs(clip.w) >= 1e-6f)
            Graphics::SetWaveCentre(Vec3(clip.x / clip.w + 0.5f, clip.y / clip.w + 0.5f, clip.z / clip.w));
    }
    Graphics::SetWaveClock(0.0f);
}

}  // namespace

OctoMiners::OctoMiners() : Objective("Get The Golden Fish!", 10)
{}

void OctoMiners::Start()
{
    startTime = GameClock();
    opened = false;
    Objective::Start();
}

void OctoMiners::Update(float dt)
{
    (void)dt;
    // The opening repeats its push on every update up to and including the moment it ends.
    if (GameClock() <= startTime + OpeningSeconds) {
        PushAndStunPlayers();
        return;
    }
    if (!opened)
        Open();
}

// A push away from the centre, stronger near it, and a stun that lasts the opening.
void OctoMiners::PushAndStunPlayers() const
{
    for (int32_t index = 0; index < MaxPlayers; ++index) {
        GameObject* player = PlayerObject(index);
        if (player == nullptr)
            continue;
        const Vec3 position = player->GetComponent<Transform>()->position;
        const float lengthSquared = position.LengthSquared();
        auto* body = player->GetComponent<VornPhysics::RigidBody>();
        // The push has size 0.5 divided by the distance: 0.25 at distance 2, and 1 at distance
        // 0.5. A player exactly at the centre has no direction to be pushed in and is skipped,
        // which also avoids dividing by zero.
        if (body != nullptr && lengthSquared > 0.0f)
            body->forceTotal += position * (0.5f / lengthSquared);
        auto* dizzy = player->GetScript<Dizzy>();
        // A stun already running is left alone, so it is not started afresh on every update.
        if (dizzy != nullptr && !dizzy->active)
            dizzy->Stun();
    }
}

void OctoMiners::Open()
{
    UnlockPlayers();
    // This sweep has to come before LoadLevel, or it would also mark any point-giving objects of
    // the new level as dead. Core objects are spared.
    for (GameObject* object : GetObjectManager().GetObjects()) {
        if (!object->Core && object->GetComponent<GivePoints>() != nullptr)
            object->alive = false;
    }
    const std::vector<GameObject*> miners = LoadLevel(MinerLevel);
    PlayPulseWave(0.5f);
    StartCentreWave();
    // Loaded objects without a DeathTimer keep their own lifetime, and End does not remove them.
    for (GameObject* miner : miners) {
        if (auto* timer = miner->GetScript<DeathTimer>())
            timer->endTime = MinerSeconds;
    }
    opened = true;
}

void OctoMiners::End()
{
    UnlockPlayers();
    Objective::End();
}

Objective* CreateOctoMiners()
{
    return new OctoMiners();
}
