#pragma once
// SDL_ttf, loaded on first use instead of at process start: a headless run that draws no text
// never maps the font stack (SDL_ttf, FreeType, HarfBuzz and theirs), which is a tenth of the
// libraries the binary would otherwise load before main. The functions keep SDL_ttf's own types.
#include <SDL_ttf.h>

namespace engine {

struct TtfLibrary {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontHinting) setFontHinting = nullptr;
    decltype(&TTF_FontHeight) fontHeight = nullptr;
    decltype(&TTF_SizeUTF8) sizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) renderUTF8Blended = nullptr;

    /// The loaded library, or nullptr after one log line naming what is missing (text is then
    /// not drawn). Loaded once per process and kept.
    static const TtfLibrary* get();
};

} // namespace engine
