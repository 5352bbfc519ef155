// Demonstration mode: while set, the first player without a gamepad is
// driven by the computer too.
#pragma once

extern bool DemoMode;
