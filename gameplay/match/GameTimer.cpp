// The match clock and its pie.
#include "gameplay/match/GameTimer.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "core/Input.h"
#include "gameplay/match/SegmentManager.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

namespace {

// Runs the match as nine wedges counted down from index 8 to 0, each lasting a ninth of the
// episode. Update waits until BuildPie finds the "segmentmanager" object, then advances the
// clocks, blinks the current wedge, greys it when its time is up and starts the fast music near
// the end. An index below 0 means the match is over, and the next update hands over through
// EndMatch. This flag lives outside the clock object, so FastMusicStarted can answer without one.
struct GameTimerState {
    bool fastMusicStarted = false;
};

GameTimerState TimerState;

constexpr const char* SegmentManagerObjectName = "segmentmanager";
constexpr const char* WinScreenScript = "wsl";
constexpr float BlinkWindow = 5.0f;
constexpr float BlinkPeriod = 0.5f;
constexpr float FastMusicTimeLeft = 15.0f;
constexpr int FastMusicId = 2;
constexpr float Grey = 100.0f;
constexpr float White = 255.0f;
constexpr float Pi = 3.1415927f;

// A quaternion holds half the angle, w first: 0 degrees gives (1, 0, 0, 0) and 180 gives about (0,
// 0, 0, 1).
Quaternion RotationAboutZ(float degrees)
{
    const float half = degrees * Pi / 180.0f * 0.5f;
    return Quaternion(std::cos(half), 0.0f, 0.0f, std::sin(half));
}

}  // namespace

// Stores channels as fractions, so 100 becomes about 0.392. BlinkChunk recognises grey by
// reversing this division, so the two must stay in step.
void ColorSprite255(Sprite& sprite, float r, float g, float b)
{
    sprite.r = std::clamp(r, 0.0f, 255.0f) / 255.0f;
    sprite.g = std::clamp(g, 0.0f, 255.0f) / 255.0f;
    sprite.b = std::clamp(b, 0.0f, 255.0f) / 255.0f;
    sprite.a = 1.0f;
}

GameTimer::GameTimer()
{
    // Without this, a flag left by the previous match would keep the fast music from starting in
    // this one.
    TimerState.fastMusicStarted = false;
}

// Gives null for an index outside the pie, a wedge that is gone or one without a sprite, so
// callers just skip the colouring.
Sprite* GameTimer::ChunkSprite(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= pieChunks.size()) {
        return nullptr;
    }
    GameObject* chunk = pieChunks[static_cast<size_t>(index)].Get();
    return chunk != nullptr ? chunk->GetComponent<Sprite>() : nullptr;
}

void GameTimer::Update(float dt)
{
    if (Input::IsKeyDown("ralt") && Input::IsKeyDown("rshift") && Input::IsLetterTriggered("e")) {
        // Reuses the normal ending: the test below sees the negative index in this same update,
        // even before a pie exists.
        chunkIndex = -1;
    }
    if (chunkIndex < 0) {
        EndMatch();
        return;
    }
    if (!pieBuilt) {
        // Tried again on every update until the episode object exists. Time spent waiting is not
        // taken from the match.
        BuildPie();
        if (!pieBuilt) {
            return;  // no episode yet
        }
    }

    remaining -= dt;
    chunkElapsed += dt;
    // In a 90 s episode a wedge lasts 10 s and blinks from its fifth second. Wedges of 5 s or less
    // blink from their start.
    if (chunkElapsed >= chunkDuration - BlinkWindow) {
        blinkClock += dt;
        if (blinkClock >= BlinkPeriod) {
            BlinkChunk();
        }
    }
    if (chunkElapsed >= chunkDuration) {
        // Blinking may have left the wedge white, so it is set to grey here whatever its colour.
        if (Sprite* sprite = ChunkSprite(chunkIndex)) {
            ColorSprite255(*sprite, Grey, Grey, Grey);
        }
        // At most one wedge ends per update. After a long frame the carried time ends the
        // following wedges on later updates.
        --chunkIndex;
        chunkElapsed -= chunkDuration;  // the overshoot carries
        blinkClock = 0.0f;
    }
    // An episode of 15 s or less starts the fast music on its first counted update. The flag keeps
    // it from restarting on every later one.
    if (remaining <= FastMusicTimeLeft && !TimerState.fastMusicStarted) {
        TimerState.fastMusicStarted = true;
        StopCurrentMusic();
        PlaySound(FastMusicId, SoundKindMusic);
    }
}

