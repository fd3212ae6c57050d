// The two ways to make a Renderer: a window, or a software surface for headless runs.
#include <SDL.h>

#include "engine/log/Debug.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

std::string sdlError() { return SDL_GetError(); }

} // namespace

std::unique_ptr<Renderer> createWindowRenderer(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::logError("window: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::logError("window: no display (" + sdlError() + ")");
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    if (!window) {
        Debug::logError("window: cannot open a window (" + sdlError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Debug::log("window: no hardware renderer (" + sdlError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Debug::logError("window: no renderer at all (" + sdlError() + ")");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The frame is drawn off screen and copied to the window, so it can still be read after present;
    // in the surface backend's pixel format, so SDL blits text the same way in both.
    SDL_Texture* target = nullptr;
    if (SDL_RenderTargetSupported(renderer))
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) Debug::logWarning("window: no off-screen target; screenshots read the window before it is shown");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Debug::log(std::string("window: ") + std::to_string(width) + "x" + std::to_string(height) + ", " +
               (info.name ? info.name : "?") + " renderer");
    return std::make_unique<SdlRenderer>(window, nullptr, renderer, target, width, height, true);
}

std::unique_ptr<Renderer> createSurfaceRenderer(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::logError("surface renderer: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // R, G, B, A bytes in memory: what PNG writing and Picture expect.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Debug::logError("surface renderer: cannot make a surface (" + sdlError() + ")");
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Debug::logError("surface renderer: cannot make a software renderer (" + sdlError() + ")");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(nullptr, surface, renderer, nullptr, width, height, false);
}

} // namespace engine
