#pragma once
// A decoded picture (downloaded icons): RGBA, 4 bytes per pixel, rows top to bottom.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    /// Decodes PNG, JPEG, BMP, GIF (first frame) or TGA data. On failure returns nothing and sets
    /// `error`; `tooLarge` then tells a picture of more than `maxPixels` pixels (refused before
    /// decoding) from data that is not a picture. Safe on any thread.
    static std::optional<Picture> decode(std::span<const std::uint8_t> data, std::size_t maxPixels,
                                         std::string& error, bool& tooLarge);
};

} // namespace engine
