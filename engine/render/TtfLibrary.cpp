/*
 * Opens the SDL_ttf shared library by name and fills one static table with its function pointers.
 * The table is handed out only when every symbol was found; otherwise get() returns nullptr.
 */
#include "engine/render/TtfLibrary.h"

#include <string>

#include <SDL.h>

#include "engine/log/Debug.h"

namespace engine {
namespace {

template <class F>
bool bind(void* object, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    if (!out) missing += std::string(missing.empty() ? "" : ", ") + name;
    return out != nullptr;
}

const TtfLibrary* load() {
    static TtfLibrary lib;
    void* object = SDL_LoadObject(RAGFALL_TTF_LIBRARY);
    if (!object) {
        Debug::logError(std::string("text: cannot load " RAGFALL_TTF_LIBRARY ": ") + SDL_GetError() +
                        "; text will not be drawn");
        return nullptr;
    }
    std::string missing;
    bool ok = bind(object, "TTF_Init", lib.init, missing);
    // `&=` does not short-circuit as `&&` would, so every symbol is tried and the log line names
    // all the missing ones.
    ok &= bind(object, "TTF_Quit", lib.quit, missing);
    ok &= bind(object, "TTF_OpenFont", lib.openFont, missing);
    ok &= bind(object, "TTF_CloseFont", lib.closeFont, missing);
    ok &= bind(object, "TTF_SetFontHinting", lib.setFontHinting, missing);
    ok &= bind(object, "TTF_FontHeight", lib.fontHeight, missing);
    ok &= bind(object, "TTF_SizeUTF8", lib.sizeUTF8, missing);
    ok &= bind(object, "TTF_RenderUTF8_Blended", lib.renderUTF8Blended, missing);
    if (!ok) {
        Debug::logError("text: " RAGFALL_TTF_LIBRARY " lacks " + missing + "; text will not be drawn");
        SDL_UnloadObject(object);
        return nullptr;
    }
    // The library object stays loaded, since the table points into its code.
    return &lib;
}

} // namespace

const TtfLibrary* TtfLibrary::get() {
    // The static keeps a nullptr too, so a failed load is neither retried nor logged again.
    static const TtfLibrary* lib = load();
    return lib;
}

} // namespace engine
