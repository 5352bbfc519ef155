// Reads the text manifest of a sound bank: the buses, events and lookup
// strings it defines. Lines:
//   bus    <path>
//   event  <path> <sample> <loop 0|1> <loopstart s> <fadeout s> <volume> <bus path> <cap>
//   string <path>
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include "audio/SoundResult.h"

#include <string>
#include <vector>

namespace sound {

struct BankEventEntry {
    std::string path;
    std::string sampleFile;
    bool loop = false;
    float loopStart = 0.0f;
    float fadeOut = 0.0f;
    float volume = 1.0f;
    std::string bus;
    int cap = 1;
};

struct BankContents {
    std::vector<std::string> buses;
    std::vector<BankEventEntry> events;
    std::vector<std::string> strings;
};

// Parses manifest text; FileBad (and nothing filled) on a malformed line.
Result ParseBankText(const std::string& text, BankContents* out);

// Reads and parses a bank file: FileNotFound, FileBad or Ok.
Result ReadBankFile(const std::string& path, BankContents* out);

}  // namespace sound
