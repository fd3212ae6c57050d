#include "game/scenes/AttemptTuning.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/TemplateFields.h"
#include "engine/log/Debug.h"

using nlohmann::json;
namespace fields = engine::fields;

namespace {

const json& section(const json& root, const char* key) {
    static const json empty = json::object();
    auto it = root.find(key);
    return it != root.end() && it->is_object() ? *it : empty;
}

void readScore(const json& score, const char* key, SCORE& out) {
    const json& s = section(score, key);
    out.value = fields::getFloat(s, "value", out.value);
    int index = fields::getInt(s, "index", out.index);
    if (index >= 0 && index < 6) out.index = index;
    else engine::Debug::logError(std::string(AttemptTuning::kFile) + ": score." + key + ".index must be 0..5");
}

} // namespace

AttemptTuning AttemptTuning::load() {
    AttemptTuning t;
    const std::string path = engine::Content::path(kFile);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json root = json::parse(text.str(), nullptr, false);
    if (!in || !root.is_object()) {
        engine::Debug::logError(path + ": missing or not a JSON object; the attempt uses built-in tuning");
        return t;
    }
    t.durationClick = std::max(0.1f, fields::getFloat(root, "durationClick", t.durationClick));
    const json& music = section(root, "music");
    t.musicClip = fields::getString(music, "clip", t.musicClip);
    t.musicVolume = std::clamp(fields::getFloat(music, "volume", t.musicVolume), 0.0f, 1.0f);
    const json& cam = section(root, "camera");
    t.cameraSize = std::max(1.0f, fields::getFloat(cam, "size", t.cameraSize));
    t.cameraSmoothness = std::max(0.0f, fields::getFloat(cam, "smoothness", t.cameraSmoothness));
    t.cameraOffset = fields::getVector2(cam, "offset", t.cameraOffset);
    t.cameraBackground = fields::getColor(cam, "background", t.cameraBackground);
    const json& slow = section(root, "slowMotion");
    t.timeScale = fields::getFloat(slow, "timeScale", t.timeScale);
    t.timeSacleOnHit = fields::getFloat(slow, "timeSacleOnHit", t.timeSacleOnHit);
    t.realtimeCDOnHit = fields::getFloat(slow, "realtimeCDOnHit", t.realtimeCDOnHit);
    t.speedZoom = fields::getFloat(section(root, "overview"), "speedZoom", t.speedZoom);
    const json& shake = section(root, "shake");
    auto nonNegative = [&](const char* key, float& out) { out = std::max(0.0f, fields::getFloat(shake, key, out)); };
    nonNegative("hardImpact", t.shake.hardImpact);
    nonNegative("perStrength", t.shake.perStrength);
    nonNegative("breakAmplitude", t.shake.breakAmplitude);
    nonNegative("maxAmplitude", t.shake.maxAmplitude);
    nonNegative("duration", t.shake.duration);
    const json& pools = section(root, "pools");
    t.dustPool = std::max(0, fields::getInt(pools, "dust", t.dustPool));
    t.bloodPool = std::max(0, fields::getInt(pools, "blood", t.bloodPool));
    if (auto it = root.find("bodyColours"); it != root.end() && it->is_array() && it->size() == 2)
        t.colorNormal = {fields::toColor((*it)[0], t.colorNormal[0]), fields::toColor((*it)[1], t.colorNormal[1])};
    const json& score = section(root, "score");
    readScore(score, "damage", t.damage);
    readScore(score, "airTime", t.airTime);
    readScore(score, "flips", t.flips);
    readScore(score, "boneBreaking", t.boneBreaking);
    readScore(score, "vehicleBreaking", t.vehicleBreaking);
    readScore(score, "coins", t.coins);
    t.xValueComplete = fields::getFloat(root, "xValueComplete", t.xValueComplete);
    return t;
}
