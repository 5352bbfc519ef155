// Fuzzing the text reader: the input is the whole text of one file.
#include "FuzzTargets.h"

#include "core/Serializer.h"

#include <string>

int FuzzTextReader(const uint8_t* data, size_t size)
{
    const std::string name = "fuzz-reader.txt";
    TextFileCache::Store(name, std::string(reinterpret_cast<const char*>(data), size));

    Reader reader;
    if (!reader.Open(name))
        return 0;
    // Alternate line reads and typed reads so both paths meet every line kind.
    std::string first, second;
    for (int i = 0; !reader.AtEnd() && i < 100000; ++i) {
        switch (i % 5) {
        case 0:
            reader.ReadLine(first, second);
            break;
        case 1:
            (void)reader.ReadFloat();
            break;
        case 2:
            (void)reader.ReadInt();
            break;
        case 3:
            (void)reader.ReadBool();
            break;
        default:
            (void)reader.ReadString();
            break;
        }
    }
    (void)ParseFloatClamped(first);
    (void)ParseIntClamped(second);
    TextFileCache::Drop(name);
    return 0;
}
