// The incremental preloader the logo screen calls once per frame: the font
// first, then the 71 images, one item per call (Graphics::LoadNextResource).
#pragma once

#include <array>
#include <cstddef>

// The preloader back at its first item (the font), as at the start of a run.
void RestartPreload();

constexpr std::size_t FontPreloadCount = 1;
constexpr std::size_t TexturePreloadCount = 71;
extern const std::array<const char*, FontPreloadCount> FontPreloadList;
extern const std::array<const char*, TexturePreloadCount> TexturePreloadList;
