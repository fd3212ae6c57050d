// Text is blended into the frame by our own row blender instead of SDL's blitter; the frames
// must stay the same bytes as SDL made them, for every coverage over every pixel value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>

#include "PixelProbe.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/render/FontFiles.h"
#include "engine/render/PixelOps.h"
#include "engine/render/Renderer.h"
#include "engine/render/TtfLibrary.h"

using namespace engine;

namespace {

// A surface with SDL's software renderer on top. The renderer draws into the surface's memory, so
// row() sees its results directly, and it has to be destroyed before the surface.
struct SdlCanvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlCanvas(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SdlCanvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Steps by the pitch, since a row may be padded beyond four bytes per pixel.
    std::uint8_t* row(int y) const { return static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch; }
    /// `glyphs` (ARGB8888) blended at (x, y) by SDL's own software renderer.
    void blit(SDL_Surface* glyphs, int x, int y) const {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, glyphs);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{x, y, glyphs->w, glyphs->h};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
        // SDL may queue drawing commands; flushing makes sure that the pixels are written before
        // row() is read.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(t);
    }
};

} // namespace

TEST(TextBlend, EveryCoverageOverEveryPixelValueBlendsAsSdlsBlitterDoes) {
    std::string error;
    ASSERT_TRUE(SdlLibrary::open(error)) << error;
    // Column x carries coverage x % 256 (an odd width runs the four-pixel loop and its tail);
    // row y is the destination's value in every byte, alpha included.
    constexpr int kW = 259, kH = 256;
    // All are opaque, because the coverage alone supplies the alpha here: blendMaskRow receives
    // only red, green and blue.
    const SDL_Color colours[] = {{255, 200, 40, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {37, 129, 200, 255}};
    for (const SDL_Color c : colours) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        std::vector<std::uint8_t> coverage(kW);
        // The last three columns wrap round, so x = 258 carries coverage 2.
        for (int x = 0; x < kW; ++x) coverage[x] = static_cast<std::uint8_t>(x % 256);
        for (int y = 0; y < kH; ++y) {
            // The layout is alpha, red, green, blue from the top byte down: coverage 128 with the
            // first colour gives 0x80FFC828.
            auto* px = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(line->pixels) + y * line->pitch);
            for (int x = 0; x < kW; ++x)
                px[x] = (static_cast<Uint32>(coverage[x]) << 24) | (static_cast<Uint32>(c.r) << 16) | (c.g << 8) | c.b;
        }
        SdlCanvas sdl(kW, kH), ours(kW, kH);
        for (int y = 0; y < kH; ++y) {
            // Both canvases must start from the same bytes, or the comparison would show more than
            // the blending.
            std::memset(sdl.row(y), y, kW * 4);
            std::memset(ours.row(y), y, kW * 4);
        }
        sdl.blit(line, 0, 0);
        for (int y = 0; y < kH; ++y) pixels::blendMaskRow(ours.row(y), coverage.data(), kW, c.r, c.g, c.b);
        // The byte counter rises only on a mismatch, and its old value of 0 marks the first one,
        // whose place is kept for the message. Here x counts bytes, so x / 4 is the pixel.
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW * 4; ++x)
                if (sdl.row(y)[x] != ours.row(y)[x] && differ++ == 0) {
                    firstX = x / 4;
                    firstY = y;
                }
        EXPECT_EQ(differ, 0) << "first at coverage " << firstX % 256 << " over " << firstY;
        SDL_FreeSurface(line);
    }
}

TEST(TextBlend, ALineOfTextIsTheSamePixelsAsSdlBlittingTheFontsOwnRendering) {
    const TtfLibrary* ttf = TtfLibrary::get();
    // The bold file, the size of 30 and the light hinting below have to match what drawText uses
    // for the style in this test; otherwise the glyphs themselves would differ.
    const std::string file = FontFiles::resolve(true);
    ASSERT_TRUE(ttf && !file.empty()) << "the test needs SDL_ttf and the bold font";
    ASSERT_EQ(ttf->init(), 0);
    TTF_Font* font = ttf->openFont(file.c_str(), 30);
    ASSERT_TRUE(font);
    ttf->setFontHinting(font, TTF_HINTING_LIGHT);
    const struct Case {
        const char* name;
        // The second colour's alpha of 140 makes the glyph edges combine coverage with the
        // colour's own transparency.
        Color color;
        Vector2 at;  // partly off the output too: the clip cuts the line
    } cases[] = {
        {"opaque", Color::rgba8(255, 200, 40), {13, 20}},
        {"translucent", Color::rgba8(90, 200, 255, 140), {-17, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = createSurfaceRenderer(320, 180);
        r->beginFrame(Color::rgba8(20, 30, 50));
        // Eight stripes of 40 fill the width of 320. The formulas stay within a byte: the last
        // stripe is 210, 45, 230.
        for (int i = 0; i < 8; ++i)  // a background of many values under the glyphs
            r->fillRect({i * 40.0f, 0, 40, 180}, Color::rgba8(30 * i, 255 - 30 * i, 90 + 20 * i));
        Picture background;
        // Taken before the text is drawn, so that SDL can blend its line over exactly the same
        // background.
        ASSERT_TRUE(r->readPixels(background));
        const TextStyle style{30, true, c.color};
        r->drawText("Ragfall 0123 ÉÀ", c.at, style);
        r->endFrame();
        rendertest::Frame drawn(*r);

        SdlCanvas sdl(320, 180);
        // The picture's rows are packed at 320 * 4 bytes while the surface has its own pitch, so
        // they are copied one at a time.
        for (int y = 0; y < 180; ++y) std::memcpy(sdl.row(y), background.pixels.data() + y * 320 * 4, 320 * 4);
        const rendertest::Rgba k = rendertest::Rgba::of(c.color);
        const SDL_Color colour{static_cast<Uint8>(k.r), static_cast<Uint8>(k.g), static_cast<Uint8>(k.b),
                               static_cast<Uint8>(k.a)};
        SDL_Surface* glyphs = ttf->renderUTF8Blended(font, "Ragfall 0123 ÉÀ", colour);
        ASSERT_TRUE(glyphs);
        // Both positions are whole numbers, so the casts lose nothing; at x = -17 SDL cuts off the
        // left end of the line.
        sdl.blit(glyphs, static_cast<int>(c.at.x), static_cast<int>(c.at.y));
        SDL_FreeSurface(glyphs);
        int differ = 0;
        // Adds one for each row with any differing byte, so the result counts rows and not pixels.
        for (int y = 0; y < 180; ++y)
            differ += std::memcmp(sdl.row(y), drawn.picture().pixels.data() + y * 320 * 4, 320 * 4) != 0;
        EXPECT_EQ(differ, 0) << "rows that differ";
        // Rules out that the two pictures agree merely because neither shows any text.
        EXPECT_NE(drawn.picture().pixels, background.pixels) << "the line was drawn";
    }
    // The font must be closed while the library is still initialised.
    ttf->closeFont(font);
    ttf->quit();
}
