/*
 * Decodes an image held in memory into four-channel pixels, checking the input length and the size
 * in the header before any pixel is decoded. Each failure returns no picture and sets the error
 * text, with tooLarge telling size refusals from bad data.
 */
#include "engine/net/Picture.h"

#include <climits>
#include <cstring>
#include <stb_image.h>

namespace engine {

std::optional<Picture> Picture::decode(std::span<const std::uint8_t> data, std::size_t maxPixels,
                                       std::string& error, bool& tooLarge) {
    tooLarge = false;
    if (data.empty()) {
        error = "empty picture data";
        return std::nullopt;
    }
    // stb_image takes the length as an int.
    if (data.size() > static_cast<std::size_t>(INT_MAX)) {
        tooLarge = true;
        error = "picture data too large";
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    const int length = static_cast<int>(data.size());
    int w = 0, h = 0, channels = 0;
    // Read the header first so a small file that claims a huge size never gets a buffer.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return std::nullopt;
    }
    // Dividing avoids an overflowing product: with 1000000 pixels allowed and a height of 600 the
    // quotient is 1666, so a width of 1667 is refused. Testing h first prevents division by zero.
    if (w <= 0 || h <= 0 || static_cast<std::size_t>(w) > maxPixels / static_cast<std::size_t>(h)) {
        tooLarge = true;
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds " +
                std::to_string(maxPixels) + " pixels";
        return std::nullopt;
    }
    // The 4 forces four channels whatever the file holds, which the buffer size below relies on.
    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!decoded) {
        error = std::string("picture does not decode: ") + stbi_failure_reason();
        return std::nullopt;
    }
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::memcpy(p.pixels.data(), decoded, p.pixels.size());
    stbi_image_free(decoded);
    return p;
}

} // namespace engine
