// The two ways to make a Renderer: a window, or a software surface for headless runs. Both
// draw into an RGBA surface; the window shows each finished frame, through the GPU or its own
// surface (WindowPresentation.h).
#include <SDL.h>

#include "engine/log/Debug.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WindowPresentation.h"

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
    if (std::string error; !SdlLibrary::open(error)) {
        Debug::logError("renderer: " + error);
        return false;
    }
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

// The window's accelerated renderer, vsynced; nullptr to present through the window surface
// instead: when there is none, or (`avoidSoftwareGl`) when it turns out to be software OpenGL.
// `how` says what was chosen and why, for the log.
SDL_Renderer* openGpuPresenter(SDL_Window* window, bool avoidSoftwareGl, std::string& how) {
    SDL_Renderer* presenter = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!presenter) {
        how = "presented through the window surface (no accelerated renderer: " + sdlError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(presenter, &info);
    std::string name = info.name ? info.name : "?";
    std::string gl;
    // An OpenGL renderer leaves its context current: ask it who draws.
    using GetString = const unsigned char* (*)(unsigned);
    if (name.starts_with("opengl"))
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = getString(0x1F01 /* GL_RENDERER */)) gl = reinterpret_cast<const char*>(text);
    const std::string who = name + (gl.empty() ? "" : " on " + gl);
    if (avoidSoftwareGl && ((info.flags & SDL_RENDERER_SOFTWARE) || isSoftwareGl(gl))) {
        SDL_DestroyRenderer(presenter);
        how = "presented through the window surface (the accelerated renderer is software: " + who + ")";
        return nullptr;
    }
    how = "presented by the " + who + " renderer";
    return presenter;
}

} // namespace

std::unique_ptr<Renderer> createWindowRenderer(const std::string& title, int width, int height,
                                               WindowPresentation presentation) {
    if (!validSize("window", width, height)) return nullptr;
    if (std::string error; !SdlLibrary::open(error)) {
        Debug::logError("window: " + error);
        return nullptr;
    }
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
    std::string how;
    if (window) {
        if (presentation == WindowPresentation::Software) {
            how = "presented through the window surface (--renderer software)";
        } else if (presentation == WindowPresentation::Auto && onlySoftwareGl()) {
            how = "presented through the window surface (no GPU device: OpenGL would be software)";
        } else {
            presenter = openGpuPresenter(window, presentation == WindowPresentation::Auto, how);
            if (presenter)
                screen = SDL_CreateTexture(presenter, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width,
                                           height);
        }
    }
    // The window surface needs no renderer: SDL must not put one (OpenGL) behind it either.
    if (window && !presenter) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool presentable = presenter ? screen != nullptr : window && SDL_GetWindowSurface(window) != nullptr;
    if (!window || !presentable || !makeCanvas(width, height, surface, software)) {
        Debug::logError("window: cannot open a " + std::to_string(width) + "x" + std::to_string(height) +
                        " window (" + sdlError() + ")");
        if (screen) SDL_DestroyTexture(screen);
        if (presenter) SDL_DestroyRenderer(presenter);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Debug::log("window: " + std::to_string(width) + "x" + std::to_string(height) + ", " + how);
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
