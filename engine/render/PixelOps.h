#pragma once
// Row operations on R, G, B, A pixels in memory (an ABGR8888 surface): the fills every
// rectangle and antialiased span of the software backends comes down to.
#include <cstdint>

namespace engine::pixels {

/// Stores one 32-bit pixel value `count` times.
void fillRow(std::uint8_t* row, int count, std::uint32_t value);
/// dst = src + dst × (255 − a) / 255 per byte, the source premultiplied by a (as SDL blends).
void blendRow(std::uint8_t* row, int count, unsigned r, unsigned g, unsigned b, unsigned a);
/// A line of text over the row, as SDL's blitter draws a blended texture: where the coverage
/// `alpha[i]` is 0 nothing changes, where it is 255 the pixel becomes (r, g, b, 255); elsewhere
/// each colour byte becomes dst + (src − dst) × a / 256 and the alpha byte a + dst × (255 − a) / 256,
/// both rounded down.
void blendMaskRow(std::uint8_t* row, const std::uint8_t* alpha, int count, unsigned r, unsigned g, unsigned b);
/// R, G, B, A pixels to 32-bit pixels with blue in the lowest byte (ARGB8888 / XRGB8888 as a
/// display takes them), the top byte 0xFF: a window's surface filled from our frame.
void toBgra(const std::uint8_t* src, std::uint8_t* dst, int count);
/// blendRow for one pixel, inline: antialiased edges are mostly single pixels.
inline void blendPixel(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a) {
    const unsigned inva = 255 - a;
    p[0] = static_cast<std::uint8_t>(r + p[0] * inva / 255);
    p[1] = static_cast<std::uint8_t>(g + p[1] * inva / 255);
    p[2] = static_cast<std::uint8_t>(b + p[2] * inva / 255);
    p[3] = static_cast<std::uint8_t>(a + p[3] * inva / 255);
}

} // namespace engine::pixels
