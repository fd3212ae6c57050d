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
    for (; x + 8 <= count; x += 8, p += 32) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), v);
    }
#endif
    std::fill_n(reinterpret_cast<std::uint32_t*>(p), count - x, value);
}

void toBgra(const std::uint8_t* src, std::uint8_t* dst, int count) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0x0000FF00u)), low = _mm_set1_epi32(0xFF);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= count; x += 4, src += 16, dst += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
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
        lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(lo, div255), 7), src);
        hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(hi, div255), 7), src);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x, p += 4) blendPixel(p, r, g, b, a);
}

} // namespace engine::pixels
