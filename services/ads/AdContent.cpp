#include "services/ads/AdContent.h"

#include "engine/log/Debug.h"
#include "services/ConfigJson.h"

using nlohmann::json;
namespace cfg = services::config;

namespace services {
namespace {

engine::Color colour(const json& v, engine::Color fallback, const std::string& where) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        engine::Debug::logError(where + ": a colour is [r, g, b] or [r, g, b, a], 0..255");
        return fallback;
    }
    int c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 255) {
            engine::Debug::logError(where + ": colour parts must be numbers 0..255");
            return fallback;
        }
        c[i] = static_cast<int>(v[i].get<double>());
    }
    return engine::Color::rgba8(c[0], c[1], c[2], c[3]);
}

engine::Vector2 pair(const json& v, engine::Vector2 fallback, const std::string& where) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        engine::Debug::logError(where + ": expected [x, y]");
        return fallback;
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

AdTiming timing(const json& t, AdTiming out, const std::string& where) {
    if (!t.is_object()) {
        engine::Debug::logError(where + ": must be an object");
        return out;
    }
    cfg::checkKnown(t, {"loadDelaySeconds", "fillRate", "interstitialSeconds", "rewardedSeconds", "appOpenSeconds",
                        "autoClose"},
                    where);
    out.loadDelaySeconds = cfg::number(t, "loadDelaySeconds", out.loadDelaySeconds, 0, 600, where);
    out.fillRate = cfg::number(t, "fillRate", out.fillRate, 0, 1, where);
    out.interstitialSeconds = cfg::number(t, "interstitialSeconds", out.interstitialSeconds, 0, 600, where);
    out.rewardedSeconds = cfg::number(t, "rewardedSeconds", out.rewardedSeconds, 0, 600, where);
    out.appOpenSeconds = cfg::number(t, "appOpenSeconds", out.appOpenSeconds, 0, 600, where);
    out.autoClose = cfg::boolean(t, "autoClose", out.autoClose, where);
    return out;
}

HouseAd houseAd(const json& a, const std::string& where) {
    HouseAd out;
    cfg::checkKnown(a, {"title", "subtitle", "action", "background", "sprites"}, where);
    out.title = cfg::text(a, "title", out.title, where);
    out.subtitle = cfg::text(a, "subtitle", out.subtitle, where);
    out.action = cfg::text(a, "action", out.action, where);
    if (auto it = a.find("background"); it != a.end()) out.background = colour(*it, out.background, where + ".background");
    if (auto it = a.find("sprites"); it != a.end()) {
        if (!it->is_array()) {
            engine::Debug::logError(where + ".sprites: must be an array");
            return out;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& s = (*it)[i];
            const std::string at = where + ".sprites[" + std::to_string(i) + "]";
            if (!s.is_object() || !s.contains("sprite") || !s["sprite"].is_string()) {
                engine::Debug::logError(at + ": needs a \"sprite\" name; skipped");
                continue;
            }
            cfg::checkKnown(s, {"sprite", "position", "size", "rotation", "color"}, at);
            HouseAdSprite sprite;
            sprite.sprite = s["sprite"].get<std::string>();
            if (s.contains("position")) sprite.position = pair(s["position"], sprite.position, at + ".position");
            if (s.contains("size")) sprite.size = pair(s["size"], sprite.size, at + ".size");
            sprite.rotation = static_cast<float>(cfg::number(s, "rotation", sprite.rotation, -360, 360, at));
            if (s.contains("color")) sprite.color = colour(s["color"], sprite.color, at + ".color");
            out.sprites.push_back(std::move(sprite));
        }
    }
    return out;
}

AdContent fromJson(const json& root, const std::string& where) {
    AdContent out;
    if (!root.is_object()) {
        if (!root.is_discarded()) engine::Debug::logError(where + ": must be a JSON object; built-in ad settings are used");
        return out;
    }
    // "controller" and "appOpen" are read by the game's ad controllers.
    cfg::checkKnown(root, {"version", "window", "headless", "houseAds", "banner", "controller", "appOpen"}, where);
    if (auto it = root.find("window"); it != root.end()) out.window = timing(*it, out.window, where + ".window");
    if (auto it = root.find("headless"); it != root.end()) out.headless = timing(*it, out.headless, where + ".headless");
    if (auto it = root.find("banner"); it != root.end() && it->is_object()) {
        cfg::checkKnown(*it, {"text", "sprite"}, where + ".banner");
        out.bannerText = cfg::text(*it, "text", out.bannerText, where + ".banner");
        out.bannerSprite = cfg::text(*it, "sprite", out.bannerSprite, where + ".banner");
    }
    if (auto it = root.find("houseAds"); it != root.end()) {
        if (!it->is_array()) engine::Debug::logError(where + ".houseAds: must be an array");
        else
            for (std::size_t i = 0; i < it->size(); ++i) {
                const std::string at = where + ".houseAds[" + std::to_string(i) + "]";
                if ((*it)[i].is_object()) out.houseAds.push_back(houseAd((*it)[i], at));
                else engine::Debug::logError(at + ": must be an object; skipped");
            }
    }
    if (out.houseAds.empty()) {
        HouseAd plain;
        plain.title = "RAGFALL";
        plain.subtitle = "Throw. Tumble. Score.";
        out.houseAds.push_back(std::move(plain));
    }
    return out;
}

} // namespace

AdContent AdContent::load(const std::string& path) { return fromJson(cfg::readFile(path), path); }

AdContent AdContent::parse(const std::string& text, const std::string& where) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) engine::Debug::logError(where + ": not valid JSON; built-in ad settings are used");
    return fromJson(root, where);
}

} // namespace services
