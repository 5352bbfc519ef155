// Passing over the lines of a block nobody reads.
#include "objects/SkipBlock.h"

#include <string>

#include "core/Serializer.h"

// Counts open nested blocks, one up for each header and one down for each closing line, until the
// block's own closing line or the end of the text.
bool SkipBlock(Reader& reader)
{
    std::string first;
    std::string second;
    int depth = 0;
    for (;;) {
        switch (reader.ReadLine(first, second)) {
        case EndOfText:
            return false;
        case ObjectHeaderLine:
        case ComponentHeaderLine:
            ++depth;
            break;
        case ClosingLine:
            // The outer header is not counted: header, closing, closing gives depth 1, 0, then
            // true.
            if (depth == 0) {
                return true;
            }
            --depth;
            break;
        case ValueLine:
            break;
        }
    }
}
