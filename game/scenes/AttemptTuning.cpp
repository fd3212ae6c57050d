/*
 * Reads the attempt scene's tuning from JSON into a struct that already holds the built-in values.
 * tuningFields builds one static table that ties JSON keys, grouped by section, to AttemptTuning
 * members, with an allowed range or a reader of their own. load starts from a default struct,
 * parses the file and hands both to engine::readFieldTable, which works through that table. The
 * custom list and colour readers check the whole value before storing it, so a rejected one leaves
 * the default untouched.
 */
#include "game/scenes/AttemptTuning.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FieldTable.h"
#include "engine/core/JsonText.h"
#include "engine/core/TemplateFields.h"
#include "engine/log/Debug.h"
#include "game/ragdoll/CreateObjectPooling.h"
#include "game/ragdoll/SlowMotionManager.h"

using engine::FieldIssues;
using engine::FieldRange;
using engine::FieldTable;
using nlohmann::json;

namespace {

using T = AttemptTuning;

/// One score category: its points per unit and its row on the summary card.
FieldTable<T> scoreFields(SCORE T::*slot) {
    // slot picks the SCORE member this table works on, so one shape serves all six categories. The
    // accessors capture it by value because they run long after this function has returned.
    FieldTable<T> t;
    // The index range 0 to 5 matches the six categories, whose defaults are 0 to 5. Each category
    // is checked on its own, so two with the same index both pass.
    t.prop<float>("value", [slot](const T& t) { return (t.*slot).value; }, [slot](T& t, const float& v) { (t.*slot).value = v; },
                  {0, AttemptTuning::kMaxPoints})
        .prop<int>("index", [slot](const T& t) { return (t.*slot).index; }, [slot](T& t, const int& i) { (t.*slot).index = i; },
                   {0, 5});
    return t;
}

/// A per-map table: a non-empty array of whole numbers in [1, max]; anything else keeps the default.
auto perMapTable(std::vector<int> T::*slot, int max) {
    return [slot, max](T& t, const json& v, FieldIssues& issues) {
        if (!v.is_array() || v.empty()) return issues.error("expected a non-empty array of whole numbers; the default stays");
        std::vector<int> table;
        for (const json& e : v) {
            // The number is compared as long long before it is narrowed, so 3000000000 is refused
            // by the maximum instead of wrapping into an int. 600.5 and "600" already fail the
            // integer test.
            if (!e.is_number_integer() || e.get<long long>() < 1 || e.get<long long>() > max)
                return issues.error("expected whole numbers from 1 to " + std::to_string(max) + "; the default stays");
            table.push_back(e.get<int>());
        }
        // Reached only when each entry has passed. With [600, 0, 900] the zero returns early and
        // the old table stays whole, not half replaced.
        t.*slot = std::move(table);
    };
}

/// A per-map list of names: a non-empty array of non-empty strings of up to 64 bytes.
auto perMapNames(std::vector<std::string> T::*slot) {
    return [slot](T& t, const json& v, FieldIssues& issues) {
        if (!v.is_array() || v.empty() || v.size() > 1000)
            return issues.error("expected a non-empty array of up to 1000 names; the default stays");
        std::vector<std::string> names;
        for (const json& e : v) {
            // size() counts bytes, so 33 two-byte UTF-8 letters make 66 and the whole list is
            // refused.
            if (!e.is_string() || e.get<std::string>().empty() || e.get<std::string>().size() > 64)
                return issues.error("expected names of 1 to 64 characters; the default stays");
            names.push_back(e.get<std::string>());
        }
        t.*slot = std::move(names);
    };
}

const FieldTable<T>& tuningFields() {
    // Built on the first call and shared by later ones; the table describes the fields and holds
    // no tuning values itself.
    static const FieldTable<T> table = [] {
        FieldTable<T> music, camera, slow, overview, shake, pools, score, levelPoints, maps, t;
        music.field("clip", &T::musicClip).field("volume", &T::musicVolume, {0, 1});
        camera.field("size", &T::cameraSize, {1, 100})
            .field("smoothness", &T::cameraSmoothness, {0, 10})
            .field("offset", &T::cameraOffset, FieldRange::within(100))
            .field("background", &T::cameraBackground);
        // The limits are SlowMotionManager's own constants, so changing them there also moves the
        // range accepted from content.
        slow.field("timeScale", &T::timeScale, {SlowMotionManager::kMinTimeScale, SlowMotionManager::kMaxTimeScale})
            .field("timeSacleOnHit", &T::timeSacleOnHit, {SlowMotionManager::kMinOnHit, SlowMotionManager::kMaxOnHit})
            .field("realtimeCDOnHit", &T::realtimeCDOnHit, {0, SlowMotionManager::kMaxCooldown});
        overview.field("speedZoom", &T::speedZoom, {0.01, 1000});
        // Shake is a nested struct, and a plain pointer to a member of T cannot reach inside it,
        // hence the accessor pair. The helper may hold shake by reference as it is called only in
        // this block; the accessors outlive it and capture just m.
        auto shakePart = [&shake](const char* name, float T::Shake::*m, double max) {
            shake.prop<float>(name, [m](const T& t) { return t.shake.*m; }, [m](T& t, const float& v) { t.shake.*m = v; },
                              {0, max});
        };
        shakePart("hardImpact", &T::Shake::hardImpact, 1e6);
        shakePart("perStrength", &T::Shake::perStrength, 10);
        shakePart("breakAmplitude", &T::Shake::breakAmplitude, 10);
        shakePart("maxAmplitude", &T::Shake::maxAmplitude, 10);
        shakePart("duration", &T::Shake::duration, 10);
        pools.field("dust", &T::dustPool, {0, CreateObjectPooling::kMaxPool})
            .field("blood", &T::bloodPool, {0, CreateObjectPooling::kMaxPool})
            .field("sparks", &T::sparkPool, {0, CreateObjectPooling::kMaxPool});
        score.group("damage", scoreFields(&T::damage))
            .group("airTime", scoreFields(&T::airTime))
            .group("flips", scoreFields(&T::flips))
            .group("boneBreaking", scoreFields(&T::boneBreaking))
            .group("vehicleBreaking", scoreFields(&T::vehicleBreaking))
            .group("coins", scoreFields(&T::coins));
        levelPoints.custom("target", perMapTable(&T::pointLevel, AttemptTuning::kMaxLevelPoints))
            .custom("reward", perMapTable(&T::rewardLevel, AttemptTuning::kMaxLevelReward));
        maps.custom("pictures", perMapNames(&T::mapPictures));
        t.custom("version",
                 [](T&, const json& v, FieldIssues& issues) {
                     if (v != 1) issues.error("unsupported version " + v.dump() + " (this build reads 1)");
                 })
            .field("durationClick", &T::durationClick, {0.1, 60})
            .group("music", music)
            .group("camera", camera)
            .group("slowMotion", slow)
            .group("overview", overview)
            .group("shake", shake)
            .group("pools", pools)
            .custom("bodyColours",
                    [](T& t, const json& v, FieldIssues& issues) {
                        // The negative alpha marks a failed colour. Testing the array size first
                        // also keeps v[0] and v[1] from being indexed on anything but a
                        // two-element array.
                        const engine::Color bad{-1, -1, -1, -1};
                        engine::Color a = v.is_array() && v.size() == 2 ? engine::fields::toColor(v[0], bad) : bad;
                        engine::Color b = v.is_array() && v.size() == 2 ? engine::fields::toColor(v[1], bad) : bad;
                        // One bad colour rejects the pair, so a new first colour is not mixed with
                        // a default second one.
                        if (a.a < 0 || b.a < 0) return issues.error("expected two colours; the default stays");
                        t.colorNormal = {a, b};
                    })
            .group("score", score)
            .field("xValueComplete", &T::xValueComplete, {0, AttemptTuning::kMaxMultiplier})
            .group("levelPoints", levelPoints)
            .group("maps", maps);
        return t;
    }();
    return table;
}

} // namespace

AttemptTuning AttemptTuning::load() {
    AttemptTuning t;
    const std::string path = engine::Content::path(kFile);
    std::string error;
    std::optional<json> root = engine::readJsonFile(path, &error);
    // An unreadable file leaves root empty and the reason in error; a file holding, say, an array
    // parses but is refused here. Both return the untouched defaults.
    if (!root || !root->is_object()) {
        engine::Debug::logError((root ? path + ": not a JSON object" : error) + "; the attempt uses built-in tuning");
        return t;
    }
    engine::readFieldTable(tuningFields().specs(), path, "", &t, *root);
    return t;
}
