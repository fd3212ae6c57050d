#include "game/ads/AppOpenAdLauncher.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "game/ads/AppOpenAdManager.h"
#include "services/ConfigJson.h"
#include "services/Services.h"
#include "services/ads/AdContent.h"

void AppOpenAdLauncher::awake() {
    if (!instance.claim(*this)) return;
    services::Services::attach(gameObject().world());
}

void AppOpenAdLauncher::onDestroy() {
    instance.release(*this);
}

void AppOpenAdLauncher::start() {
    engine::Ref<AppOpenAdLauncher> self(this);
    services::Services::ads().initialize("", "USER_ID", [self] {
        if (self) AppOpenAdManager::Instance().LoadAd();
    });
}

void AppOpenAdLauncher::onApplicationPause(bool paused) {
    if (paused) return;
    if (AppOpenAdManager::ConfigResumeApp && !AppOpenAdManager::ResumeFromAds)
        AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void AppOpenAdLauncher::configure() {
    namespace cfg = services::config;
    const std::string path = engine::Content::path(services::AdContent::kFile);
    nlohmann::json root = cfg::readFile(path);
    if (!root.is_object() || !root.contains("appOpen")) return;
    const nlohmann::json& a = root["appOpen"];
    const std::string where = path + ".appOpen";
    cfg::checkKnown(a, {"ID1_ANDROID", "ID2_ANDROID", "ID3_ANDROID", "ID1_IOS", "ID2_IOS", "ID3_IOS"}, where);
    ID1_ANDROID = cfg::text(a, "ID1_ANDROID", ID1_ANDROID, where);
    ID2_ANDROID = cfg::text(a, "ID2_ANDROID", ID2_ANDROID, where);
    ID3_ANDROID = cfg::text(a, "ID3_ANDROID", ID3_ANDROID, where);
    ID1_IOS = cfg::text(a, "ID1_IOS", ID1_IOS, where);
    ID2_IOS = cfg::text(a, "ID2_IOS", ID2_IOS, where);
    ID3_IOS = cfg::text(a, "ID3_IOS", ID3_IOS, where);
}
