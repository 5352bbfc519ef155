// Reading a whole data file with a size bound: only regular files are read
// (never a device, a pipe or a folder), and none past MaxDataFileBytes.
#pragma once

#include <cstddef>
#include <string>

// Far above any level, sound bank manifest or shader the game ships (tens of kB).
constexpr size_t MaxDataFileBytes = size_t(16) * 1024 * 1024;

enum class DataFileRead {
    Ok,
    Missing,     // cannot be opened, does not exist, or is a folder
    NotRegular,  // a device, a pipe, a socket
    TooLarge,    // past MaxDataFileBytes
    Failed,      // a read error part way
};

// Reads the whole file into content (replacing it). Nothing is read unless
// the result is Ok.
DataFileRead ReadDataFile(const std::string& path, std::string& content);

// The one line printed for a refused file: "<path> not read: <why>", or
// nothing for Ok and Missing (callers name a missing file in their own way).
void ReportDataFileRead(const std::string& path, DataFileRead result);
