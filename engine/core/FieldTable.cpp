/*
 * Turns JSON into component fields and back, driven by a table of field specs. readObject first
 * matches the JSON keys to table entries, then hands the values to readOne in table order; plain
 * kinds go through decode and a check function before their setter runs, while references are
 * queued on the template context until the tree exists. The check functions return an empty string
 * for success or the text of the problem, and a refused value never reaches its setter.
 * prepareFields does the matching and decoding ahead of time, and applyPreparedFields replays the
 * result on each new component.
 */
#include "engine/core/FieldTable.h"

#include <optional>

#include <cxxabi.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateFields.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using nlohmann::json;

// Text over 40 bytes is cut to 37 plus three dots, so a huge value cannot flood the log.
std::string shown(const json& v) {
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// JSON writes whole doubles with a trailing ".0"; dropping it makes bounds of 0 and 1000 read as
// "0..1000".
std::string rangeText(const FieldRange& r) {
    auto num = [](double d) {
        std::string s = json(d).dump();
        return s.ends_with(".0") ? s.substr(0, s.size() - 2) : s;
    };
    return num(r.min) + ".." + num(r.max);
}

/// A finite number within `r`; "" or the problem.
std::string checkNumber(const json& v, const FieldRange& r, double& out) {
    if (!v.is_number()) return "expected a number, got " + shown(v);
    out = v.get<double>();
    // The finite test is needed beside the bounds because NaN compares false with both and would
    // pass them.
    if (!std::isfinite(out) || out < r.min || out > r.max) return shown(v) + " is outside " + rangeText(r);
    return "";
}

std::string checkInteger(const json& v, const FieldRange& r, std::int64_t& out) {
    if (!v.is_number()) return "expected a whole number, got " + shown(v);
    // The field's range is narrowed to what an int holds, because the default range reaches far
    // beyond it and Traits<int> casts the value down to int.
    const double lo = std::max(r.min, double(std::numeric_limits<int>::min()));
    const double hi = std::min(r.max, double(std::numeric_limits<int>::max()));
    double d = v.get<double>();
    // A float with no fraction counts as whole: 3.0 is read as 3, while 3.5 is refused.
    if (v.is_number_float() && (!std::isfinite(d) || d != std::floor(d))) return "expected a whole number, got " + shown(v);
    if (d < lo || d > hi) return shown(v) + " is outside " + rangeText({lo, hi});
    out = v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>())
                                 : (v.is_number_integer() ? v.get<std::int64_t>() : static_cast<std::int64_t>(d));
    return "";
}

// A single number sets x and y alike. Neither that form nor [x, y] touches out.z, so the caller's
// z survives. On a problem out may already hold the earlier coordinates, so callers must discard
// it.
std::string checkVector(const json& v, const FieldRange& r, Vector3& out, bool allowZ) {
    if (v.is_number()) {
        double d = 0;
        if (std::string p = checkNumber(v, r, d); !p.empty()) return p;
        out.x = out.y = static_cast<float>(d);
        return "";
    }
    if (!v.is_array() || v.size() < 2 || v.size() > (allowZ ? 3u : 2u))
        return std::string("expected ") + (allowZ ? "[x, y] or [x, y, z]" : "[x, y]") + ", got " + shown(v);
    float* slots[3] = {&out.x, &out.y, &out.z};
    for (std::size_t i = 0; i < v.size(); ++i) {
        double d = 0;
        if (std::string p = checkNumber(v[i], r, d); !p.empty()) return p;
        *slots[i] = static_cast<float>(d);
    }
    return "";
}

std::string checkColor(const json& v, Color& out) {
    // The fallback given to toColor has all four channels at -1; a result with every channel
    // negative is taken to mean the value could not be read.
    const Color sentinel{-1, -1, -1, -1};
    Color c = fields::toColor(v, sentinel);
    if (c.r < 0 && c.g < 0 && c.b < 0 && c.a < 0)
        return "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1, got " + shown(v);
    out = c;
    return "";
}

