// Passing over a block whose reader is unknown (an unknown component or script).
#pragma once

class Reader;

// Reads past the rest of a block whose header has just been read, nested
// blocks included, and consumes its closing line. False when the text ends first.
bool SkipBlock(Reader& reader);
