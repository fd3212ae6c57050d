/*
 * Fills, blends and converts rows of four-byte pixels for software drawing. With SSE2 each
 * function takes the row in blocks of four or eight pixels and leaves the remainder to a tail;
 * without it x stays 0 and the tail does the whole row. Block and tail must give the same bytes,
 * or a pixel's result would depend on its place in the row. Nothing is clipped here: the caller's
 * row must hold count pixels.
 */
#include "engine/render/PixelOps.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixels {

void fillRow(std::uint8_t* p, int count, std::uint32_t value) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    // Eight pixels are 32 bytes, two unaligned stores; a count of 19 takes two rounds and leaves 3
    // pixels to fill_n.
    for (; x + 8 <= count; x += 8, p += 32) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), v);
    }
#endif
    std::fill_n(reinterpret_cast<std::uint32_t*>(p), count - x, value);
}

// Bytes 10, 20, 30, 40 become 30, 20, 10, 255. The two rows must not be the same memory: the tail
// writes dst[0] before it reads src[0], so red would be lost.
void toBgra(const std::uint8_t* src, std::uint8_t* dst, int count) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0x0000FF00u)), low = _mm_set1_epi32(0xFF);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= count; x += 4, src += 16, dst += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        // In a little-endian lane red is the lowest byte and blue the third, so shifts by 16
        // exchange them while green stays put.
        const __m128i red = _mm_slli_epi32(_mm_and_si128(p, low), 16);
        const __m128i blue = _mm_and_si128(_mm_srli_epi32(p, 16), low);
        const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(p, keep), opaque), _mm_or_si128(red, blue));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
    }
#endif
    for (; x < count; ++x, src += 4, dst += 4) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        dst[3] = 0xFF;
    }
}

void blendMaskRow(std::uint8_t* p, const std::uint8_t* alpha, int count, unsigned r, unsigned g, unsigned b) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: dst × (256 − a) + src × a fits, being at most 255 × 256.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), k256 = _mm_set1_epi16(256);
    const __m128i src = _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0,
                                       static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    auto select = [](__m128i mask, __m128i yes, __m128i no) {
        return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
    };
    auto mix = [&](__m128i d, __m128i a) {
        const __m128i colour =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(k256, a)), _mm_mullo_epi16(src, a)), 8);
        const __m128i cover = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
        // The formula alone is not exact at the ends. At a = 255 a colour of 255 over 0 would give
        // 254, so the source is taken as it is; at a = 0 an alpha byte of 255 would fall to 254,
        // so the old pixel is kept.
        __m128i out = select(alphaLanes, cover, colour);
        out = select(_mm_andnot_si128(alphaLanes, _mm_cmpeq_epi16(a, full)), src, out);
        return select(_mm_cmpeq_epi16(a, zero), d, out);
    };
    for (; x + 4 <= count; x += 4, p += 16) {
        std::uint32_t four;
        __builtin_memcpy(&four, alpha + x, 4);
        if (four == 0) continue;
        // Each pixel's coverage in its four lanes.
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        // Doubling here and again in the mix calls spreads a0 a1 a2 a3 to four lanes of a0 and
        // four of a1, then the same for a2 and a3.
        a = _mm_unpacklo_epi16(a, a);
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i lo = mix(_mm_unpacklo_epi8(px, zero), _mm_unpacklo_epi32(a, a));
        const __m128i hi = mix(_mm_unpackhi_epi8(px, zero), _mm_unpackhi_epi32(a, a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x, p += 4) {
        const unsigned a = alpha[x];
        if (a == 0) continue;
        if (a == 255) {
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
            p[3] = 255;
            continue;
        }
        // Colour 200 over 100 at coverage 128 gives (100 × 128 + 200 × 128) >> 8 = 150.
        p[0] = static_cast<std::uint8_t>((p[0] * (256 - a) + r * a) >> 8);
        p[1] = static_cast<std::uint8_t>((p[1] * (256 - a) + g * a) >> 8);
        p[2] = static_cast<std::uint8_t>((p[2] * (256 - a) + b * a) >> 8);
        p[3] = static_cast<std::uint8_t>(a + ((p[3] * (255 - a)) >> 8));
    }
}

// r, g and b must not exceed a, as premultiplied colours don't: each sum then stays within a +
// (255 − a) = 255, and the saturating pack agrees with blendPixel's narrowing cast.
void blendRow(std::uint8_t* p, int count, unsigned r, unsigned g, unsigned b, unsigned a) {
    int x = 0;
#if defined(__SSE2__)
    const unsigned inva = 255 - a;
    const __m128i zero = _mm_setzero_si128();
    const __m128i scale = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i div255 = _mm_set1_epi16(static_cast<short>(0x8081));  // (t × 0x8081) >> 23 == t / 255
    const __m128i src = _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b),
                                       static_cast<short>(a), static_cast<short>(r), static_cast<short>(g),
                                       static_cast<short>(b), static_cast<short>(a));
    for (; x + 4 <= count; x += 4, p += 16) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), scale);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), scale);
        // The high half of the product is already >> 16, so 7 more bits make 23. For a byte of 200
        // and inva 127, t = 25400 and the quotient is 99, rounded down as in blendPixel.
        lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(lo, div255), 7), src);
        hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(hi, div255), 7), src);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x, p += 4) blendPixel(p, r, g, b, a);
}

} // namespace engine::pixels
