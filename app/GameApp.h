#pragma once
// Owns one run of the game: sets up the data folder, log, random seed, the world and its
// systems, opens the first scene and drives the frame loop (real clock in a window, virtual
// clock headless) until the frame budget is spent or the player quits.
#include <memory>

#include "app/AppOptions.h"

namespace engine {
class InputSystem;
class SettingsStore;
class World;
}

class Autoplay;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    int run();

private:
    bool setUp();
    bool setUpRenderer(engine::InputSystem& input);
    /// False (and a log line) when a screenshot was asked for and none could be written.
    bool saveScreenshot();
    void runHeadless();
    void runWindowed();
    bool shouldStop(long frame) const;
    void shutDown();

    AppOptions options_;
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<Autoplay> autoplay_;
};
