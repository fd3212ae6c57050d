#pragma once
// libSDL2, opened the first time something needs it instead of at process start: linked
// normally it maps some fifty shared libraries (X11, Wayland, PulseAudio, ALSA, ...) that a
// headless run opening no window, no sound device and drawing nothing never uses. The engine
// keeps calling SDL by its own names; SdlFunctions.cpp forwards each call to the library.
#include <string>

namespace engine::SdlLibrary {

/// Opens libSDL2 unless it is open already (thread-safe, once per process); false with the
/// loader's reason in `error` when it cannot be. Window, surface and sound device creation ask
/// first, so a missing library is an ordinary failure there.
bool open(std::string& error);
/// Whether the library has been opened (false: nothing of SDL has run in this process).
bool isOpen();
/// The library's function `name`, opening it first. Every SDL call passes here once; if the
/// library cannot be opened at that point the process ends with one line naming the library,
/// as the dynamic loader would have ended it at start.
void* function(const char* name);

} // namespace engine::SdlLibrary
