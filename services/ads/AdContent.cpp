/*
 * Turns JSON text or a JSON file into an `AdContent`, starting from the built-in values and
 * overwriting them field by field. `load` and `parse` differ in where the JSON comes from and meet
 * in `fromJson`, which walks the root field table. That table nests the timing and banner groups
 * and hands the house ads to `readList`, which reads each ad, and each sprite within an ad,
 * through a table of its own. The result holds at least one house ad, whatever the input was.
 */
#include "services/ads/AdContent.h"

#include "engine/core/FieldTable.h"
#include "engine/core/JsonText.h"
#include "engine/log/Debug.h"

using engine::FieldIssues;
using engine::FieldTable;
using nlohmann::json;

namespace services {
namespace {

constexpr double kMaxSeconds = 600;
// Both caps apply per list: the sprite cap counts the sprites of one ad, not of the whole file.
constexpr std::size_t kMaxHouseAds = 64;
constexpr std::size_t kMaxSprites = 64;

/// [r, g, b] or [r, g, b, a] in 0..255 (the house ads' own notation).
bool colour(const json& v, engine::Color& out, const FieldIssues& issues) {
    // Writes `out` only after every part has passed, so a bad colour leaves the previous one in
    // place.
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        issues.error("a colour is [r, g, b] or [r, g, b, a], 0..255");
        return false;
    }
    // Alpha starts at 255, so a three-part colour is opaque.
    int c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Written as a negated "in range" test so that NaN is refused as well.
        if (!v[i].is_number() || !(v[i].get<double>() >= 0 && v[i].get<double>() <= 255)) {
            issues.error("colour parts must be numbers 0..255");
            return false;
        }
        // Fractions are cut off, not rounded: 127.9 becomes 127.
        c[i] = static_cast<int>(v[i].get<double>());
    }
    out = engine::Color::rgba8(c[0], c[1], c[2], c[3]);
    return true;
}

// Binds a colour member to a field reader. The result of `colour` can be dropped because it has
// already reported the problem.
template <class T>
auto colourField(engine::Color T::*slot) {
    return [slot](T& t, const json& v, FieldIssues& issues) { colour(v, t.*slot, issues); };
}

/// The timing of one run mode, as a group of AdContent's fields.
FieldTable<AdContent> timingFields(AdTiming AdContent::*mode) {
    // `mode` selects which `AdTiming` of the content the fields write to, so one definition serves
    // both run modes. The accessors capture `mode` and `m` by value because they outlive this call
    // inside the returned table; only the local helper holds `t` by reference.
    FieldTable<AdContent> t;
    auto number = [&t, mode](const char* name, double AdTiming::*m, engine::FieldRange range) {
        t.prop<double>(name, [mode, m](const AdContent& c) { return c.*mode.*m; },
                       [mode, m](AdContent& c, const double& v) { c.*mode.*m = v; }, range);
    };
    number("loadDelaySeconds", &AdTiming::loadDelaySeconds, {0, kMaxSeconds});
    number("fillRate", &AdTiming::fillRate, {0, 1});
    number("interstitialSeconds", &AdTiming::interstitialSeconds, {0, kMaxSeconds});
    number("rewardedSeconds", &AdTiming::rewardedSeconds, {0, kMaxSeconds});
    number("appOpenSeconds", &AdTiming::appOpenSeconds, {0, kMaxSeconds});
    // The parentheses are needed here: a plain `.` binds tighter than `.*`, while the chained
    // `c.*mode.*m` above groups from the left by itself.
    t.prop<bool>("autoClose", [mode](const AdContent& c) { return (c.*mode).autoClose; },
                 [mode](AdContent& c, const bool& on) { (c.*mode).autoClose = on; });
    return t;
}

const FieldTable<HouseAdSprite>& spriteFields() {
    static const FieldTable<HouseAdSprite> t = [] {
        FieldTable<HouseAdSprite> s;
        s.field("sprite", &HouseAdSprite::sprite)
            .field("position", &HouseAdSprite::position)
            .field("size", &HouseAdSprite::size)
            .field("rotation", &HouseAdSprite::rotation, {-360, 360})
            .custom("color", colourField(&HouseAdSprite::color));
        return s;
    }();
    return t;
}

