// Texts of the sound layer's result codes.
#include "audio/SoundResult.h"

namespace sound {

// Maps each result code to a string literal, which callers may keep and must not free.
const char* ResultText(Result result)
{
    // With no default label, a compiler that warns about unhandled enumerators can point out a new
    // code that has no text.
    switch (result) {
    case Result::Ok:
        return "No error.";
    case Result::InvalidHandle:
        return "The handle is empty, stale or was never obtained.";
    case Result::NotInitialized:
        return "The sound system is not initialized.";
    case Result::FileNotFound:
        return "File not found.";
    case Result::FileBad:
        return "The bank file could not be read.";
    case Result::EventNotFound:
        return "No event has that path.";
    case Result::BusNotFound:
        return "No bus has that path.";
    case Result::InvalidParam:
        return "A parameter is out of range.";
    case Result::AlreadyLoaded:
        return "The bank is already loaded.";
    case Result::SampleBad:
        return "The sample file could not be read.";
    case Result::WrongMode:
        return "The call does not fit the system's output mode.";
    }
    // Reached only by a value that is no enumerator, such as 11 cast to Result.
    return "Unknown result.";
}

}  // namespace sound
