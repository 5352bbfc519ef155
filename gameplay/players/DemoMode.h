// Demonstration mode: while on, the first player without a gamepad is
// driven by the computer too.
//
// API:
//   bool DemoModeOn()
//   void SetDemoMode(bool on)
//   void ResetDemoMode()       off, as at the start of a run
#pragma once

bool DemoModeOn();
void SetDemoMode(bool on);
void ResetDemoMode();
