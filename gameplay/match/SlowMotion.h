// Slow motion: shapes the frame's time step in three phases (ease-in, hold,
// ease-out) while every listed body keeps its speed (damping 1).
//
// API:
//   struct SlowMotionState { active, phase (0 ease-in, 1 hold, 2 ease-out), clock, hold, easeIn, easeOut }
//   extern SlowMotionState SlowMotion               the one global state
//   void StartSlowMotion(float hold, float easeIn, float easeOut)
//       nominal step, restores any damping an unstopped run saved, then saves
//       every listed body's damping and sets it to 1; phases start over
//   void UpdateSlowMotion()    once per frame, paused or not; the clock counts 0.017 per call
//   void StopSlowMotion()      nominal step; puts back every damping it saved
#pragma once

#include <cstdint>

struct SlowMotionState {
    bool active = false;
    int32_t phase = 0;
    float clock = 0.0f;
    float hold = 0.0f;
    float easeIn = 0.0f;
    float easeOut = 0.0f;
};

extern SlowMotionState SlowMotion;

// Fixed step of the phase clock per call, whatever the game step.
constexpr float SlowMotionClockStep = 0.017f;

void StartSlowMotion(float hold, float easeIn, float easeOut);
void UpdateSlowMotion();
void StopSlowMotion();