std::string checkPoints(const json& v, const FieldSpec& s, std::vector<Vector2>& out) {
    if (!v.is_array()) return "expected a list of [x, y] points, got " + shown(v);
    if (v.size() > s.maxItems) return std::to_string(v.size()) + " points; at most " + std::to_string(s.maxItems);
    for (const json& p : v) {
        Vector3 q;
        // checkVector also accepts a bare number, which would turn 5 into the point (5, 5); the
        // is_array test refuses that form inside a list.
        if (std::string problem = checkVector(p, s.range, q, false); !problem.empty() || !p.is_array())
            return "point " + shown(p) + ": " + (problem.empty() ? "expected [x, y]" : problem);
        out.push_back(Vector2(q));
    }
    return "";
}

// A bare integer is the mask itself, but an integer inside a list is a layer index: 5 selects
// layers 0 and 2, whereas [5] selects layer 5 and gives the mask 32.
std::string checkLayerMask(const json& v, std::int64_t& out) {
    if (v.is_number_unsigned() || v.is_number_integer()) {
        std::int64_t n = v.is_number_unsigned() ? static_cast<std::int64_t>(std::min<std::uint64_t>(v.get<std::uint64_t>(), 1ull << 33))
                                                : v.get<std::int64_t>();
        if (n < 0 || n > 0xffffffffll) return shown(v) + " is not a 32-bit layer mask";
        out = n;
        return "";
    }
    std::uint32_t mask = 0;
    auto add = [&](const json& e) -> std::string {
        // The index is clamped before it is narrowed to int, so 4294967299 becomes 99 instead of
        // wrapping round to layer 3.
        int layer = e.is_string() ? Layers::nameToLayer(e.get<std::string>())
                                  : (e.is_number_integer() ? static_cast<int>(std::clamp<std::int64_t>(e.get<std::int64_t>(), -1, 99)) : -1);
        if (layer < 0 || layer >= Layers::kCount) return "unknown layer " + shown(e);
        mask |= 1u << layer;
        return "";
    };
    if (v.is_array()) {
        // Repeated layers do no harm to the mask, but they count towards this limit on the list's
        // length.
        if (v.size() > static_cast<std::size_t>(Layers::kCount)) return "more layers than exist";
        for (const json& e : v)
            if (std::string p = add(e); !p.empty()) return p;
    } else if (std::string p = add(v); !p.empty()) {
        return p;
    }
    out = mask;
    return "";
}

void readOne(const FieldSpec& s, const json& v, void* owner, const FieldIssues& parent);

/// One pass over the keys of `fields` (an object) puts each key's value in the slot of its entry
/// (slots in table order); `unknown(key)` is told of a key the table does not know and says
/// whether to go on. A component's "type" is not a field. False when `unknown` stopped it.
template <class Unknown>
bool matchKeys(const FieldList& table, const json& fields, bool isComponent, const json** slots, Unknown unknown) {
    // The caller supplies one null slot per table entry; a slot still null afterwards means the
    // key was absent. Slots point into the JSON, which must outlive them.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (isComponent && key == "type") continue;
        // The first entry with a matching name takes the value; a later entry of the same name
        // stays empty.
        std::size_t i = 0;
        while (i < table.size() && table[i].name != key) ++i;
        if (i < table.size())
            slots[i] = &*it;
        else if (!unknown(key))
            return false;
    }
    return true;
}

void readObject(const FieldList& table, void* owner, const json& fields, const FieldIssues& issues, bool isComponent) {
    if (!fields.is_object()) {
        issues.error("expected an object of fields, got " + shown(fields));
        return;
    }
    // The values are applied in the table's order, the order setters must run in.
    constexpr std::size_t kInlineSlots = 48;
    // Tables of up to 48 entries need no heap allocation here; larger ones switch to the vector
    // below.
    const json* inlineSlots[kInlineSlots] = {};
    std::vector<const json*> moreSlots;
    const json** slots = inlineSlots;
    if (table.size() > kInlineSlots) {
        moreSlots.assign(table.size(), nullptr);
        slots = moreSlots.data();
    }
    // An unknown key is logged and matching goes on, so one misspelt key does not stop the other
    // fields from being read.
    matchKeys(table, fields, isComponent, slots, [&](const std::string& key) {
        issues.unknown(key);
        return true;
    });
    for (std::size_t i = 0; i < table.size(); ++i)
        if (slots[i]) readOne(table[i], *slots[i], owner, issues);
}

