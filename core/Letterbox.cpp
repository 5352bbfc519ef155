// Letterbox computation in single precision, truncated like the window sizes.
#include "core/Letterbox.h"

// Works out the 16:9 width for the window's height and the height for its width, then centres
// whichever fits.
Viewport ComputeLetterboxViewport(int32_t windowWidth, int32_t windowHeight)
{
    const int32_t width16 = static_cast<int32_t>(static_cast<float>(windowHeight) * WideAspect);
    const int32_t height9 = static_cast<int32_t>(static_cast<float>(windowWidth) / WideAspect);
    Viewport viewport;
    // A 1600×720 window gives width16 1280 and x 160; 1280×1024 gives height9 720 and y 152.
    if (width16 < windowWidth) {
        viewport.x = (windowWidth - width16) / 2;
        viewport.y = 0;
        viewport.width = width16;
        viewport.height = windowHeight;
    } else {
        viewport.x = 0;
        viewport.y = (windowHeight - height9) / 2;
        viewport.width = windowWidth;
        viewport.height = height9;
    }
    return viewport;
}
