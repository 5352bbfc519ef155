// A picture's size read from its file header, before anything is decoded, so
// a huge picture is refused instead of stalling the loader.
#pragma once

#include <string>

// Widest or tallest picture loaded; the game's own are at most 2048.
constexpr int MaxPictureSide = 8192;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size the header of a PNG, JPEG, BMP, DDS, PSD or HDR file gives (any
// other file is read as TGA, the decoder's last guess); false when the file
// cannot be read or gives no size.
bool ReadPictureSize(const std::string& path, PictureSize* size);

// True when the header gives a size within MaxPictureSide on both sides.
bool PictureWithinLimit(const std::string& path);
