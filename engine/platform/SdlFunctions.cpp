// The SDL functions the engine, the game and their tests call, each forwarded to libSDL2 opened
// at run time (SdlLibrary.h). The signatures are SDL's own: the header's declarations are in
// scope, so a definition that differs from SDL's does not compile. A call SDL lacks here fails
// to link: add it to the list.
#include <SDL.h>

#include "engine/platform/SdlLibrary.h"

// The library's function, looked up on the first call through this forwarder.
#define RAGFALL_SDL(Ret, name, params, args)                                                          \
    extern "C" Ret name params {                                                                      \
        static const auto real = reinterpret_cast<decltype(&name)>(engine::SdlLibrary::function(#name)); \
        return real args;                                                                             \
    }

// Nothing of SDL was started while the library was never opened: asking or quitting does not open it.
extern "C" Uint32 SDL_WasInit(Uint32 flags) {
    // Returns 0, SDL's answer for no subsystem running. The test must come before the lookup:
    // SdlLibrary::function opens the library itself and ends the process with status 127 when it
    // cannot. With the early return, a program on a machine without SDL can still ask. isOpen() is
    // also false after a failed open, so that case ends here too.
    if (!engine::SdlLibrary::isOpen()) return 0;
    // The lookup goes through the library's own handle, so it finds libSDL2's function and not
    // this forwarder of the same name; calling SDL_WasInit by name here would call itself without
    // end. The type comes from the header's declaration, but the cast hides any mismatch with the
    // string, so the two names must be kept the same. function() does not return null, which is
    // why the pointer is used unchecked.
    static const auto real = reinterpret_cast<decltype(&SDL_WasInit)>(engine::SdlLibrary::function("SDL_WasInit"));
    return real(flags);
}

// Written out instead of using RAGFALL_SDL, because the macro looks its function up at once and
// has no place for the isOpen() test. Through the macro, a shutdown path that never used SDL would
// load the library just to stop a subsystem that was never started.
extern "C" void SDL_QuitSubSystem(Uint32 flags) {
    if (!engine::SdlLibrary::isOpen()) return;
    // A local static is initialised when control first reaches it, once even if several threads
    // arrive together. Calls that returned above leave it unset, so a quit made before the library
    // is open does no harm to a later one: the lookup then happens on the first call that gets
    // this far.
    static const auto real =
        reinterpret_cast<decltype(&SDL_QuitSubSystem)>(engine::SdlLibrary::function("SDL_QuitSubSystem"));
    real(flags);
}

// Shuts SDL down but leaves the library loaded. That matters because every forwarder keeps its
// pointer in a static for the rest of the run: closing the library here would leave those pointers
// dangling, and nothing would look them up again. SDL can therefore be started again after this
// call through SDL_InitSubSystem.
extern "C" void SDL_Quit(void) {
    if (!engine::SdlLibrary::isOpen()) return;
    static const auto real = reinterpret_cast<decltype(&SDL_Quit)>(engine::SdlLibrary::function("SDL_Quit"));
    real();
}

// Each entry gives the return type, name, parameter list and the same arguments in brackets, so
// this one ends in `return real(stream);`. Functions without parameters pass (void) and (), and
// returning a void call is allowed in C++, so void entries need no form of their own. Unlike the
// three functions above, the first call to any of these opens the library if needed and stops the
// program if the library or symbol is absent. List real functions, not SDL's macros:
// SDL_BlitSurface, for one, is a macro for SDL_UpperBlit.
RAGFALL_SDL(int, SDL_AudioStreamAvailable, (SDL_AudioStream *stream), (stream))
RAGFALL_SDL(int, SDL_AudioStreamFlush, (SDL_AudioStream *stream), (stream))
RAGFALL_SDL(int, SDL_AudioStreamGet, (SDL_AudioStream *stream, void *buf, int len), (stream, buf, len))
RAGFALL_SDL(int, SDL_AudioStreamPut, (SDL_AudioStream *stream, const void *buf, int len), (stream, buf, len))
RAGFALL_SDL(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
RAGFALL_SDL(SDL_Surface *, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
RAGFALL_SDL(SDL_Renderer *, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
RAGFALL_SDL(SDL_Renderer *, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
RAGFALL_SDL(SDL_Surface *, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
RAGFALL_SDL(SDL_Texture *, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
RAGFALL_SDL(SDL_Texture *, SDL_CreateTextureFromSurface, (SDL_Renderer * renderer, SDL_Surface * surface), (renderer, surface))
RAGFALL_SDL(SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
RAGFALL_SDL(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
RAGFALL_SDL(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
RAGFALL_SDL(void, SDL_DestroyWindow, (SDL_Window * window), (window))
RAGFALL_SDL(void, SDL_FreeAudioStream, (SDL_AudioStream *stream), (stream))
RAGFALL_SDL(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
RAGFALL_SDL(void, SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
RAGFALL_SDL(void *, SDL_GL_GetProcAddress, (const char *proc), (proc))
RAGFALL_SDL(void, SDL_GameControllerClose, (SDL_GameController *gamecontroller), (gamecontroller))
RAGFALL_SDL(Sint16, SDL_GameControllerGetAxis, (SDL_GameController *gamecontroller, SDL_GameControllerAxis axis), (gamecontroller, axis))
RAGFALL_SDL(Uint8, SDL_GameControllerGetButton, (SDL_GameController *gamecontroller, SDL_GameControllerButton button), (gamecontroller, button))
RAGFALL_SDL(SDL_Joystick *, SDL_GameControllerGetJoystick, (SDL_GameController *gamecontroller), (gamecontroller))
RAGFALL_SDL(SDL_bool, SDL_GameControllerHasRumble, (SDL_GameController *gamecontroller), (gamecontroller))
RAGFALL_SDL(const char *, SDL_GameControllerName, (SDL_GameController *gamecontroller), (gamecontroller))
RAGFALL_SDL(SDL_GameController *, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
RAGFALL_SDL(int, SDL_GameControllerRumble, (SDL_GameController *gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble, Uint32 duration_ms), (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms))
RAGFALL_SDL(const char *, SDL_GetCurrentAudioDriver, (void), ())
RAGFALL_SDL(const char *, SDL_GetCurrentVideoDriver, (void), ())
RAGFALL_SDL(const char *, SDL_GetError, (void), ())
RAGFALL_SDL(SDL_Window *, SDL_GetMouseFocus, (void), ())
RAGFALL_SDL(void, SDL_GetRGB, (Uint32 pixel, const SDL_PixelFormat * format, Uint8 * r, Uint8 * g, Uint8 * b), (pixel, format, r, g, b))
RAGFALL_SDL(SDL_Renderer *, SDL_GetRenderer, (SDL_Window * window), (window))
RAGFALL_SDL(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo * info), (renderer, info))
RAGFALL_SDL(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int *w, int *h), (renderer, w, h))
RAGFALL_SDL(SDL_Window *, SDL_GetWindowFromID, (Uint32 id), (id))
RAGFALL_SDL(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
RAGFALL_SDL(void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
RAGFALL_SDL(SDL_Surface *, SDL_GetWindowSurface, (SDL_Window * window), (window))
RAGFALL_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags))
RAGFALL_SDL(SDL_bool, SDL_IntersectRect, (const SDL_Rect * A, const SDL_Rect * B, SDL_Rect * result), (A, B, result))
RAGFALL_SDL(int, SDL_JoystickAttachVirtualEx, (const SDL_VirtualJoystickDesc *desc), (desc))
RAGFALL_SDL(int, SDL_JoystickDetachVirtual, (int device_index), (device_index))
RAGFALL_SDL(SDL_Joystick *, SDL_JoystickFromInstanceID, (SDL_JoystickID instance_id), (instance_id))
RAGFALL_SDL(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index))
RAGFALL_SDL(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick *joystick), (joystick))
RAGFALL_SDL(int, SDL_JoystickSetVirtualAxis, (SDL_Joystick *joystick, int axis, Sint16 value), (joystick, axis, value))
RAGFALL_SDL(int, SDL_JoystickSetVirtualButton, (SDL_Joystick *joystick, int button, Uint8 value), (joystick, button, value))
RAGFALL_SDL(void *, SDL_LoadFunction, (void *handle, const char *name), (handle, name))
RAGFALL_SDL(void *, SDL_LoadObject, (const char *sofile), (sofile))
RAGFALL_SDL(SDL_AudioSpec *, SDL_LoadWAV_RW, (SDL_RWops * src, int freesrc, SDL_AudioSpec * spec, Uint8 ** audio_buf, Uint32 * audio_len), (src, freesrc, spec, audio_buf, audio_len))
RAGFALL_SDL(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
RAGFALL_SDL(Uint32, SDL_MapRGBA, (const SDL_PixelFormat * format, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (format, r, g, b, a))
RAGFALL_SDL(SDL_AudioStream *, SDL_NewAudioStream, (const SDL_AudioFormat src_format, const Uint8 src_channels, const int src_rate, const SDL_AudioFormat dst_format, const Uint8 dst_channels, const int dst_rate), (src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
RAGFALL_SDL(SDL_AudioDeviceID, SDL_OpenAudioDevice, ( const char *device, int iscapture, const SDL_AudioSpec *desired, SDL_AudioSpec *obtained, int allowed_changes), (device, iscapture, desired, obtained, allowed_changes))
RAGFALL_SDL(int, SDL_OpenURL, (const char *url), (url))
RAGFALL_SDL(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
RAGFALL_SDL(int, SDL_PollEvent, (SDL_Event * event), (event))
RAGFALL_SDL(int, SDL_PushEvent, (SDL_Event * event), (event))
RAGFALL_SDL(SDL_RWops *, SDL_RWFromConstMem, (const void *mem, int size), (mem, size))
RAGFALL_SDL(int, SDL_RenderCopy, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_Rect * dstrect), (renderer, texture, srcrect, dstrect))
RAGFALL_SDL(int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
RAGFALL_SDL(int, SDL_RenderGeometry, (SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Vertex *vertices, int num_vertices, const int *indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
RAGFALL_SDL(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
RAGFALL_SDL(int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
RAGFALL_SDL(SDL_bool, SDL_ResetHint, (const char *name), (name))
RAGFALL_SDL(SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
RAGFALL_SDL(SDL_bool, SDL_SetHintWithPriority, (const char *name, const char *value, SDL_HintPriority priority), (name, value, priority))
RAGFALL_SDL(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode), (renderer, blendMode))
RAGFALL_SDL(int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode blendMode), (surface, blendMode))
RAGFALL_SDL(int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
RAGFALL_SDL(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
RAGFALL_SDL(int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
RAGFALL_SDL(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
RAGFALL_SDL(void, SDL_UnloadObject, (void *handle), (handle))
RAGFALL_SDL(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
RAGFALL_SDL(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect * rect, const void *pixels, int pitch), (texture, rect, pixels, pitch))
RAGFALL_SDL(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))
RAGFALL_SDL(int, SDL_UpperBlit, (SDL_Surface * src, const SDL_Rect * srcrect, SDL_Surface * dst, SDL_Rect * dstrect), (src, srcrect, dst, dstrect))