/// A value that depends on nothing but its JSON: decoded once for a prepared component. A
/// vector with a getter keeps the component's own z when the JSON gives none, so it is not.
bool decodedOnce(const FieldSpec& s) {
    switch (s.kind) {
    case FieldKind::Number:
    case FieldKind::Integer:
    case FieldKind::Boolean:
    case FieldKind::String:
    case FieldKind::Vector2:
    case FieldKind::Color:
    case FieldKind::Choice:
    case FieldKind::Points: return true;
    case FieldKind::Vector3: return !s.get;
    // A layer mask ends up here because its names are looked up in Layers, so its JSON alone does
    // not decide the result.
    default: return false;
    }
}

/// Reads a value of a plain kind (anything but references, groups and custom fields) into
/// `value`: "" or the problem.
std::string decode(const FieldSpec& s, const json& v, const void* owner, FieldValue& value) {
    std::string problem;
    switch (s.kind) {
    case FieldKind::Number: {
        double d = 0;
        problem = checkNumber(v, s.range, d);
        value = d;
        break;
    }
    case FieldKind::Integer: {
        std::int64_t n = 0;
        problem = checkInteger(v, s.range, n);
        value = n;
        break;
    }
    case FieldKind::Boolean:
        // When a problem is returned, value holds nothing meaningful, so callers must test the
        // string before using it.
        if (!v.is_boolean()) problem = "expected true or false, got " + shown(v);
        else value = v.get<bool>();
        break;
    case FieldKind::String:
        if (!v.is_string()) problem = "expected a string, got " + shown(v);
        else value = v.get<std::string>();
        break;
    case FieldKind::Vector2:
    case FieldKind::Vector3: {
        // Starting from the component's own vector lets [x, y] keep its z: with (0, 0, 5) held,
        // [1, 2] gives (1, 2, 5). prepareFields passes a null owner, so decodedOnce must keep
        // excluding vectors that have a getter.
        Vector3 vec = s.get && s.kind == FieldKind::Vector3 ? std::get<Vector3>(s.get(owner)) : Vector3{};
        problem = checkVector(v, s.range, vec, s.kind == FieldKind::Vector3);
        value = vec;
        break;
    }
    case FieldKind::Color: {
        Color c;
        problem = checkColor(v, c);
        value = c;
        break;
    }
    case FieldKind::Choice: {
        // The message is built while searching and cleared on a match, so text left after the loop
        // means that no choice fitted. The stored value is the index into choices, not the name.
        problem = "expected one of";
        for (std::size_t i = 0; i < s.choices.size(); ++i) {
            if (v.is_string() && v.get<std::string>() == s.choices[i]) {
                value = static_cast<std::int64_t>(i);
                problem.clear();
                break;
            }
            problem += (i ? ", \"" : " \"") + s.choices[i] + "\"";
        }
        if (!problem.empty()) problem += ", got " + shown(v);
        break;
    }
    case FieldKind::Points: {
        std::vector<Vector2> points;
        problem = checkPoints(v, s, points);
        value = std::move(points);
        break;
    }
    case FieldKind::LayerMask: {
        std::int64_t mask = 0;
        problem = checkLayerMask(v, mask);
        value = mask;
        break;
    }
    default: problem = "not a plain value";
    }
    return problem;
}

// Nested names grow by one part per level, as in "Type.motor.motorSpeed"; an empty parent adds no
// leading dot.
FieldIssues issuesOf(const FieldSpec& s, const FieldIssues& parent) {
    return parent.at(parent.where().empty() ? s.name : parent.where() + "." + s.name);
}

