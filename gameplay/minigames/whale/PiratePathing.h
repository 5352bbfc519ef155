// "PiratePathing": drives the whale across the arena in horizontal passes,
// some straight through, some with a stop in mid-arena and a spray. Every
// whale deals its passes from one shared bag and flips one shared side, so
// the pass state lives outside the scripts and carries over from whale to
// whale. When the last whale goes, a stop it was running is dropped, so the
// next whale never waits for a stop that cannot come.
//
// API:
//   struct WhalePassState     the shared state (below); SharedWhalePasses() gives it
//   class PiratePathing : Script (key "PiratePathing")
//     Update(dt)       a pass change when the pass timer is out (the whale leaves for good
//                      there once stopFlag is set), else one step of a running stop, else
//                      the timer runs down
//     bool stopFlag    set by the whale's health when it is spent
//   static helpers: PlaceWhale(whale, laneY), MirrorSprite(whale), RefillPassBag(),
//                   ShufflePassBag()
//   FountainsEnabled()        no fountain sprays while it is clear (WhaleParts.h)
//   constexpr WhaleLane[6], WhalePassStops(pass)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "objects/Script.h"

class GameObject;

constexpr int32_t WhalePassCount = 6;
// The lane of each pass; passes 3 to 5 stop in mid-arena.
constexpr float WhaleLane[WhalePassCount] = {-3.3f, -6.3f, -10.43f, -10.43f, -6.3f, -3.3f};
constexpr bool WhalePassStops(int32_t pass)
{
    return pass >= 3;
}

constexpr float WhaleEntryX = 26.0f;
constexpr float WhaleCruiseSpeed = 4.0f;
constexpr float WhaleTurn = 1.57f;
constexpr float WhalePassSeconds = 2.5f;
constexpr float WhaleSlowSpeed = 0.2f;
constexpr float WhaleSpoutSeconds = 0.5f;

// Steps of a stop pass.
enum WhaleStopStep : int32_t { StopArm = 0, StopApproach, StopBrake, StopSpout, StopLeave, StopEnd };

struct WhalePassState {
    float passTimer = 0.0f;
    bool side = false;  // set: the next pass goes left to right
    bool stopping = false;
    std::vector<int32_t> bag;
    size_t readIndex = 0;
    int32_t stopState = StopArm;
    float stopClock = 0.0f;
    float stopX = 0.0f;
    float cruiseSpeed = 0.0f;
    float exitX = 0.0f;
    float slowSpeed = 0.0f;
};

WhalePassState& SharedWhalePasses();

class PiratePathing : public Script {
public:
    static constexpr const char* Key = "PiratePathing";

    PiratePathing();
    ~PiratePathing() override;

    void Update(float dt) override;
    const char* GetName() const override { return Key; }

    static void PlaceWhale(GameObject& whale, float laneY);
    static void MirrorSprite(GameObject& whale);
    static void RefillPassBag();
    static void ShufflePassBag();

    // Whales alive now (every PiratePathing counts one).
    static int32_t LiveCount();

    bool stopFlag = false;

private:
    void StartPass(GameObject& whale);
    void StopStep(GameObject& whale, float dt);
};

Script* CreatePiratePathing();
