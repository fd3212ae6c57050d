// How a window shows its frames: the choice of path, and the frame arriving intact in the
// window's own surface (the dummy video driver gives a window with a surface and no GPU).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "PixelProbe.h"
#include "engine/log/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/WindowPresentation.h"

using namespace engine;
using rendertest::Frame;

TEST(WindowPresentation, NamesAndSoftwareRasterisersAreRecognised) {
    EXPECT_EQ(parseWindowPresentation("auto"), WindowPresentation::Auto);
    EXPECT_EQ(parseWindowPresentation("gpu"), WindowPresentation::Gpu);
    EXPECT_EQ(parseWindowPresentation("software"), WindowPresentation::Software);
    // Names must match exactly, including case; anything else, even an empty string, gives no
    // value instead of a default.
    for (const char* bad : {"", "GPU", "opengl", "soft"}) EXPECT_EQ(parseWindowPresentation(bad), std::nullopt) << bad;
    // Each name must parse back to the choice it came from, so the two functions have to change
    // together.
    for (auto p : {WindowPresentation::Auto, WindowPresentation::Gpu, WindowPresentation::Software})
        EXPECT_EQ(parseWindowPresentation(windowPresentationName(p)), p);

    // The AMD entry shows that finding \"LLVM\" in the name is not enough to call it software. An
    // empty name counts as not software.
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa swrast", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},  // LLVM, yet a GPU
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

TEST(WindowPresentation, WithoutAGpuEveryChoiceShowsTheFrameThroughTheWindowSurface) {
    // The final 0 leaves a driver alone that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (auto choice : {WindowPresentation::Auto, WindowPresentation::Gpu, WindowPresentation::Software}) {
        SCOPED_TRACE(windowPresentationName(choice));
        // Created before the renderer, because the presentation path is logged while the window is
        // being set up.
        LogCapture log;
        auto renderer = createWindowRenderer("test", 320, 200, choice);
        ASSERT_TRUE(renderer);
        auto* window = dynamic_cast<SdlRenderer*>(renderer.get());
        ASSERT_TRUE(window && window->window());
        // Even an explicit request for the GPU must fall back to the surface and still give a
        // working renderer.
        EXPECT_TRUE(window->presentsThroughWindowSurface());
        EXPECT_TRUE(log.contains("presented through the window surface"));

        renderer->beginFrame(Color::rgba8(20, 30, 50));
        fillRoundedRect(*renderer, {20, 20, 200, 120}, 24, Color::rgba8(240, 180, 40));
        fillCircle(*renderer, {250, 130}, 50.5f, Color(0.2f, 0.6f, 1.0f, 0.5f));
        renderer->drawText("Frame", {30, 150}, TextStyle{});
        renderer->endFrame();

        // The window holds the frame, pixel for pixel, whatever its own pixel format.
        const Frame drawn(*renderer);
        ASSERT_TRUE(drawn.ok());
        // The surface belongs to the window, so it is not freed here.
        SDL_Surface* shown = SDL_GetWindowSurface(window->window());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->w, 320);
        int different = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                Uint32 pixel = 0;
                // Copies four bytes per pixel, stepping by the pitch; memcpy avoids reading the
                // bytes through a pointer of another type.
                std::memcpy(&pixel, static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
                Uint8 r = 0, g = 0, b = 0;
                // Decodes by the surface's own format, so the channel order may differ from the
                // frame's. Alpha is left out of the comparison.
                SDL_GetRGB(pixel, shown->format, &r, &g, &b);
                const auto want = drawn.at(x, y);
                different += (want.r == r && want.g == g && want.b == b) ? 0 : 1;
            }
        EXPECT_EQ(different, 0);
        // Guards against two equally blank pictures. The rounded rectangle alone covers about
        // 23500 pixels: 200 * 120 less some 494 at the corners.
        EXPECT_GT(drawn.countNot(Color::rgba8(20, 30, 50), 0, 0, 320, 200), 20000) << "the frame drew something";
    }
}
