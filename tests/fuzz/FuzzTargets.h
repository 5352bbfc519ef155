// The fuzzed entry points. Each takes one input and must return 0; a crash,
// a sanitizer report or a hang is the finding. The libFuzzer drivers and the
// replay test of the regular suite both call these.
#pragma once

#include <cstddef>
#include <cstdint>

// Indented text through the Reader: every line kind and typed read.
int FuzzTextReader(const uint8_t* data, size_t size);

// A level file through LoadLevel with every registered component and script,
// then one frame's update, a physics step, save, reload and the sweep.
// Call SetUpLevelFuzzing once before the first input.
void SetUpLevelFuzzing();
int FuzzLevelFile(const uint8_t* data, size_t size);

// A level file loaded onto a fresh match, saved, loaded from the save, saved
// again, then 200 whole frames of the game (headless). Call
// SetUpLevelFramesFuzzing once before the first input.
void SetUpLevelFramesFuzzing();
int FuzzLevelFrames(const uint8_t* data, size_t size);

// A level file in the editor: each object selected, every bar variable set
// and every button pressed, with an update after each. Call
// SetUpEditorFuzzing once before the first input.
void SetUpEditorFuzzing();
int FuzzEditor(const uint8_t* data, size_t size);

// A sound bank manifest: parsed, loaded by a silent studio, every event
// played and mixed. Samples are looked up beside the shipped banks.
int FuzzSoundBank(const uint8_t* data, size_t size);
