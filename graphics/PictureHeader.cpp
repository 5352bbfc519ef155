// Picture sizes from the headers of the formats the image decoder reads.
#include "graphics/PictureHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// None of the four readers checks bounds: the caller must have made sure that the last byte read
// lies inside the buffer.
uint32_t Big16(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) << 8 | b[at + 1];
}
uint32_t Big32(const Bytes& b, size_t at)
{
    // The bytes 00 00 04 00 give 0 << 16 | 1024, which is 1024.
    return Big16(b, at) << 16 | Big16(b, at + 2);
}
uint32_t Little16(const Bytes& b, size_t at)
{
    return uint32_t(b[at + 1]) << 8 | b[at];
}
uint32_t Little32(const Bytes& b, size_t at)
{
    return Little16(b, at + 2) << 16 | Little16(b, at);
}

bool Starts(const Bytes& b, const char* magic)
{
    // strlen stops at a zero byte, so a signature containing one would be compared only up to
    // there.
    const size_t length = std::strlen(magic);
    return b.size() >= length && std::memcmp(b.data(), magic, length) == 0;
}

// Sides beyond int are reported as the largest int: past any limit.
PictureSize SizeOf(int64_t width, int64_t height)
{
    // A negative side also becomes the largest int, so a damaged header fails the limit test
    // instead of passing as a small number.
    const int64_t most = INT32_MAX;
    return {int(width < 0 ? most : std::min(width, most)), int(height < 0 ? most : std::min(height, most))};
}

// JPEG: the first start-of-frame marker holds the height and width.
bool JpegSize(std::ifstream& file, PictureSize* size)
{
    // Skips the two-byte start-of-image marker; from here each segment opens with a two-byte
    // marker and a two-byte length.
    file.seekg(2);
    unsigned char marker[4];
    while (file.read(reinterpret_cast<char*>(marker), 4)) {
        if (marker[0] != 0xff)
            return false;
        const int kind = marker[1];
        const std::streamoff length = std::streamoff(marker[2]) << 8 | marker[3];
        // C4, C8 and CC lie in the same range but are not frame headers: Huffman tables, a
        // reserved code and arithmetic coding conditioning.
        const bool frame = kind >= 0xc0 && kind <= 0xcf && kind != 0xc4 && kind != 0xc8 && kind != 0xcc;
        if (frame) {
            // Byte 0 is the sample precision; the height in bytes 1 and 2 comes before the width
            // in 3 and 4.
            unsigned char header[5];
            if (!file.read(reinterpret_cast<char*>(header), 5))
                return false;
            *size = SizeOf(header[3] << 8 | header[4], header[1] << 8 | header[2]);
            return true;
        }
        if (length < 2)
            return false;
        // The length counts its own two bytes, already read: a segment of length 16 has 14 left to
        // skip. A length below 2 would move backwards, hence the test above.
        file.seekg(length - 2, std::ios::cur);
    }
    return false;
}

// Radiance HDR: text lines, then a resolution line "-Y <height> +X <width>".
bool HdrSize(std::ifstream& file, PictureSize* size)
{
    file.seekg(0);
    std::string line;
    // The line limit bounds the search when no resolution line turns up.
    for (int lines = 0; lines < 64 && std::getline(file, line); ++lines) {
        long long height = 0, width = 0;
        char ySign = 0, xSign = 0;
        if (std::sscanf(line.c_str(), "%cY %lld %cX %lld", &ySign, &height, &xSign, &width) == 4) {
            *size = SizeOf(width, height);
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReadPictureSize(const std::string& path, PictureSize* size)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    Bytes head(32, 0);
    file.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(size_t(file.gcount()));
    // A file shorter than 32 bytes leaves the stream failed, and the seeks in JpegSize and HdrSize
    // would then do nothing.
    file.clear();
    // The width sits at byte 16, after the 8-byte signature and the length and type of the first
    // chunk.
    if (head.size() >= 24 && Starts(head, "\x89PNG\r\n\x1a\n")) {
        *size = SizeOf(Big32(head, 16), Big32(head, 20));
        return true;
    }
    if (head.size() >= 2 && head[0] == 0xff && head[1] == 0xd8)
        return JpegSize(file, size);
    if (head.size() >= 26 && Starts(head, "BM")) {
        // Rows stored top-down give a negative height.
        const int32_t height = int32_t(Little32(head, 22));
        *size = SizeOf(int32_t(Little32(head, 18)), height == INT32_MIN ? INT32_MAX : (height < 0 ? -height : height));
        return true;
    }
    // DDS stores the height before the width, as does PSD below.
    if (head.size() >= 20 && Starts(head, "DDS ")) {
        *size = SizeOf(Little32(head, 16), Little32(head, 12));
        return true;
    }
    if (head.size() >= 22 && Starts(head, "8BPS")) {
        *size = SizeOf(Big32(head, 18), Big32(head, 14));
        return true;
    }
    if (Starts(head, "#?RADIANCE") || Starts(head, "#?RGBE"))
        return HdrSize(file, size);
    // TGA has no signature at its start, so it must come last: whatever matched nothing above and
    // has 18 bytes is read as TGA, and true does not prove that the file is a picture.
    if (head.size() >= 18) {
        *size = SizeOf(Little16(head, 12), Little16(head, 14));
        return true;
    }
    return false;
}

bool PictureWithinLimit(const std::string& path)
{
    PictureSize size;
    // A file whose size cannot be read counts as over the limit, and a side of exactly
    // MaxPictureSide still passes.
    return ReadPictureSize(path, &size) && size.width <= MaxPictureSide && size.height <= MaxPictureSide;
}