void GameTimer::EndMatch()
{
    ObjectManager& manager = GetObjectManager();
    GameObject* holder = manager.GetObject(manager.CreateObject());
    // The win screen is started by script name on a fresh object, because the clock's own object
    // dies just below.
    holder->AddComponent(new ScriptBox())->AddScriptByName(WinScreenScript);
    if (owner != nullptr) {
        owner->alive = false;
    }
    if (GameObject* episode = manager.FindObjectByName(SegmentManagerObjectName)) {
        episode->alive = false;
    }
}

void GameTimer::BuildPie()
{
    ObjectManager& manager = GetObjectManager();
    GameObject* episode = manager.FindObjectByName(SegmentManagerObjectName);
    if (episode == nullptr) {
        return;
    }
    // Set only once the episode is found, so a failed attempt leaves Update free to try again.
    pieBuilt = true;

    const Transform* own = owner != nullptr ? owner->GetComponent<Transform>() : nullptr;
    const Vec3 centre = own != nullptr ? own->position : Vec3();
    pieChunks.clear();
    for (int i = 0; i < ChunkCount; ++i) {
        GameObject* chunk = manager.GetObject(manager.CreateObject());
        pieChunks.emplace_back(chunk);
        auto* sprite = chunk->AddComponent(new Sprite());
        sprite->SetTexture("PieChunk.png");
        Transform* transform = chunk->GetComponent<Transform>();
        // Nine wedges of 40 degrees fill the circle: index 0 sits at -20 degrees, index 8 at 300.
        transform->orientation = RotationAboutZ(static_cast<float>(i * 40 - 20));
        transform->position = centre;
        transform->graphicsScale = Vec3(2.0f, 2.0f, 0.0f);
        chunk->Core = true;
    }
    chunkIndex = ChunkCount - 1;

    // No SegmentManager: an episode of length 0. Each update from this one on
    // greys one wedge, and the update after the ninth ends the match (the tenth).
    float length = 0.0f;
    auto* box = episode->GetComponent<ScriptBox>();
    if (auto* segments = box != nullptr ? box->GetScript<SegmentManager>() : nullptr) {
        segments->episodeLength = segments->EpisodeLength();
        length = segments->episodeLength;
    }
    // An episode of 180 s gives wedges of 20 s.
    chunkDuration = length / static_cast<float>(ChunkCount);

    // Wedge 0 runs last and stands out in red until it blinks: red is not grey, so its first blink
    // turns it grey, and later ones alternate white and grey.
    if (Sprite* first = ChunkSprite(0)) {
        first->r = 1.0f;
        first->g = 0.0f;
        first->b = 0.0f;
        first->a = 1.0f;
    }
    chunkElapsed = 0.0f;
    blinkClock = 0.0f;
    remaining = length;
}

void GameTimer::BlinkChunk()
{
    // Subtracting keeps the excess, so 0.52 s leaves 0.02 s and the rhythm does not drift with the
    // frame rate.
    blinkClock -= BlinkPeriod;
    Sprite* sprite = ChunkSprite(chunkIndex);
    if (sprite == nullptr) {
        return;
    }
    // Single precision on purpose: (100 / 255) * 255 comes back as exactly 100 in float.
    const bool grey = sprite->r * 255.0f == Grey && sprite->g * 255.0f == Grey && sprite->b * 255.0f == Grey;
    if (grey) {
        ColorSprite255(*sprite, White, White, White);
    } else {
        ColorSprite255(*sprite, Grey, Grey, Grey);
    }
}

Script* CreateGameTimer()
{
    TimerState.fastMusicStarted = false;
    return new GameTimer();
}

bool FastMusicStarted()
{
    return TimerState.fastMusicStarted;
}

void ResetGameTimerState()
{
    TimerState = GameTimerState{};
}
