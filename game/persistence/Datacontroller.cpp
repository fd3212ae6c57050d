/*
 * Prepares the process, loads the stored records and fetches the more-games list and the level
 * table. start uses the URLs and limits that configure reads, so configure has to run before it.
 * awake loads the records and opens the first ad interval; start then launches two independent
 * coroutines, so either download may finish first. waitMoreGame parses its list and requests the
 * icons, while waitLevel passes its text to LevelTable. ShowInter, SaveData and OpenMoreGame later
 * work on what these steps left behind.
 */
#include "game/persistence/Datacontroller.h"

#include <SDL.h>
#include <clocale>
#include <locale>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Time.h"
#include "game/ads/AdsController.h"
#include "game/levels/LevelTable.h"
#include "game/levels/MapCatalogue.h"
#include "game/levels/MapProgress.h"
#include "game/persistence/EventController.h"
#include "game/persistence/SavedRecords.h"

// Turns the engine's time in seconds into the clock's own ticks. The result counts from the
// engine's zero, so it must not be compared with a value from steady_clock::now().
DataParam::Clock::time_point Datacontroller::now() {
    return DataParam::Clock::time_point(std::chrono::duration_cast<DataParam::Clock::duration>(
        std::chrono::duration<double>(engine::Time::preciseUnscaledTime())));
}

const ::SaveData& Datacontroller::saveData() const { return SavedRecords::saveData(); }
const SaveMoreGame& Datacontroller::saveMoreGame() const { return SavedRecords::saveMoreGame(); }

void Datacontroller::configure() {
    using D = Datacontroller;
    // Built on the first call and shared by later ones, since it describes the fields and holds no
    // values of an object.
    static const engine::FieldTable<D> table = [] {
        engine::FieldTable<D> t;
        auto bytes = [&t](const char* name, std::size_t D::*m, double max) {
            t.prop<int>(name, [m](const D& d) { return static_cast<int>(d.*m); },
                        [m](D& d, const int& n) { d.*m = static_cast<std::size_t>(n); }, {1024, max});
        };
        // The timeout is given in seconds but kept in whole milliseconds: 0.25 becomes 250, and
        // the range of 0.1 to 60 corresponds to 100 to 60000.
        t.field("debug", &D::debug)
            .field("anAds", &D::anAds)
            .field("urlAdroid", &D::urlAdroid)
            .field("urlIos", &D::urlIos)
            .field("urlLevelAndroid", &D::urlLevelAndroid)
            .field("urlLevelIOS", &D::urlLevelIOS)
            .prop<double>("downloadTimeoutSeconds", [](const D& d) { return d.downloadTimeout.count() / 1000.0; },
                          [](D& d, const double& s) { d.downloadTimeout = std::chrono::milliseconds(static_cast<long>(1000 * s)); },
                          {0.1, 60});
        // 16 << 20 is 16,777,216 bytes, or 16 MiB, which still fits the int these size fields are
        // read through.
        bytes("maxListBytes", &D::maxListBytes, 16 << 20);
        bytes("maxIconBytes", &D::maxIconBytes, 16 << 20);
        t.prop<int>("maxIconPixels", [](const D& d) { return static_cast<int>(d.maxIconPixels); },
                    [](D& d, const int& n) { d.maxIconPixels = static_cast<std::size_t>(n); }, {64, 4096.0 * 4096});
        return t;
    }();
    engine::readFileSection(table.specs(), engine::Content::path("services.json"), "data", this);
}

void Datacontroller::awake() {
    // A second copy stops here, so the records are not loaded again over the ones in use and the
    // session is not counted twice.
    if (!instance.claim(*this)) return;
    // Process-wide settings. The frame loop paces itself. Without `debug` engine info lines stay
    // out of the console (a tool that silenced them keeps them silenced either way).
    if (!debug) engine::Debug::setEchoInfo(false);
    // Number and date texts in the invariant (en-US) form, whatever the desktop's locale says.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    LoadAllData();
    SavedRecords::countSession();
}

void Datacontroller::onDestroy() {
    instance.release(*this);
}

void Datacontroller::LoadAllData() {
    SavedRecords::load();
    MapProgress::follow(MapCatalogue::load());
    // Both marks start at the present time, so the first interstitial has to wait out the minimum
    // interval as well.
    DataParam::lastShowInter = DataParam::beginShowInter = now();
}

void Datacontroller::start() {
    urlMoreGame = urlAdroid;
    urlLevel = levelTableUrl.empty() ? urlLevelAndroid : levelTableUrl;
    engine::Debug::log("=======" + urlMoreGame);
    engine::RequestOptions list;
    list.timeout = downloadTimeout;
    list.connectTimeout = downloadTimeout;
    list.maxBodyBytes = maxListBytes;
    startCoroutine(waitMoreGame(engine::WebRequest::get(urlMoreGame, list)));
    startCoroutine(waitLevel(engine::WebRequest::get(urlLevel, list)));
}

