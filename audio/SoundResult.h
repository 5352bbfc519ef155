// Result codes of the sound layer: 0 is success, every failure has a number
// and a short English text for diagnostics.
#pragma once

namespace sound {

enum class Result : int {
    Ok = 0,
    InvalidHandle = 1,
    NotInitialized = 2,
    FileNotFound = 3,
    FileBad = 4,
    EventNotFound = 5,
    BusNotFound = 6,
    InvalidParam = 7,
    AlreadyLoaded = 8,
    SampleBad = 9,
    WrongMode = 10,
};

// Short text for a result, e.g. "Invalid handle" for Result::InvalidHandle.
const char* ResultText(Result result);

inline int ResultCode(Result result)
{
    return static_cast<int>(result);
}

}  // namespace sound
