#pragma once
// How a window shows its finished frames. The frame is always drawn in software into memory;
// it reaches the screen either as a texture through the GPU's renderer or copied straight into
// the window's own surface. Where the "GPU" is software OpenGL (llvmpipe and the like), the
// texture path costs about 10 ms of CPU and 90 MB per window for nothing, so `Auto` copies.
#include <optional>
#include <string_view>

namespace engine {

enum class WindowPresentation {
    Auto,      // the GPU when there is a real one, else the window surface
    Gpu,       // the accelerated renderer even if it is software OpenGL
    Software,  // the window surface; no OpenGL is loaded
};

/// "auto", "gpu" or "software"; nullopt for anything else.
std::optional<WindowPresentation> parseWindowPresentation(std::string_view name);
const char* windowPresentationName(WindowPresentation presentation);

/// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool isSoftwareGl(std::string_view glRenderer);

/// Whether OpenGL on this machine can only be software: no GPU device node (/dev/dri,
/// /dev/nvidia*) or LIBGL_ALWAYS_SOFTWARE set. Lets `Auto` skip loading OpenGL to find out.
bool onlySoftwareGl();

} // namespace engine
