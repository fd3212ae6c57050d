// The two ways to make a Renderer: a window, or a software surface for headless runs. Both
// draw into an RGBA surface; the window shows each finished frame.
#include <SDL.h>

#include "engine/log/Debug.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

std::string sdlError() { return SDL_GetError(); }

bool validSize(const char* what, int width, int height) {
    if (width > 0 && height > 0 && width <= 8192 && height <= 8192) return true;
    Debug::logError(std::string(what) + ": bad size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
}

// R, G, B, A bytes in memory: what PNG writing and Picture expect.
bool makeCanvas(int width, int height, SDL_Surface*& surface, SDL_Renderer*& software) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Debug::logError("renderer: cannot make a surface (" + sdlError() + ")");
        return false;
    }
    software = SDL_CreateSoftwareRenderer(surface);
    if (!software) {
        Debug::logError("renderer: cannot make a software renderer (" + sdlError() + ")");
        SDL_FreeSurface(surface);
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Renderer> createWindowRenderer(const std::string& title, int width, int height) {
    if (!validSize("window", width, height)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::logError("window: no display (" + sdlError() + ")");
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    SDL_Renderer* presenter = nullptr;
    SDL_Texture* screen = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* software = nullptr;
    if (window) {
        presenter = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!presenter) {
            Debug::log("window: no hardware renderer (" + sdlError() + "); presenting in software");
            presenter = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (presenter)
        screen = SDL_CreateTexture(presenter, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!window || !presenter || !screen || !makeCanvas(width, height, surface, software)) {
        Debug::logError("window: cannot open a " + std::to_string(width) + "x" + std::to_string(height) +
                        " window (" + sdlError() + ")");
        if (screen) SDL_DestroyTexture(screen);
        if (presenter) SDL_DestroyRenderer(presenter);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(presenter, &info);
    Debug::log(std::string("window: ") + std::to_string(width) + "x" + std::to_string(height) + ", presented by the " +
               (info.name ? info.name : "?") + " renderer");
    return std::make_unique<SdlRenderer>(surface, software, window, presenter, screen);
}

std::unique_ptr<Renderer> createSurfaceRenderer(int width, int height) {
    if (!validSize("surface renderer", width, height)) return nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* software = nullptr;
    if (!makeCanvas(width, height, surface, software)) return nullptr;
    return std::make_unique<SdlRenderer>(surface, software, nullptr, nullptr, nullptr);
}

} // namespace engine
