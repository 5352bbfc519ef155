// The sound-loading thread: runs RegisterSoundEvents beside the main thread.
#pragma once

// Starts the loader. A loader still running is joined first, so two never overlap.
void StartSoundLoader();

// Waits for the loader to finish; does nothing when none runs.
void JoinSoundLoader();