void readOne(const FieldSpec& s, const json& v, void* owner, const FieldIssues& parent) {
    // The field's place in messages ("Type.field") is spelled out only where it is used: most
    // fields read cleanly and never need it.
    if ((s.kind == FieldKind::Reference || s.kind == FieldKind::ReferenceList) && !parent.inTemplate()) {
        issuesOf(s, parent).error("object paths are read only in templates");
        return;
    }
    // The kinds handled in this switch store or queue their values themselves and return; plain
    // kinds leave it for decode and set below.
    switch (s.kind) {
    case FieldKind::Reference: {
        const FieldIssues issues = issuesOf(s, parent);
        if (!v.is_string()) {
            issues.error("expected an object path, got " + shown(v) + "; the default stays");
            return;
        }
        std::string path = v.get<std::string>();
        if (path.empty()) return;  // no reference
        // The callback runs from runDeferred, so the table entry and the owner, both held by
        // address, must still exist then. It reports an object that lacks the needed component; a
        // path that leads nowhere is reported by runDeferred, using the name passed last.
        issues.context().resolveLater(issues.object(), path, [&s, owner, issues, path](GameObject& target) {
            if (!s.bind(owner, target, 0)) issues.error("\"" + path + "\" has no " + s.referent);
        }, issues.where());
        return;
    }
    case FieldKind::ReferenceList: {
        const FieldIssues issues = issuesOf(s, parent);
        if (!v.is_array()) {
            issues.error("expected a list of object paths, got " + shown(v) + "; the default stays");
            return;
        }
        if (v.size() > s.maxItems) {
            issues.error(std::to_string(v.size()) + " entries; at most " + std::to_string(s.maxItems) + "; the default stays");
            return;
        }
        // Slots are made before any path is queued because bind stores by index. For ["A", 3, "B"]
        // there are three slots: the bad entry leaves slot 1 null and "B" still belongs to slot 2.
        s.resize(owner, v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string()) {
                issues.error("entry " + std::to_string(i) + ": expected an object path, got " + shown(v[i]));
                continue;
            }
            std::string path = v[i].get<std::string>();
            issues.context().resolveLater(issues.object(), path, [&s, owner, issues, path, i](GameObject& target) {
                if (!s.bind(owner, target, i)) issues.error("\"" + path + "\" has no " + s.referent);
            }, issues.where());
        }
        return;
    }
    case FieldKind::Group:
        // The group shares its parent's owner, so nested keys set members of the same component.
        // Here "type" is treated as an ordinary key.
        readObject(*s.group, owner, v, issuesOf(s, parent), false);
        return;
    case FieldKind::Custom: {
        FieldIssues issues = issuesOf(s, parent);
        s.custom(owner, v, issues);
        return;
    }
    default: break;
    }
    FieldValue value;
    if (std::string problem = decode(s, v, owner, value); !problem.empty()) {
        issuesOf(s, parent).error(problem + "; the default stays");
        return;
    }
    s.set(owner, value);
}

// Produces forms that the readers above accept; a layer mask, for instance, is written as its
// number rather than as layer names.
json writeValue(const FieldSpec& s, const FieldValue& v) {
    switch (s.kind) {
    case FieldKind::Number: return std::get<double>(v);
    case FieldKind::Integer:
    case FieldKind::LayerMask: return std::get<std::int64_t>(v);
    case FieldKind::Boolean: return std::get<bool>(v);
    case FieldKind::String: return std::get<std::string>(v);
    case FieldKind::Vector2: {
        Vector3 p = std::get<Vector3>(v);
        // The z carried by the variant is dropped, since a Vector2 field refuses an array of
        // three.
        return json::array({p.x, p.y});
    }
    case FieldKind::Vector3: {
        Vector3 p = std::get<Vector3>(v);
        return json::array({p.x, p.y, p.z});
    }
    case FieldKind::Color: {
        Color c = std::get<Color>(v);
        return json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Choice: return s.choices.at(static_cast<std::size_t>(std::get<std::int64_t>(v)));
    case FieldKind::Points: {
        json out = json::array();
        for (Vector2 p : std::get<std::vector<Vector2>>(v)) out.push_back(json::array({p.x, p.y}));
        return out;
    }
    // Groups are handled by writeFieldTable, and FieldTable gives references and custom fields no
    // getter, so none of these kinds come through here.
    default: return nullptr;
    }
}

} // namespace

void FieldIssues::error(const std::string& problem) const {
    // The counter exists only for plain files. Copies made by at() share it, so a refusal deep
    // inside a group still makes readFieldTable return false.
    if (refused_) ++*refused_;
    log(problem);
}

