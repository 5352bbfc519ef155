// Start-up order, one frame of the main loop, and shutdown: the one place
// that wires every folder together.
#pragma once

#include <cstdint>

struct Viewport;

// Counters of the loop, read by tests and tools.
struct FrameStats {
    uint64_t frames = 0;
    uint64_t pausedFrames = 0;
    uint64_t physicsSteps = 0;
};
const FrameStats& LoopStats();

// Whether the score boards were last shown (true) or hidden, so their
// visibility changes only on the first frame after a pause or a resume.
bool ScoreBoardsShown();

// The counters at zero and the score boards counted as shown, as at the start of a run.
void ResetMainLoopForTests();

// The editor's bars, and its place first in the event pump.
void StartEditor();
// Starts every service in order. False when the window could not be had.
bool StartUp();
// Exactly one frame: input, menus, slow motion, objects, physics, drawing, cap.
void RunFrame();
// The physics sub-steps of one unpaused frame with a non-zero step.
void RunPhysicsSubSteps();
// Deletes the OpenGL context and shuts SDL down.
void ShutDown();
// The window's resize handler: the renderer's framebuffer at the new size and
// the camera object's Camera at the viewport's aspect. StartUp installs it.
void OnWindowResized(const Viewport& viewport);
