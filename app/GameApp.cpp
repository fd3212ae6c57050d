#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <SDL.h>

#include "app/Autoplay.h"
#include "app/Scenes.h"
#include "app/ServiceSetup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/ragdoll/BadLogic.h"
#include "game/characters/CharacterCatalog.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehiclesManager.h"
#include "game/screens/GUIManager.h"
#include "services/Services.h"

using namespace engine;

namespace {
constexpr long kDefaultHeadlessFrames = 600;
constexpr int kScreenshotFrames = 30;
}

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::setUp() {
    if (options_.headless) {
        // No display is expected; the caller's choice still wins.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Nobody hears a headless run: no device, and no device thread to wait for at exit,
        // unless a driver is named (SDL_AUDIODRIVER=disk records the run).
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (!driver || !*driver) AudioDevice::instance().keepClosed(true, "headless; SDL_AUDIODRIVER names a driver to hear it");
    }
    if (!options_.dataDir.empty()) DataFolder::set(options_.dataDir);
    // Autoplay leaves the player's saved game alone (and starts from a clean one) unless it is
    // given a data folder.
    if (options_.map && options_.dataDir.empty()) {
        store_ = std::make_unique<SettingsStore>();
    } else if (DataFolder::ensure()) {
        Debug::setLogFile(DataFolder::logFile().string());
        store_ = std::make_unique<SettingsStore>(DataFolder::settingsFile());
    } else {
        store_ = std::make_unique<SettingsStore>();  // nothing will be saved; the log said why
    }
    Prefs::use(store_.get());
    std::uint64_t seed = options_.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::init(seed);
    if (!installServices(options_, !options_.map || !options_.dataDir.empty())) return false;
    world_ = std::make_unique<World>();
    // A headless run with no screenshot to take never draws a frame.
    world_->setNeverDrawn(options_.headless && options_.screenshot.empty());
    services::Services::attach(*world_);
    InputSystem& input = world_->system<InputSystem>();
    if (!options_.script.empty()) {
        auto script = ScriptedInput::load(options_.script);
        if (!script) return false;  // the loader logged the file and the problem
        input.setScript(std::move(script));
    }
    if (!setUpRenderer(input)) return false;
    // Sound that will be heard is made up front, so the first hit does not stall a frame; a run
    // with no device makes none until something asks for samples.
    if (world_->system<AudioSystem>().soundOn()) AudioLibrary::preloadAll();
    registerGameComponents(ComponentRegistry::instance());
    GUIManager::devKeys = options_.dev;
    registerScenes(*world_);
    std::string first = options_.scene.empty() ? firstSceneName() : options_.scene;
    if (!world_->scenes().hasScene(first)) {
        Debug::logError("no scene named \"" + first + "\"");
        return false;
    }
    // A player's run rides what was chosen last time; autoplay rides only what it is told to.
    if (!options_.map) BadLogic::vehicle = VehiclesManager::savedChoice();
    if (options_.map) {
        BadLogic::nameMap = *options_.map;
        if (!options_.vehicle.empty()) {
            std::optional<std::string> vehicle = VehicleList::resolve(options_.vehicle);
            if (!vehicle) {
                Debug::logError("no vehicle \"" + options_.vehicle + "\" (see content/vehicles.json)");
                return false;
            }
            BadLogic::vehicle = *vehicle;
        }
        if (!options_.character.empty()) {
            std::optional<std::string> character = CharacterCatalog::resolve(options_.character);
            if (!character) {
                Debug::logError("no character \"" + options_.character + "\" (see content/skins.json)");
                return false;
            }
            Saved::set(Keys::CurrentChar, *character);
        }
        autoplay_ = std::make_unique<Autoplay>(
            AutoplaySettings{*options_.map, options_.pose, options_.charge, options_.attempts, 60, options_.frameDt});
        autoplay_->onResult = [](const AttemptResult& r) {
            std::fputs((toJsonLine(r) + "\n").c_str(), stdout);
            std::fflush(stdout);
        };
    }
    world_->scenes().loadSceneNow(first);
    return true;
}

bool GameApp::shouldStop(long frame) const {
    if (world_->system<InputSystem>().quitRequested()) return true;
    // Autoplay runs until its attempts are done unless --frames caps it.
    long budget = options_.frames.value_or(options_.headless && !autoplay_ ? kDefaultHeadlessFrames : -1);
    return budget >= 0 && frame >= budget;
}

bool GameApp::setUpRenderer(InputSystem& input) {
    RenderSystem& render = world_->system<RenderSystem>();
    if (!options_.headless) {
        auto window = createWindowRenderer("Ragfall", options_.width, options_.height, options_.presentation);
        if (!window) {
            Debug::logError("no window could be opened (no display?); try --headless");
            return false;
        }
        // With no display and no driver asked for, SDL falls back to drivers that "open" a
        // window nobody can see: the game would run invisibly.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!std::getenv("SDL_VIDEODRIVER") && driver &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            Debug::logError(std::string("no window could be opened: no display (SDL picked its invisible \"") + driver +
                            "\" video driver); try --headless");
            return false;
        }
        input.setPollSdl(true);
        render.setRenderer(std::move(window));
    } else if (!options_.screenshot.empty() && !options_.map) {
        // Headless frames are drawn only when someone will look at them (autoplay draws only
        // once its attempts are done).
        render.setRenderer(createSurfaceRenderer(options_.width, options_.height));
    }
    return true;
}

bool GameApp::saveScreenshot() {
    if (options_.screenshot.empty()) return true;
    Renderer* r = world_->system<RenderSystem>().renderer();
    if (r && r->saveScreenshot(options_.screenshot)) return true;
    if (!r) Debug::logError("no frame was drawn; no screenshot written to " + options_.screenshot);
    return false;
}

void GameApp::runHeadless() {
    using clock = std::chrono::steady_clock;
    const auto began = clock::now();
    for (long frame = 0; !shouldStop(frame); ++frame) {
        if (options_.realtime) {
            const std::chrono::duration<double> due(static_cast<double>(frame) * options_.frameDt);
            std::this_thread::sleep_until(began + std::chrono::duration_cast<clock::duration>(due));
        }
        world_->frame(options_.frameDt);
        if (autoplay_ && !autoplay_->afterFrame(*world_)) break;
    }
    if (autoplay_ && !options_.screenshot.empty()) {
        // Half a second more, drawn, so the end-of-attempt card has come in.
        world_->system<RenderSystem>().setRenderer(createSurfaceRenderer(options_.width, options_.height));
        for (int i = 0; i < kScreenshotFrames; ++i) world_->frame(options_.frameDt);
    }
}

void GameApp::runWindowed() {
    using clock = std::chrono::steady_clock;
    // Vsync paces most displays; this cap keeps a display without it from spinning the CPU.
    const auto framePeriod = std::chrono::microseconds(16'667);
    auto last = clock::now();
    auto next = last;
    for (long frame = 0; !shouldStop(frame); ++frame) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world_->frame(dt);
        next += framePeriod;
        if (next > clock::now())
            std::this_thread::sleep_until(next);
        else
            next = clock::now();
    }
}

void GameApp::shutDown() {
    if (!world_) return;
    world_->sendApplicationQuit();
    world_.reset();
    removeServices();
    Prefs::use(nullptr);
    store_.reset();  // saves whatever is still pending
    Debug::setLogFile("");
}

int GameApp::run() {
    if (!setUp()) return 1;
    if (options_.headless)
        runHeadless();
    else
        runWindowed();
    const bool shot = saveScreenshot();
    shutDown();
    if (autoplay_ && autoplay_->failed()) return 2;
    return shot ? 0 : 1;
}