void FieldIssues::unknown(const std::string& key) const { log("unknown field \"" + key + "\""); }

void FieldIssues::log(const std::string& problem) const {
    if (ctx_)
        ctx_->error(*go_, where_ + ": " + problem);
    else
        Debug::logError(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + problem);
}

void readFieldTable(const FieldList& table, const std::string& type, void* owner, const json& fields, GameObject& go,
                    TemplateContext& ctx) {
    readObject(table, owner, fields, FieldIssues(go, ctx, type), true);
}

bool readFieldTable(const FieldList& table, const std::string& file, const std::string& where, void* owner,
                    const json& fields) {
    FieldIssues issues(file, where);
    readObject(table, owner, fields, issues, false);
    return issues.refused() == 0;
}

PreparedFields prepareFields(const FieldList& table, const json& fields) {
    PreparedFields prepared;
    // Anything that would be reported is left to the whole reading, which reports it every time.
    if (!fields.is_object()) {
        prepared.readWhole = true;
        return prepared;
    }
    std::vector<const json*> slots(table.size(), nullptr);
    if (!matchKeys(table, fields, true, slots.data(), [](const std::string&) { return false; })) {
        prepared.readWhole = true;
        return prepared;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!slots[i]) continue;
        // An entry starts out tied to its JSON and lets go of it only after a clean decode. A
        // refused value therefore keeps raw set and is reported again on each build.
        PreparedFields::Entry e{&table[i], {}, slots[i]};
        if (decodedOnce(table[i]) && decode(table[i], *slots[i], nullptr, e.value).empty()) e.raw = nullptr;
        prepared.entries.push_back(std::move(e));
    }
    return prepared;
}

void applyPreparedFields(const PreparedFields& prepared, const FieldList& table, const std::string& type, void* owner,
                         const json& fields, GameObject& go, TemplateContext& ctx) {
    if (prepared.readWhole) {
        readFieldTable(table, type, owner, fields, go, ctx);
        return;
    }
    // Created at the first entry that needs the JSON, so a component with only decoded values
    // builds no message context.
    std::optional<FieldIssues> issues;
    // Decoded and raw entries are applied in one pass to keep table order, which setters may
    // depend on.
    for (const PreparedFields::Entry& e : prepared.entries) {
        if (!e.raw) {
            e.spec->set(owner, e.value);
            continue;
        }
        if (!issues) issues.emplace(go, ctx, type);
        readOne(*e.spec, *e.raw, owner, *issues);
    }
}

void readFileSection(const FieldList& table, const std::string& path, const std::string& section, void* owner) {
    std::string error;
    // Failing to load the file or find an object in it leaves owner untouched. Within a section
    // that is found, refused values are skipped one by one and the rest still apply.
    std::optional<json> root = readJsonFile(path, &error);
    if (!root) {
        Debug::logError(error + "; built-in settings are used");
        return;
    }
    if (!root->is_object()) {
        Debug::logError(path + ": not a JSON object; built-in settings are used");
        return;
    }
    if (auto it = root->find(section); it != root->end()) readFieldTable(table, path, section, owner, *it);
}

// Fields without a getter are left out, so references and custom fields do not appear in the
// result. A group is written from the same owner and omitted when it has nothing to show.
json writeFieldTable(const FieldList& table, const void* owner) {
    json out = json::object();
    for (const FieldSpec& s : table) {
        if (s.kind == FieldKind::Group) {
            json inner = writeFieldTable(*s.group, owner);
            if (!inner.empty()) out[s.name] = std::move(inner);
        } else if (s.get) {
            FieldValue v = s.get(owner);
            // An infinite default ("never breaks") has no JSON form: leaving it out keeps it.
            if (auto* d = std::get_if<double>(&v); d && !std::isfinite(*d)) continue;
            out[s.name] = writeValue(s, v);
        }
    }
    return out;
}

std::string field_detail::typeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is copied into a string and then released
    // with free, which accepts the null left by a failure.
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    std::free(raw);
    // Only the part after the last "::" is kept: "engine::Transform" becomes "Transform" in
    // messages.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

} // namespace engine
