// The ring's reach, strip by strip of rows: in each strip the columns whose
// distance from the centre can fall within the reach of the ring.
#include "graphics/RippleReach.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int StripRows = 16;
// Pixels added around every rectangle against rounding in the shader.
constexpr int MarginPixels = 2;

struct Span {
    double low = 0.0;
    double high = 0.0;
};

// Screen x (0..1) of the columns whose horizontal distance from the centre
// lies in [near, far] (in aspect-scaled terms): one or two spans.
int ColumnSpans(double centreX, double nearDx, double farDx, Span spans[2])
{
    const double nearU = nearDx / WaveAspect;
    const double farU = farDx / WaveAspect;
    if (nearU <= 0.0) {
        spans[0] = Span{centreX - farU, centreX + farU};
        return 1;
    }
    spans[0] = Span{centreX - farU, centreX - nearU};
    spans[1] = Span{centreX + nearU, centreX + farU};
    return 2;
}

}  // namespace

std::vector<PixelRect> RippleReach(const Viewport& viewport, const Vec3& centre, float gTime)
{
    std::vector<PixelRect> rects;
    if (viewport.width <= 0 || viewport.height <= 0)
        return rects;
    // Terms that are not numbers give no reach: the whole viewport then.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(gTime))
        return {PixelRect{viewport.x, viewport.y, viewport.width, viewport.height}};
    const double width = viewport.width;
    const double height = viewport.height;
    const double margin = MarginPixels / height;
    const double ring = static_cast<double>(gTime) * WaveRingSpeed;
    const double reach = WaveReachInWidths * WaveRingWidth + margin;
    const double inner = ring - reach;
    const double outer = ring + reach;

    for (int row = 0; row < viewport.height; row += StripRows) {
        const int rows = std::min(StripRows, viewport.height - row);
        // Pixel centres of the strip, in screen terms, measured from the centre.
        const double top = (row + rows - 0.5) / height - centre.y;
        const double bottom = (row + 0.5) / height - centre.y;
        const double nearDy = bottom <= 0.0 && top >= 0.0 ? 0.0 : std::min(std::fabs(top), std::fabs(bottom));
        const double farDy = std::max(std::fabs(top), std::fabs(bottom));
        if (outer * outer < nearDy * nearDy)
            continue;
        const double farDx = std::sqrt(outer * outer - nearDy * nearDy);
        const double nearDx = inner > farDy ? std::sqrt(inner * inner - farDy * farDy) : 0.0;
        Span spans[2];
        const int count = ColumnSpans(centre.x, nearDx, farDx, spans);
        for (int i = 0; i < count; ++i) {
            const double first = std::floor(spans[i].low * width - 0.5) - MarginPixels;
            const double last = std::ceil(spans[i].high * width - 0.5) + MarginPixels;
            const int left = static_cast<int>(std::clamp(first, 0.0, width - 1.0));
            const int right = static_cast<int>(std::clamp(last, 0.0, width - 1.0));
            if (last < 0.0 || first > width - 1.0 || right < left)
                continue;
            rects.push_back(PixelRect{viewport.x + left, viewport.y + row, right - left + 1, rows});
        }
    }
    return rects;
}
