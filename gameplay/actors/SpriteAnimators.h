// Small scripts that give stage actors life through their sprite and scale:
//   FishAnimator  "fishanimator"   steps a strip frame on every fast player hit
//   RainbowFish   "rainbowfish"    starts the fish's animator on a chosen frame
//   SquidAnimator "SquidAnimator"  blinks through a four-frame strip at random waits
//   Squishy       "squishy"        squashes and stretches its object when touched
//   ShadowGrowth  "ShadowGrowth"   grows a shadow one step per update (negative factors
//                                  grow it mirrored, without end)
//   ColorChanger  "color-changer"  flashes the hitting player's colour for 0.01 game s
// Frame k of an n-frame horizontal strip is shown as row 1/n, columns 1,
// startFrame k/n, endFrame 0. Each use looks up the owner's Sprite or
// Transform afresh, so a replaced component is never written; an owner
// without a sprite keeps its counters and timers running.
#pragma once

#include <cfloat>
#include <cstdint>

#include "core/GameTime.h"
#include "core/Vec3.h"
#include "objects/Script.h"

class Sprite;

// Shows frame `offset` (0..1) of an n-frame strip; nothing for n < 1.
void ShowStripFrame(Sprite& sprite, int32_t frames, float offset);

class FishAnimator : public Script {
public:
    static constexpr const char* Key = "fishanimator";

    void Update(float dt) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    bool initialised = false;
    float frameOffset = 0.0f;
    int32_t NumberOfAnimationFrames = 4;
};

class RainbowFish : public Script {
public:
    static constexpr const char* Key = "rainbowfish";

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    int32_t startingframe = 0;
    bool done = false;
};

class SquidAnimator : public Script {
public:
    static constexpr const char* Key = "SquidAnimator";

    void Update(float dt) override;
    const char* GetName() const override { return Key; }

    float frameOffset = 0.0f;
    float timer = 0.0f;
    float frameInterval = 0.1f;
    bool initialised = false;
    bool blinking = false;
};

class Squishy : public Script {
public:
    static constexpr const char* Key = "squishy";

    void Update(float dt) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    float startTime = GameClock();
    float duration = 0.3f;
    bool squishing = false;
    bool requested = false;
};

class ShadowGrowth : public Script {
public:
    static constexpr const char* Key = "ShadowGrowth";

    void Update(float dt) override;
    void Initialize() override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    float ScaleFactor = 1.0f / 15.0f;
};

class ColorChanger : public Script {
public:
    static constexpr const char* Key = "color-changer";

    void Update(float dt) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    Vec3 savedColor;          // 0..255 per channel
    float savedAlpha = 0.0f;  // 0..255
    float resetTime = FLT_MAX;
};

Script* CreateFishAnimator();
Script* CreateRainbowFish();
Script* CreateSquidAnimator();
Script* CreateSquishy();
Script* CreateShadowGrowth();
Script* CreateColorChanger();
