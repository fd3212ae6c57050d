#pragma once
// The first object of the game: fixes process-wide settings, loads the two stored records and
// counts the session, starts the start-up downloads (the more-games list with its icons and the
// remote level table), saves the records when the app loses focus or quits, and owns the
// interstitial interval rule every interstitial request passes through (ShowInter). Lives
// across scene loads; a second copy destroys itself.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/routine/Routine.h"
#include "game/persistence/DataParam.h"
#include "game/persistence/GetMoreGame.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveMoreGame.h"

namespace engine {
struct Picture;
class WebRequest;
}

class Datacontroller : public engine::Behaviour {
public:
    static inline engine::LongLivedSingleton<Datacontroller> instance;

    bool debug = true;
    /// Hidden-UI mode, set and read by the HUD.
    bool anUI = false;
    /// No interstitials and no banner.
    bool anAds = false;
    std::string urlAdroid, urlIos;
    std::string urlLevelAndroid, urlLevelIOS;
    std::string urlMoreGame, urlLevel;
    GetMoreGame getMoreGame;
    /// The latest downloaded icon.
    std::shared_ptr<const engine::Picture> texture;
    std::string strDataLoadPref, tempsaveData, tempsaveMoreGame;

    /// Bounds of the start-up downloads.
    std::chrono::milliseconds downloadTimeout{6000};
    std::size_t maxListBytes = 256 * 1024;
    std::size_t maxIconBytes = 1 << 20;
    std::size_t maxIconPixels = 512 * 512;

    /// Whether links may be handed to the desktop's browser (the windowed game sets it; headless
    /// runs and tests never open anything).
    static inline bool openLinks = false;
    /// When not empty, the level table is fetched from here instead of the content's URL
    /// (--level-table). Cleared by Statics::resetAll.
    static inline std::string levelTableUrl;

    /// The option and more-games records in use (held by SavedRecords).
    const ::SaveData& saveData() const;
    const SaveMoreGame& saveMoreGame() const;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationFocus(bool focus) override;
    void onApplicationQuit() override;

    /// Asks for an interstitial at placement `value` when the minimum interval since the last
    /// closed one (or the start) has passed.
    void ShowInter(const std::string& value);
    /// Writes both records to the store and flushes it.
    void SaveData();
    /// Opens the link of the more-games entry with `index` in the browser: only http(s) links,
    /// and never in headless runs (the link is logged instead). False when nothing was opened.
    bool OpenMoreGame(int index);

    /// The clock of the interval rule: the frame loop's unscaled time, monotonic, and virtual in
    /// headless runs so that a run with the same inputs decides the same way.
    static DataParam::Clock::time_point now();

    /// URLs, timeouts and flags from content/services.json ("data" section).
    void configure();

private:
    void LoadAllData();
    engine::Routine waitMoreGame(std::shared_ptr<engine::WebRequest> request);
    engine::Routine waitLevel(std::shared_ptr<engine::WebRequest> request);
};
