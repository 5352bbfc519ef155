// Small sound files for the audio tests: WAVs of known content and a bank
// manifest, written into a fresh folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

// A new empty folder under the build tree, named after the running test.
std::string MakeTestFolder();

// Writes 16-bit mono samples (-1..1) at the given rate.
void WriteWav(const std::string& path, const std::vector<float>& samples, int rate);

// A mono WAV (16-bit, or 32-bit float) whose data chunk claims dataBytes; the
// file then holds presentBytes of zero samples, sparse on disk.
void WriteWavHeader(const std::string& path, bool isFloat, std::uint32_t dataBytes, std::uint64_t presentBytes);

std::vector<float> Sine(float hz, float amplitude, float seconds, int rate);
std::vector<float> Constant(float value, float seconds, int rate);

void WriteText(const std::string& path, const std::string& text);

float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = static_cast<size_t>(-1));
float Rms(const std::vector<float>& samples, size_t from = 0, size_t to = static_cast<size_t>(-1));
// Index one past the last sample louder than the threshold (0 when all quiet).
size_t AudibleEnd(const std::vector<float>& samples, float threshold = 1e-3f);

}  // namespace soundtest
