// Slow motion: shapes the frame's time step in three phases (ease-in, hold,
// ease-out) while every listed body keeps its speed (damping 1).
//
// API:
//   void StartSlowMotion(float hold, float easeIn, float easeOut)
//       nominal step, restores any damping an unstopped run saved, then saves
//       every listed body's damping and sets it to 1; phases start over
//   void UpdateSlowMotion()    once per frame, paused or not; the clock counts 0.017 per call
//   void StopSlowMotion()      nominal step; puts back every damping it saved
//   bool SlowMotionActive()    from a start until the ease-out ends or a stop
//   void ResetSlowMotion()     inactive, phases and lengths cleared; steps and dampings untouched
#pragma once

// Fixed step of the phase clock per call, whatever the game step.
constexpr float SlowMotionClockStep = 0.017f;

void StartSlowMotion(float hold, float easeIn, float easeOut);
void UpdateSlowMotion();
void StopSlowMotion();
bool SlowMotionActive();
void ResetSlowMotion();
