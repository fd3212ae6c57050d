/*
 * Loads the SDL shared library once per process and hands out its functions by name. open reports
 * a failure to the caller, function ends the process on one, and isOpen only looks. All share one
 * Handle.
 */
#include "engine/platform/SdlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/log/Debug.h"

namespace engine::SdlLibrary {
namespace {

struct Handle {
    std::once_flag once;
    std::atomic<void*> object{nullptr};
    std::string error;
};

Handle& handle() {
    static Handle h;
    return h;
}

void* openOnce() {
    Handle& h = handle();
    // Returning on failure still completes the once_flag, so a failed open is remembered with its
    // error and not tried again.
    std::call_once(h.once, [&h] {
        // Global: SDL_ttf, opened later, resolves its SDL calls against this copy.
        void* object = dlopen(RAGFALL_SDL_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
        if (!object) {
            const char* why = dlerror();
            h.error = std::string("cannot open " RAGFALL_SDL_LIBRARY ": ") + (why ? why : "unknown error");
            return;
        }
        h.object.store(object, std::memory_order_release);
    });
    return h.object.load(std::memory_order_acquire);
}

} // namespace

bool open(std::string& error) {
    if (openOnce()) return true;
    error = handle().error;
    return false;
}

bool isOpen() { return handle().object.load(std::memory_order_acquire) != nullptr; }

// Does not return null: callers may use the result unchecked.
void* function(const char* name) {
    void* object = openOnce();
    void* fn = object ? dlsym(object, name) : nullptr;
    if (fn) return fn;
    const std::string why = object ? std::string(RAGFALL_SDL_LIBRARY " has no ") + name : handle().error;
    Debug::logError("SDL: " + why + " (needed for " + name + "); stopping");
    // Ends at once, without running static destructors or atexit handlers, which might call SDL
    // again.
    std::_Exit(127);
}

} // namespace engine::SdlLibrary
