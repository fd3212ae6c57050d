#pragma once
// A world for service and controller tests: clean statics and clock, an in-memory settings store
// (or a file store), the services ticking once a frame, and helpers that run frames of virtual
// time or wait (in real time) for a web request to come back.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/GameStatics.h"
#include "services/Services.h"

namespace testsupport {

class ServiceWorld {
public:
    /// `storeFile` empty: an in-memory store.
    explicit ServiceWorld(const std::filesystem::path& storeFile = {}) {
        registerGameStatics();
        engine::Statics::resetAll();
        engine::Statics::resetAll();
        store = storeFile.empty() ? std::make_unique<engine::SettingsStore>()
                                  : std::make_unique<engine::SettingsStore>(storeFile);
        engine::Prefs::use(store.get());
        world = std::make_unique<engine::World>();
        services::Services::attach(*world);
    }
    ~ServiceWorld() {
        world.reset();
        engine::WebRequest::shutdown();
        engine::WebRequest::pollCompleted();
        services::Services::reset();
        engine::Prefs::use(nullptr);
        store.reset();
        engine::Statics::resetAll();
        engine::Statics::resetAll();
    }

    void frame(float dt = 1.0f / 60.0f) { world->frame(dt); }
    /// Frames of virtual time until `seconds` more of the unscaled clock have passed.
    void run(double seconds, float dt = 1.0f / 60.0f) {
        const double end = engine::Time::preciseUnscaledTime() + seconds - 1e-9;
        while (engine::Time::preciseUnscaledTime() < end) frame(dt);
    }
    /// Frames (with short real pauses, for web requests) until `done` or `limit` of real time.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::World> world;
};

} // namespace testsupport