/// A list of objects read through `table`; an entry `usable` refuses is skipped with `skipped`.
template <class T>
void readList(const FieldTable<T>& table, const json& v, FieldIssues& issues, std::size_t max, const char* items,
              std::vector<T>& out, bool (*usable)(const json&), const char* skipped) {
    // A list over the limit is refused whole, not cut short: 65 house ads add none.
    if (!v.is_array() || v.size() > max) return issues.error("must be an array of at most " + std::to_string(max) + " " + items);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = issues.where() + "[" + std::to_string(i) + "]";
        // Refused entries leave no gap in `out`. With entry 1 of three refused, the message names
        // [1] and `out` receives entries 0 and 2, so positions in `out` can differ from those in
        // the file.
        if (!usable(v[i])) {
            issues.at(at).error(skipped);
            continue;
        }
        // A fresh item per entry, so nothing carries over from the one before and its member
        // initialisers serve as defaults.
        T item;
        engine::readFieldTable(table.specs(), issues.file(), at, &item, v[i]);
        out.push_back(std::move(item));
    }
}

/// A house ad's picture; a sprite without a name is skipped.
void readSprites(HouseAd& ad, const json& v, FieldIssues& issues) {
    readList(spriteFields(), v, issues, kMaxSprites, "sprites", ad.sprites,
             [](const json& s) { return s.is_object() && s.contains("sprite") && s["sprite"].is_string(); },
             "needs a \"sprite\" name; skipped");
}

const FieldTable<HouseAd>& houseAdFields() {
    static const FieldTable<HouseAd> t = [] {
        FieldTable<HouseAd> a;
        a.field("title", &HouseAd::title)
            .field("subtitle", &HouseAd::subtitle)
            .field("action", &HouseAd::action)
            .custom("background", colourField(&HouseAd::background))
            .custom("sprites", readSprites);
        return a;
    }();
    return t;
}

void readHouseAds(AdContent& c, const json& v, FieldIssues& issues) {
    // An empty object is accepted and becomes an ad with no title and the default action text.
    readList(houseAdFields(), v, issues, kMaxHouseAds, "house ads", c.houseAds, [](const json& a) { return a.is_object(); },
             "must be an object; skipped");
}

const FieldTable<AdContent>& contentFields() {
    static const FieldTable<AdContent> t = [] {
        // The banner settings are members of `AdContent` itself, so their group is a table over
        // the same type.
        FieldTable<AdContent> banner, root;
        banner.field("text", &AdContent::bannerText).field("sprite", &AdContent::bannerSprite);
        // "controller" and "appOpen" are read by the game's ad controllers.
        auto theirs = [](AdContent&, const json&, FieldIssues&) {};
        root.custom("version",
                    [](AdContent&, const json& v, FieldIssues& issues) {
                        // A wrong version is reported but does not stop the reading; the other
                        // fields still apply.
                        if (v != 1) issues.error("unsupported version " + v.dump() + " (this build reads 1)");
                    })
            .group("window", timingFields(&AdContent::window))
            .group("headless", timingFields(&AdContent::headless))
            .custom("houseAds", readHouseAds)
            .group("banner", banner)
            .custom("controller", theirs)
            .custom("appOpen", theirs);
        return root;
    }();
    return t;
}

// An empty `root` gets no message here because both callers have already logged why.
AdContent fromJson(const std::optional<json>& root, const std::string& where) {
    AdContent out;
    if (root && !root->is_object())
        engine::Debug::logError(where + ": must be a JSON object; built-in ad settings are used");
    else if (root)
        engine::readFieldTable(contentFields().specs(), where, "", &out, *root);
    // Covers more than a failed read: an empty list, or one whose entries were all skipped, gets
    // this ad too. It has no sprites and keeps the default action and background.
    if (out.houseAds.empty()) {
        HouseAd plain;
        plain.title = "RAGFALL";
        plain.subtitle = "Throw. Tumble. Score.";
        out.houseAds.push_back(std::move(plain));
    }
    return out;
}

} // namespace

AdContent AdContent::load(const std::string& path) {
    std::string error;
    std::optional<json> root = engine::readJsonFile(path, &error);
    if (!root) engine::Debug::logError(error + "; built-in ad settings are used");
    return fromJson(root, path);
}

// `where` takes the place of the file path in the messages.
AdContent AdContent::parse(const std::string& text, const std::string& where) {
    std::string error;
    std::optional<json> root = engine::parseJson(text, where, &error);
    if (!root) engine::Debug::logError(error + "; built-in ad settings are used");
    return fromJson(root, where);
}

} // namespace services
