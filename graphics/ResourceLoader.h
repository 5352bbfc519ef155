// The incremental preloader the logo screen calls once per frame: the font
// first, then the 71 images, one item per call (Graphics::LoadNextResource).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

extern uint32_t ResourceIndex;
extern bool LoadingFonts;

constexpr std::size_t FontPreloadCount = 1;
constexpr std::size_t TexturePreloadCount = 71;
extern const std::array<const char*, FontPreloadCount> FontPreloadList;
extern const std::array<const char*, TexturePreloadCount> TexturePreloadList;
