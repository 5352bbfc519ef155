// Three scripts that move one value of their object from `from` to `to` over
// a span after a delay, on their own clock of 0.017 per update (the game step
// is ignored): LerpVecAnimator (position), LerpSizeAnimator (graphics scale
// x = y, z 0), LerpOpacityAnimator (sprite alpha 0..255).
//
// The creator sets from, to, endTime (the duration) and delay, then adds the
// animator to a ScriptBox; Initialize turns endTime into delay + duration.
// They save and show nothing, so one read from a file never changes anything.
#pragma once

#include "core/Vec3.h"
#include "objects/Script.h"

// Per-update advance of every animator's clock.
constexpr float AnimatorClockStep = 0.017f;

class LerpVecAnimator : public Script {
public:
    static constexpr const char* Key = "class LerpVecAnimator";

    void Update(float dt) override;
    void Initialize() override;
    const char* GetName() const override { return Key; }

    Vec3 from;
    Vec3 to;
    float endTime = 0.0f;
    float elapsed = 0.0f;
    float delay = 0.0f;
};

// The shared part of the size and opacity animators: one float from `from`
// to `to`.
class LerpFloatAnimator : public Script {
public:
    void Initialize() override;

    float from = 0.0f;
    float to = 0.0f;
    float endTime = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;

protected:
    // Advances the clock; true with the value when one is to be written.
    bool Step(float& value);
};

class LerpSizeAnimator : public LerpFloatAnimator {
public:
    static constexpr const char* Key = "class LerpSizeAnimator";

    void Update(float dt) override;
    const char* GetName() const override { return Key; }
};

class LerpOpacityAnimator : public LerpFloatAnimator {
public:
    static constexpr const char* Key = "class LerpOpacityAnimator";

    void Update(float dt) override;
    const char* GetName() const override { return Key; }
};

Script* CreateLerpVecAnimator();
Script* CreateLerpSizeAnimator();
Script* CreateLerpOpacityAnimator();
