// A few worker threads that share the detection of one sub-step with the
// calling thread. Only the leaf tests run on them; everything they touch is
// read-only but their own output.
#pragma once

#include <cstddef>
#include <cstdint>

// Threads used for detection, the calling one included; 1 keeps it all on
// the calling thread (the default). Scenes with fewer colliders than
// minColliders stay on the calling thread: waking the workers would cost
// more than it saves. Set between passes, never during one.
constexpr size_t DefaultDetectionThreadMinColliders = 256;
void SetDetectionThreadCount(int threads, size_t minColliders = DefaultDetectionThreadMinColliders);
int DetectionThreadCount();
size_t DetectionThreadMinColliders();

// Runs job(task, context) for every task in [0, count), spread over the
// workers and the calling thread; returns when all have finished.
void RunDetectionTasks(uint32_t count, void (*job)(uint32_t task, void* context), void* context);