engine::Routine Datacontroller::waitMoreGame(std::shared_ptr<engine::WebRequest> request) {
    co_await *request;
    // Emptied before the outcome is looked at: after a failed or unusable download the list has no
    // entries and the icon loop below does nothing.
    getMoreGame = GetMoreGame{};
    if (!request->ok()) {
        engine::Debug::log("======WWW Error MoreGame: " + request->error());
    } else {
        engine::Debug::log("=====WWW MoreGame!: " + request->text());
        std::string error;
        if (auto parsed = GetMoreGame::parse(request->text(), error)) getMoreGame = std::move(*parsed);
        else engine::Debug::logError("more-games list from " + request->safeUrl() + " unusable: " + error);
    }
    engine::RequestOptions icon;
    icon.timeout = downloadTimeout;
    icon.connectTimeout = downloadTimeout;
    icon.maxBodyBytes = maxIconBytes;
    icon.maxPicturePixels = maxIconPixels;
    // An icon can arrive after this object is gone or the list has changed, so the callbacks keep
    // a Ref and a position, and test both before touching an entry.
    engine::Ref<Datacontroller> self(this);
    for (std::size_t i = 0; i < getMoreGame.infoMoreGame.size(); ++i) {
        engine::WebRequest::getPicture(getMoreGame.infoMoreGame[i].linkIcon, icon)
            ->onComplete([self, i](engine::WebRequest& r) {
                if (!self || i >= self->getMoreGame.infoMoreGame.size()) return;
                if (!r.ok() || !r.picture()) {
                    engine::Debug::log("======" + r.error());
                    return;
                }
                // Copied out of the request and then shared by texture and the entry. Icons
                // complete in no fixed order, so texture ends with the one that arrived last,
                // which need not belong to the last entry.
                auto picture = std::make_shared<const engine::Picture>(*r.picture());
                self->texture = picture;
                self->getMoreGame.infoMoreGame[i].myTexture = picture;
                engine::Debug::log("======texture ok");
            });
    }
}

engine::Routine Datacontroller::waitLevel(std::shared_ptr<engine::WebRequest> request) {
    co_await *request;
    if (!request->ok()) {
        engine::Debug::log("======WWW Error Level: " + request->error());
    } else {
        LevelTable::wwwLevel = request->text();
        engine::Debug::log("=====WWW Level!: " + request->text());
    }
    // Called after a failed download too, with wwwLevel left as it was, so loading the table does
    // not depend on the network.
    LevelTable::LoadInfoLevel();
}

// Only lastShowInter moves on a request; beginShowInter stays, so refused requests do not prolong
// the wait. With a delay of 30 and an interval begun at 100 seconds, a request at 125 is refused
// and one at 131 passes. At exactly 130 it is still refused, because the wait must be longer than
// the delay.
void Datacontroller::ShowInter(const std::string& value) {
    DataParam::lastShowInter = now();
    const double waited = std::chrono::duration<double>(DataParam::lastShowInter - DataParam::beginShowInter).count();
    if (!(waited > DataParam::timeDelayShowAds)) return;
    if (AdsController* ads = AdsController::instance.get()) ads->ShowInter();
    // Both events are raised for each request that passes the interval, even without an ads
    // controller, so they count eligible requests and not displayed ads.
    EventController::INTER_SHOW(value);
    EventController::AF_INTERS_AD_ELIGIBLE();
}

void Datacontroller::SaveData() {
    tempsaveData = saveData().toJson();
    tempsaveMoreGame = saveMoreGame().toJson();
    SavedRecords::saveAll();
}

void Datacontroller::onApplicationFocus(bool focus) {
    if (!focus) SaveData();
}

void Datacontroller::onApplicationQuit() { SaveData(); }

// Matches the entry's own index field, not its position in the list. The first match decides: if
// its link cannot be opened, a later entry with the same index is not tried.
bool Datacontroller::OpenMoreGame(int index) {
    for (const InfoMoreGame& info : getMoreGame.infoMoreGame) {
        if (info.index != index) continue;
        // Checked before openLinks, so a run that opens nothing still warns about a link of the
        // wrong kind.
        if (!isWebLink(info.link)) {
            engine::Debug::logWarning("more games: not opening \"" + info.link + "\" (only http and https links open)");
            return false;
        }
        if (!openLinks) {
            engine::Debug::log("more games: would open " + info.link + " (links do not open in this run)");
            return false;
        }
        // SDL returns 0 when the system accepted the request, which does not tell whether the page
        // loaded.
        if (SDL_OpenURL(info.link.c_str()) != 0) {
            engine::Debug::logError("more games: could not open " + info.link + ": " + SDL_GetError());
            return false;
        }
        return true;
    }
    engine::Debug::logWarning("more games: no entry with index " + std::to_string(index));
    return false;
}
