// Picture sizes come from the header alone, for every format the decoder
// takes, and a side past the limit is refused at and past the limit.
#include "graphics/PictureHeader.h"
#include "support/TempDirHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Most significant byte first: 640 is 0x280 and becomes 00 00 02 80. The braces build the string
// from single characters, so zero bytes are kept and the length is always 4.
std::string Big32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string Big16(uint32_t v)
{
    return {char(v >> 8), char(v)};
}
// Least significant byte first: 640 becomes 80 02. Values above 65535 lose their upper bits here,
// which Little32 avoids by passing the halves separately, low half first.
std::string Little16(uint32_t v)
{
    return {char(v), char(v >> 8)};
}
std::string Little32(uint32_t v)
{
    return Little16(v & 0xffff) + Little16(v >> 16);
}

// The signature, then an IHDR chunk of 13 bytes: width, height and five single-byte fields.
// Literals that hold zero bytes are given an explicit length, because without it the string would
// end at the first zero.
std::string Png(uint32_t w, uint32_t h)
{
    return std::string("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDR" + Big32(w) + Big32(h) +
           std::string("\x08\x06\0\0\0", 5);
}

// Segment lengths include their own two bytes: 2 + 4 for JFIF, and 2 + 1 + 2 + 2 + 4 = 11 for the
// frame. The height comes before the width.
std::string Jpeg(uint32_t w, uint32_t h)
{
    // Start of image, an application segment to skip, then a baseline frame.
    return std::string("\xff\xd8\xff\xe0", 4) + Big16(6) + "JFIF" + std::string("\xff\xc0", 2) + Big16(11) + '\x08' +
           Big16(h) + Big16(w) + std::string("\x03\x01\x11\x00", 4);
}

// Sixteen filler bytes after the two-letter mark put the width at offset 18 and the height at 22.
std::string Bmp(uint32_t w, uint32_t h)
{
    return "BM" + std::string(16, '\0') + Little32(w) + Little32(h) + std::string(8, '\0');
}
// The height, at offset 12, comes before the width, at 16.
std::string Dds(uint32_t w, uint32_t h)
{
    return "DDS " + Little32(124) + Little32(0) + Little32(h) + Little32(w) + std::string(8, '\0');
}
// The version, six reserved bytes and the channel count come first, so the height is at offset 14
// and the width at 18.
std::string Psd(uint32_t w, uint32_t h)
{
    return "8BPS" + Big16(1) + std::string(6, '\0') + Big16(4) + Big32(h) + Big32(w) + Big16(8);
}
// This header is text: the sides are decimal numbers on the resolution line, again with the height
// first.
std::string Hdr(uint32_t w, uint32_t h)
{
    return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(h) + " +X " + std::to_string(w) + "\n";
}
// There is no signature here: the third byte gives the picture type, and the 16-bit sides start at
// offset 12.
std::string Tga(uint32_t w, uint32_t h)
{
    return std::string("\0\0\x02", 3) + std::string(9, '\0') + Little16(w) + Little16(h) + "\x20\x08";
}

struct Format {
    const char* name;
    std::string (*header)(uint32_t, uint32_t);
};

TEST(PictureHeader, EveryFormatGivesItsSizeAndTheLimitHoldsAtBothSides)
{
    TestTempDir dir;
    const Format formats[] = {{"png", Png}, {"jpeg", Jpeg}, {"bmp", Bmp}, {"dds", Dds},
                              {"psd", Psd}, {"hdr", Hdr},   {"tga", Tga}};
    const uint32_t limit = MaxPictureSide;
    // The limit itself is still accepted. One past it is refused on either side alone, even when
    // the other side is just 16.
    struct Sides {
        uint32_t width, height;
        bool within;
    } const sizes[] = {
        {640, 480, true}, {limit, limit, true}, {limit + 1, 16, false}, {16, limit + 1, false}, {16384, 16384, false}};
    for (const Format& format : formats) {
        for (const Sides& sides : sizes) {
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(sides.width) + "x" +
                         std::to_string(sides.height));
            const std::string path = dir.File(std::string("picture.") + format.name);
            // Each size overwrites the same path, so every read has to look at the file's present
            // bytes.
            WriteTestFile(path, format.header(sides.width, sides.height));
            PictureSize size;
            // Reading the size succeeds even for a picture that is too large. The refusal is left
            // to PictureWithinLimit.
            ASSERT_TRUE(ReadPictureSize(path, &size));
            EXPECT_EQ(size.width, int(sides.width));
            EXPECT_EQ(size.height, int(sides.height));
            EXPECT_EQ(PictureWithinLimit(path), sides.within);
        }
    }
}

TEST(PictureHeader, SidesPastAnIntAndUnreadableFilesAreRefused)
{
    TestTempDir dir;
    const std::string huge = dir.File("huge.png");
    // This width does not fit in an int. Converted carelessly it would become -1, which would pass
    // a plain comparison with the limit.
    WriteTestFile(huge, Png(0xffffffffu, 1));
    EXPECT_FALSE(PictureWithinLimit(huge));
    const std::string topDown = dir.File("topdown.bmp");
    // A negative height marks a bitmap whose rows are stored from the top down. The cast stores
    // -64 as its 32-bit pattern, and the size must come back as 64.
    WriteTestFile(topDown, Bmp(64, uint32_t(-64)));
    PictureSize size;
    ASSERT_TRUE(ReadPictureSize(topDown, &size));
    EXPECT_EQ(size.height, 64);
    EXPECT_FALSE(PictureWithinLimit(dir.File("absent.png")));
    const std::string shortFile = dir.File("short.png");
    // Just the first four of the signature's eight bytes, so there is no size to read. A file that
    // cannot be measured counts as outside the limit.
    WriteTestFile(shortFile, "\x89PNG");
    EXPECT_FALSE(PictureWithinLimit(shortFile));
}

}  // namespace
