/*
 * Converts the presentation setting to and from its name, and judges whether OpenGL would run in
 * software, either from a renderer string or from the environment and device nodes.
 */
#include "engine/render/WindowPresentation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

std::optional<WindowPresentation> parseWindowPresentation(std::string_view name) {
    if (name == "auto") return WindowPresentation::Auto;
    if (name == "gpu") return WindowPresentation::Gpu;
    if (name == "software") return WindowPresentation::Software;
    return std::nullopt;
}

const char* windowPresentationName(WindowPresentation presentation) {
    switch (presentation) {
        case WindowPresentation::Gpu: return "gpu";
        case WindowPresentation::Software: return "software";
        case WindowPresentation::Auto: break;
    }
    // Reached by Auto and by a value outside the enum.
    return "auto";
}

bool isSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool onlySoftwareGl() {
    // Unset, empty and "0" all count as not forced.
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::string(forced) != "0")
        return true;
    std::error_code error;
    // With the error_code overload a missing directory yields an empty loop instead of an
    // exception, and the check goes on to the NVIDIA nodes.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return false;
    }
    return !std::filesystem::exists("/dev/nvidia0", error) && !std::filesystem::exists("/dev/nvidiactl", error);
}

} // namespace engine
