// Tells which full-screen picture the last frame drew: the off-screen frame
// is compared with the picture file on a grid of points.
#pragma once

#include "graphics/Graphics.h"
#include "support/GlTestContext.h"

#include <SOIL/SOIL.h>

#include <cstdlib>
#include <string>

namespace ScreenPixels {

// Mean difference per channel between the frame and "Texture/<image>" over a
// 6 x 6 grid inside the picture; about 0 when the picture is what is shown.
inline double Difference(const std::string& image)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = SOIL_load_image(("Texture/" + image).c_str(), &width, &height, &channels, SOIL_LOAD_RGB);
    if (pixels == nullptr)
        return 1000.0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Graphics::FrameBuffer());
    const int frameWidth = Graphics::FrameViewport().width;
    const int frameHeight = Graphics::FrameViewport().height;
    double total = 0.0;
    int count = 0;
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 6; ++j) {
            const double u = i / 7.0;
            const double v = j / 7.0;
            const unsigned char* p = pixels + 3 * (static_cast<int>(v * height) * width + static_cast<int>(u * width));
            const GlTest::Pixel shown =
                GlTest::ReadPixel(static_cast<int>(u * frameWidth), static_cast<int>(v * frameHeight), frameHeight);
            total += std::abs(shown.r - p[0]) + std::abs(shown.g - p[1]) + std::abs(shown.b - p[2]);
            count += 3;
        }
    }
    SOIL_free_image_data(pixels);
    return total / count;
}

inline bool Shows(const std::string& image)
{
    return Difference(image) < 12.0;
}

}  // namespace ScreenPixels
