/*
 * Saves the last frame as a PNG: the backend's readPixels fills a picture of tightly packed
 * four-byte pixels, which is then encoded to the path; if either step fails, it logs and returns
 * false.
 */
#include "engine/render/Renderer.h"

#include <stb_image_write.h>

#include "engine/log/Debug.h"

namespace engine {

bool Renderer::saveScreenshot(const std::string& path) {
    Picture frame;
    if (!readPixels(frame)) {
        Debug::logError("screenshot " + path + ": the frame cannot be read");
        return false;
    }
    if (!stbi_write_png(path.c_str(), frame.width, frame.height, 4, frame.pixels.data(), frame.width * 4)) {
        Debug::logError("screenshot " + path + ": cannot write the file");
        return false;
    }
    Debug::log("screenshot written to " + path);
    return true;
}

} // namespace engine
