// The match clock: a pie of nine wedges around its object that turn grey one
// by one as ninths of the episode pass (the running wedge blinks in its last
// 5 s), the fast music at 15 s left, and at the end the hand-over to the win
// screen: an object with the script "wsl", and the clock and "segmentmanager"
// objects dead. It waits, without counting, until "segmentmanager" exists.
//
// API:
//   class GameTimer : Script (key "class GameTimer")
//     GameTimer()                   pie not built; clears FastMusicStarted
//     Update(dt)                    "ralt"+"rshift"+"e" ends the match at once
//     BuildPie(), BlinkChunk()
//     pieChunks (ids), chunkElapsed, remaining, blinkClock, chunkDuration, chunkIndex, pieBuilt
//   bool FastMusicStarted()       the fast music of this match was started
//   void ResetGameTimerState()    not started
//   void ColorSprite255(Sprite&, float r, float g, float b)   channels 0..255 (clamped), alpha 1
#pragma once

#include <cstdint>
#include <vector>

#include "objects/ObjectRef.h"
#include "objects/Script.h"

class Sprite;

bool FastMusicStarted();
void ResetGameTimerState();

class GameTimer : public Script {
public:
    static constexpr const char* Key = "class GameTimer";
    static constexpr int ChunkCount = 9;

    GameTimer();

    void Update(float dt) override;
    const char* GetName() const override { return Key; }

    void BuildPie();
    void BlinkChunk();

    std::vector<ObjectRef> pieChunks;
    float chunkElapsed = 0.0f;
    float remaining = 0.0f;
    float blinkClock = 0.0f;
    float chunkDuration = 0.0f;
    int32_t chunkIndex = ChunkCount - 1;
    bool pieBuilt = false;

private:
    void EndMatch();
    Sprite* ChunkSprite(int32_t index) const;
};

Script* CreateGameTimer();

void ColorSprite255(Sprite& sprite, float r, float g, float b);
