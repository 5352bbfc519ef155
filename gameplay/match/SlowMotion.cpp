// Slow motion: the time-step shaping and the damping it parks on the bodies.
#include "gameplay/match/SlowMotion.h"

#include "core/GameTime.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "physics/RigidBody.h"

#include <cstdint>

namespace {

struct SlowMotionState {
    bool active = false;
    int32_t phase = 0;  // 0 ease-in, 1 hold, 2 ease-out
    float clock = 0.0f;
    float hold = 0.0f;
    float easeIn = 0.0f;
    float easeOut = 0.0f;
};

SlowMotionState SlowMotion;

// The step the ease-out rises to: twice the nominal step.
constexpr float EaseOutPeakStep = 0.017f;

// Puts back every damping a run saved; bodies that saved none are untouched.
void RestoreDampings()
{
    const ObjectManager& manager = GetObjectManager();
    for (GameObject* object : manager.GetObjects()) {
        auto* body = object->GetComponent<VornPhysics::RigidBody>();
        if (body == nullptr || !body->hasSavedDamping) {
            continue;
        }
        body->damping = body->savedDamping;
        body->savedDamping = 0.0f;
        body->hasSavedDamping = false;
    }
}

void ParkDampings()
{
    const ObjectManager& manager = GetObjectManager();
    for (GameObject* object : manager.GetObjects()) {
        if (auto* body = object->GetComponent<VornPhysics::RigidBody>()) {
            body->savedDamping = body->damping;
            body->hasSavedDamping = true;
            body->damping = 1.0f;
        }
    }
}

}  // namespace

void StartSlowMotion(float hold, float easeIn, float easeOut)
{
    SetTimeStep(NominalTimeStep);
    RestoreDampings();  // an earlier run that was never stopped
    SlowMotion.hold = hold;
    SlowMotion.easeIn = easeIn;
    SlowMotion.easeOut = easeOut;
    SlowMotion.active = true;
    SlowMotion.clock = 0.0f;
    SlowMotion.phase = 0;
    ParkDampings();
}

void UpdateSlowMotion()
{
    SlowMotionState& state = SlowMotion;
    if (!state.active) {
        return;
    }
    state.clock += SlowMotionClockStep;
    // One phase per call: a phase change leaves the step as it is.
    switch (state.phase) {
    case 0:
        if (state.clock < state.easeIn) {
            // Compounds on the current step, so it falls to almost nothing.
            SetTimeStep(TimeStep() * (1.0f - state.clock / state.easeIn));
        } else {
            state.clock -= state.easeIn;
            state.phase = 1;
        }
        break;
    case 1:
        if (state.clock >= state.hold) {
            state.clock -= state.hold;
            state.phase = 2;
        }
        break;
    default:
        if (state.clock < state.easeOut) {
            SetTimeStep(state.clock / state.easeOut * EaseOutPeakStep);
        } else {
            StopSlowMotion();
        }
        break;
    }
}

void StopSlowMotion()
{
    SlowMotion.active = false;
    SetTimeStep(NominalTimeStep);
    RestoreDampings();
}

bool SlowMotionActive()
{
    return SlowMotion.active;
}

void ResetSlowMotion()
{
    SlowMotion = SlowMotionState{};
}
