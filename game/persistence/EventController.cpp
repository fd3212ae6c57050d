/*
 * Sends the game's named events to analytics and attribution, and brings in the remotely
 * configured ad interval. Control runs through a chain of callbacks: awake checks the
 * dependencies, ready sets the defaults and starts a fetch, and fetchComplete writes the interval
 * that Datacontroller::ShowInter compares against. The first entry of remoteDefault names the
 * interval's key, so the order of that list matters, and configure has to fill it before ready
 * uses it. Analytics events are dropped until ready has set fireBaseInitDone; attribution events
 * do not wait for it.
 */
#include "game/persistence/EventController.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/JsonText.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/levels/LevelTable.h"
#include "game/persistence/DataParam.h"
#include "services/Services.h"

using services::Services;

namespace {

void analytics(const std::string& name, const std::string& param, const std::string& value) {
    if (!EventController::fireBaseInitDone) return;
    Services::analytics().logEvent(name, {{param, value}});
}

// The event name is also its only parameter, with an empty value.
void attribution(const std::string& name) { Services::attribution().sendEvent(name, {{name, ""}}); }

// Looked up at each call, so an event name carries the version of the level table in use when it
// is sent, not the one at start-up.
const std::string& version() { return LevelTable::createLevel.version; }

} // namespace

void EventController::awake() {
    // A refused copy leaves before the dependency check, so it does not start a second remote
    // fetch.
    if (!instance.claim(*this)) return;
    Services::attach(gameObject().world());
    // At creation rather than at the first frame: the level built by the same scene already
    // sends its start event.
    engine::Ref<EventController> self(this);
    Services::analytics().checkDependencies([self](services::DependencyStatus status, const std::string& why) {
        if (!self) return;
        if (status != services::DependencyStatus::Available) {
            engine::Debug::logWarning("Could not resolve all analytics dependencies: " + why);
            return;
        }
        self->ready();
    });
}

void EventController::onDestroy() {
    instance.release(*this);
}

void EventController::reset() {
    fireBaseInitDone = false;
    nameTempParam.clear();
}

// The new list is built aside and moved in at the end. An unreadable file, a missing section or
// one of the wrong type leaves remoteDefault as it was, while a bad entry costs only itself. An
// empty array, or one with nothing but bad entries, does replace the list with an empty one, and
// fetchComplete then leaves the interval alone.
void EventController::configure() {
    using R = RemoteDefaultInfo;
    static const engine::FieldTable<R> entry = [] {
        engine::FieldTable<R> t;
        t.field("key", &R::key).field("value", &R::value);
        return t;
    }();
    const std::string path = engine::Content::path("services.json");
    std::string error;
    std::optional<nlohmann::json> root = engine::readJsonFile(path, &error);
    if (!root) return engine::Debug::logError(error + "; built-in settings are used");
    // A root that is not an object is treated like one without the section: the settings stay and
    // nothing is logged.
    auto it = root->is_object() ? root->find("remoteDefault") : root->end();
    if (it == root->end()) return;
    if (!it->is_array() || it->size() > engine::field_bounds::kList) {
        engine::Debug::logError(path + ": \"remoteDefault\" must be an array of {key, value}");
        return;
    }
    std::vector<R> out;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& item = (*it)[i];
        R d;
        if (!item.is_object() || !item.contains("key") || !item.contains("value") ||
            !engine::readFieldTable(entry.specs(), path, "remoteDefault[" + std::to_string(i) + "]", &d, item)) {
            engine::Debug::logError(path + ": a \"remoteDefault\" entry needs string \"key\" and \"value\"; skipped");
            continue;
        }
        out.push_back(std::move(d));
    }
    remoteDefault = std::move(out);
}

void EventController::ready() {
    services::ConfigEntries defaults;
    for (const RemoteDefaultInfo& d : remoteDefault) defaults.emplace_back(d.key, d.value);
    engine::Ref<EventController> self(this);
    // The fetch is started from the callback of setDefaults, so it cannot begin before the
    // defaults are reported as set.
    Services::remoteConfig().setDefaults(defaults, [self] {
        if (!self) return;
        Services::remoteConfig().fetch(0, [self](services::TaskEnd end) {
            if (self) self->fetchComplete(end);
        });
    });
    // Set without regard to how the fetch ends, so analytics events flow even when the remote
    // configuration fails or is slow.
    fireBaseInitDone = true;
}

// The whole text has to be a number: "30" and "2.5" can be read, while "30s", " 30" and an empty
// text give nullopt. from_chars ignores the locale, so the decimal sign is a point everywhere. It
// also reads "nan", which would slip through both range comparisons, as they are false for it;
// isfinite is what stops it.
std::optional<float> EventController::parseInterval(const std::string& text) {
    float value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value) || value < 0 || value > kMaxIntervalSeconds)
        return std::nullopt;
    return value;
}

