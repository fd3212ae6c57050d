#pragma once
// Row operations on R, G, B, A pixels in memory (an ABGR8888 surface): the fills every
// rectangle and antialiased span of the software backends comes down to.
#include <cstdint>

namespace engine::pixels {

/// Stores one 32-bit pixel value `count` times.
void fillRow(std::uint8_t* row, int count, std::uint32_t value);
/// dst = src + dst × (255 − a) / 255 per byte, the source premultiplied by a (as SDL blends).
void blendRow(std::uint8_t* row, int count, unsigned r, unsigned g, unsigned b, unsigned a);

} // namespace engine::pixels
