/*
 * Runs one attempt scene in its own world on top of process-wide state: the statics, the
 * preferences store, the random generator and the audio device. The constructor sets all of that
 * before it loads the scene, and the destructor detaches the store and resets the statics again,
 * which is why two sessions cannot overlap. Frames advance by a fixed step, and drawing starts
 * only once a surface renderer is installed.
 */
#include "app/AttemptSession.h"

#include <algorithm>
#include <cstdlib>

#include "app/Scenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/GameStatics.h"
#include "game/levels/LevelTable.h"
#include "game/levels/MapManager.h"
#include "game/ragdoll/BadLogic.h"

// Leaves ok_ false when the scene is missing. The world exists by then, so world() can still be
// called, but no scene has been loaded.
AttemptSession::AttemptSession(const Options& options) : options_(options) {
    registerGameComponents(engine::ComponentRegistry::instance());
    resetStatics();
    store_ = options.storeFile.empty() ? std::make_unique<engine::SettingsStore>()
                                       : std::make_unique<engine::SettingsStore>(options.storeFile);
    // Prefs gets a plain pointer; store_ keeps ownership and must outlive its use there.
    engine::Prefs::use(store_.get());
    engine::Random::init(options.seed);
    // As in a headless run of the game: no sound device unless a driver is named (opening and
    // closing one per session is most of a content check's time).
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    engine::AudioDevice::instance().keepClosed(!driver || !*driver, "headless session");
    world_ = std::make_unique<engine::World>();
    world_->setNeverDrawn(options.neverDrawn);
    registerScenes(*world_);
    if (!world_->scenes().hasScene(kScene)) {
        engine::Debug::logError(std::string("no scene named \"") + kScene + "\"");
        return;
    }
    // The level table gets one entry per template, numbered from 1: two templates give {1, 1} and
    // {2, 2}.
    if (!options.levels.empty()) {
        MapManager::mapsOverride = options.levels;
        LevelTable::createLevel.info.clear();
        for (std::size_t k = 0; k < options.levels.size(); ++k)
            LevelTable::createLevel.info.push_back({static_cast<int>(k) + 1, static_cast<int>(k) + 1});
        LevelTable::loadDoneLevel = true;
    }
    // The map and vehicle travel through statics, so they must be set before the scene loads.
    BadLogic::nameMap = options.map;
    BadLogic::vehicle = options.vehicle;
    world_->scenes().loadSceneNow(kScene);
    ok_ = true;
}

// The order matters: the world goes first, while Prefs still points at a live store, and the
// pointer is cleared before the store is freed.
AttemptSession::~AttemptSession() {
    world_.reset();
    engine::AudioDevice::instance().keepClosed(false);
    engine::Prefs::use(nullptr);
    store_.reset();
    resetStatics();
}

void AttemptSession::frame() { world_->frame(options_.frameDt); }

// Can be called again: an installed renderer is kept.
bool AttemptSession::startDrawing() {
    auto& system = world_->system<engine::RenderSystem>();
    if (system.renderer()) return true;
    if (world_->neverDrawn()) {
        engine::Debug::logError("the session was opened never to draw; it cannot start drawing");
        return false;
    }
    auto renderer = engine::createSurfaceRenderer(options_.width, options_.height);
    if (!renderer) return false;
    system.setRenderer(std::move(renderer));
    return true;
}

bool AttemptSession::screenshotAfter(int frames, const std::string& path) {
    if (!startDrawing()) return false;
    // At least one frame runs, even for a count of 0, so that a renderer made just now has
    // something to save.
    for (int i = 0; i < std::max(frames, 1); ++i) frame();
    return screenshot(path);
}

bool AttemptSession::screenshot(const std::string& path) {
    engine::Renderer* renderer = world_->system<engine::RenderSystem>().renderer();
    if (!renderer) {
        engine::Debug::logError("screenshot " + path + ": the session does not draw");
        return false;
    }
    return renderer->saveScreenshot(path);
}