// The two switches only log, apart from activating the values after a successful fetch. The
// interval is then read whatever the outcome, so after a failed or cancelled fetch it comes from
// what the configuration still returns for the key.
void EventController::fetchComplete(services::TaskEnd end) {
    services::RemoteConfig& config = Services::remoteConfig();
    const std::string key = remoteDefault.empty() ? std::string() : remoteDefault[0].key;
    switch (config.lastFetchStatus()) {
    case services::FetchStatus::Pending: engine::Debug::log("======= fetch peding"); break;
    case services::FetchStatus::Failure:
        if (config.lastFailure() == services::FetchFailure::Throttled) engine::Debug::log("======= fetch fail");
        else if (config.lastFailure() == services::FetchFailure::Error) engine::Debug::log("======= fetch error");
        break;
    case services::FetchStatus::Success:
        config.fetchAndActivate(nullptr);
        engine::Debug::log("======= fetch success:" + config.getString(key));
        break;
    case services::FetchStatus::NoFetchYet: break;
    }
    switch (end) {
    case services::TaskEnd::Cancelled: engine::Debug::log("======= fetch cancel"); break;
    case services::TaskEnd::Faulted: engine::Debug::log("======= fetch fault"); break;
    case services::TaskEnd::Completed: engine::Debug::log("======= fetch complete:" + config.getString(key)); break;
    }
    // Without defaults there is no key to ask for, and the interval in use stays.
    if (key.empty()) return;
    const std::string text = config.getString(key);
    if (auto v = parseInterval(text)) {
        DataParam::timeDelayShowAds = *v;
        return;
    }
    // Only a finite, non-negative, sane interval is taken; otherwise the built-in one holds.
    const auto fallback = parseInterval(remoteDefault[0].value);
    // Names the value that will hold afterwards. If the remote text is "abc" and the default can
    // be read, the default is named and then set; if neither can be read, the current interval is
    // named and kept.
    engine::Debug::logWarning("remote config: \"" + key + "\" = \"" + text + "\" is not an interval in seconds (0 to " +
                              std::to_string(static_cast<int>(kMaxIntervalSeconds)) + "); keeping " +
                              (fallback ? remoteDefault[0].value : std::to_string(DataParam::timeDelayShowAds)));
    if (fallback) DataParam::timeDelayShowAds = *fallback;
}

// Pads to three digits: 7 gives "007", 42 gives "042", and 100 or more gets no prefix.
// nameTempParam holds only the padding afterwards, not the number.
std::string EventController::levelNumber(int n) {
    const std::string digits = std::to_string(n);
    nameTempParam = n < 10 ? "00" : n < 100 ? "0" : "";
    return nameTempParam + digits;
}

void EventController::INTER_SHOW(const std::string& value) {
    analytics("inter_show_all_game", "inter_show_all_game_para", value);
}

// Unlike INTER_SHOW, this puts the level table's version in front of the event name, so each
// version is counted as an event of its own.
void EventController::SUM_INTER_ALL_GAME() {
    analytics(version() + "_inter_show_all_game", "inter_show_all_game_para", "inter_show_all_game_value");
}

void EventController::SUM_VIDEO_SHOW_NAME(const std::string& value) {
    analytics(version() + "_video_show_all_game", "video_show_all_game_para", "video_showed_" + value);
}

void EventController::PLAY_LEVEL_EVENT(int value) {
    // analytics would drop the event anyway; returning here also leaves out the log line, which
    // REPLAY_LEVEL_EVENT writes in either case.
    if (!fireBaseInitDone) return;
    analytics(version() + "_play_level_event", "play_level_para", "play_level_" + levelNumber(value));
    engine::Debug::log("event win:" + version() + "_play_level_event");
}

void EventController::REPLAY_LEVEL_EVENT(int value) {
    analytics(version() + "_replay_level_event", "replay_level_para", "replay_level_" + levelNumber(value));
    engine::Debug::log("===event replay:" + version() + "_replay_level_event");
}

void EventController::UNLOCK_VEHICLE(const std::string& value) {
    analytics("unlock_vehicles", "unlock_vehicles_para", value);
}

void EventController::UNLOCK_CHACTER(const std::string& value) {
    analytics("unlock_chacter", "unlock_chacter_para", value);
}

// Works on its own copy, so the caller's text keeps its spaces: "MAP 5" comes back as "MAP5".
std::string EventController::paramName(std::string name) {
    std::erase(name, ' ');
    return name;
}

// Sends the value as given; UnlockMapByVideo::ClaimMap removes the spaces before it calls this.
void EventController::UNLOCK_LEVEL(const std::string& value) { analytics("Unlock_level", "unlock_level_para", value); }

void EventController::AF_INTERS_AD_ELIGIBLE() { attribution("af_inters_ad_eligible"); }
void EventController::AF_INTERS_API_CALLED() { attribution("af_inters_api_called"); }

void EventController::AF_INTERS_DISPLAYED() {
    attribution("af_inters_displayed");
    engine::Debug::log("==========event inter");
}

// The names sent say "rewarded" where the methods say VIDEO, and the displayed event has an extra
// "ad" that its interstitial counterpart lacks. The service sees only the strings, so renaming a
// method is harmless but changing a string starts a different event.
void EventController::AF_VIDEO_AD_ELIGIBLE() { attribution("af_rewarded_ad_eligible"); }
void EventController::AF_VIDEO_API_CALLED() { attribution("af_rewarded_api_called"); }
void EventController::AF_VIDEO_DISPLAYED() { attribution("af_rewarded_ad_displayed"); }
// The number becomes part of the event name, without the padding of levelNumber: 5 sends
// "inter_show_5", a separate event from "inter_show_6".
void EventController::SHOW_INTER_APPFLYER(int value) { attribution("inter_show_" + std::to_string(value)); }
void EventController::SHOW_VIDEO_APPFLYER(int value) { attribution("video_show_" + std::to_string(value)); }
