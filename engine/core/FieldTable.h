#pragma once
// A component type's template fields, declared once: name, how to reach the member, the kind of
// value, its allowed range, and for references the kind of object the path must lead to. The
// table reads a template component (refusing unknown keys, wrong kinds, out-of-range values and
// unresolved references by name, keeping the component's default) and writes values back.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class TemplateContext;

/// Inclusive bounds for a number, an integer, or each coordinate of a vector or point.
struct FieldRange {
    double min = -std::numeric_limits<float>::max();
    double max = std::numeric_limits<float>::max();
    static FieldRange atLeast(double lo) { return {lo, std::numeric_limits<float>::max()}; }
    /// -limit..limit: coordinates, offsets.
    static FieldRange within(double limit) { return {-limit, limit}; }
};

/// Bounds shared by the readers of geometry (units): anything past them would let one bad number
/// stall or abort the physics solver.
namespace field_bounds {
inline constexpr double kExtent = 1000;     // sizes, radii, offsets, positions
inline constexpr double kAnchor = 100;      // joint anchors, from their body
inline constexpr double kEdgeRadius = 10;   // rounded corners of boxes and edges
inline constexpr double kForce = 1e9;       // forces, torques, speeds
inline constexpr std::size_t kPoints = 1024;  // polygon and edge points
inline constexpr std::size_t kList = 4096;    // any other list in a component
} // namespace field_bounds

enum class FieldKind { Number, Integer, Boolean, String, Vector2, Vector3, Color, Choice, Points, LayerMask,
                       Reference, ReferenceList, Group, Custom };

using FieldValue = std::variant<double, std::int64_t, bool, std::string, Vector3, Color, std::vector<Vector2>>;

/// Handed to custom readers: reports a problem with the field being read. Reading a template
/// component it knows the object and the template; reading a plain file (tuning, a catalogue) it
/// knows only the file.
class FieldIssues {
public:
    FieldIssues(GameObject& go, TemplateContext& ctx, std::string where) : go_(&go), ctx_(&ctx), where_(std::move(where)) {}
    FieldIssues(std::string file, std::string where)
        : file_(std::move(file)), where_(std::move(where)), refused_(std::make_shared<int>(0)) {}
    FieldIssues at(const std::string& where) const {
        FieldIssues i = *this;
        i.where_ = where;
        return i;
    }
    /// Logs "<file>: <object>: <Type.field>: <problem>" (or "<file>: <section.field>: <problem>"):
    /// a value refused.
    void error(const std::string& problem) const;
    /// Logs a key the table does not know (not counted as a refused value).
    void unknown(const std::string& key) const;
    /// Values refused so far by this reading (plain files), over every copy made by at().
    int refused() const { return refused_ ? *refused_ : 0; }
    bool inTemplate() const { return ctx_ != nullptr; }
    /// Only while reading a template (inTemplate()).
    GameObject& object() const { return *go_; }
    TemplateContext& context() const { return *ctx_; }
    const std::string& where() const { return where_; }
    /// The file being read (plain files; a template's problems name theirs through the context).
    const std::string& file() const { return file_; }

private:
    void log(const std::string& problem) const;
    GameObject* go_ = nullptr;
    TemplateContext* ctx_ = nullptr;
    std::string file_;
    std::string where_;
    std::shared_ptr<int> refused_;
};

/// One entry of a table, type-erased over the owner (`void*` is the component).
struct FieldSpec {
    std::string name;
    FieldKind kind = FieldKind::Number;
    FieldRange range;
    std::size_t maxItems = field_bounds::kList;  // Points, ReferenceList
    std::vector<std::string> choices;            // Choice: the value is the index
    std::function<void(void*, const FieldValue&)> set;
    std::function<FieldValue(const void*)> get;  // null: not written back
    // Reference, ReferenceList: true when `target` has what the field needs and it was stored.
    std::function<bool(void*, GameObject& target, std::size_t index)> bind;
    std::function<void(void*, std::size_t count)> resize;  // ReferenceList
    std::string referent;                                  // what the path must lead to, for messages
    std::function<void(void*, const nlohmann::json&, FieldIssues&)> custom;
    std::shared_ptr<const std::vector<FieldSpec>> group;   // Group: the keys of a nested object
};

using FieldList = std::vector<FieldSpec>;

/// Reads `fields` (one template component) into `owner` with `table`; every problem is logged
/// with the file, object, `type` and field, and the field keeps its value.
void readFieldTable(const FieldList& table, const std::string& type, void* owner, const nlohmann::json& fields,
                    GameObject& go, TemplateContext& ctx);
/// Reads a plain JSON object (a tuning or catalogue file, or a section of one) into `owner`;
/// problems are logged as "<file>: <where>.<field>: ...". Reference fields cannot be read this way.
/// False when a value was refused (an unknown key is logged but does not count).
bool readFieldTable(const FieldList& table, const std::string& file, const std::string& where, void* owner,
                    const nlohmann::json& fields);
/// Reads the member `section` of the JSON object in the file at `path` (a settings file that
/// several readers share, each its own section); nothing when the section is absent. An unreadable
/// file is logged ("...; built-in settings are used") and leaves `owner` as it was.
void readFileSection(const FieldList& table, const std::string& path, const std::string& section, void* owner);
/// One template component's fields decoded once, for components built from it again and again
/// (a body rebuilt on every retry). Values that read cleanly are kept decoded; references,
/// groups, custom fields, layer masks, vectors that keep the component's own z and refused values
/// are read from the JSON on every build, so that references resolve and problems are reported
/// each time, as reading the whole component does.
struct PreparedFields {
    struct Entry {
        const FieldSpec* spec = nullptr;
        FieldValue value;
        const nlohmann::json* raw = nullptr;  // read on every build when set
    };
    std::vector<Entry> entries;  // in table order
    /// Not an object, or keys the table does not know: read whole every time (which says so).
    bool readWhole = false;
};
/// Prepares `fields` (one template component, kept alive by the caller) against `table` (kept
/// alive too: the entries point into both).
PreparedFields prepareFields(const FieldList& table, const nlohmann::json& fields);
/// Applies `prepared` to a new component: what readFieldTable(table, type, owner, fields, ...) does.
void applyPreparedFields(const PreparedFields& prepared, const FieldList& table, const std::string& type, void* owner,
                         const nlohmann::json& fields, GameObject& go, TemplateContext& ctx);
/// The current values of every field that has a getter, as a template component would hold them.
nlohmann::json writeFieldTable(const FieldList& table, const void* owner);

namespace field_detail {

template <class V>
struct Traits;
template <>
struct Traits<float> {
    static constexpr FieldKind kind = FieldKind::Number;
    static float from(const FieldValue& v) { return static_cast<float>(std::get<double>(v)); }
    static FieldValue to(float v) { return static_cast<double>(v); }
};
template <>
struct Traits<double> {
    static constexpr FieldKind kind = FieldKind::Number;
    static double from(const FieldValue& v) { return std::get<double>(v); }
    static FieldValue to(double v) { return v; }
};
template <>
struct Traits<int> {
    static constexpr FieldKind kind = FieldKind::Integer;
    static int from(const FieldValue& v) { return static_cast<int>(std::get<std::int64_t>(v)); }
    static FieldValue to(int v) { return static_cast<std::int64_t>(v); }
};
template <>
struct Traits<bool> {
    static constexpr FieldKind kind = FieldKind::Boolean;
    static bool from(const FieldValue& v) { return std::get<bool>(v); }
    static FieldValue to(bool v) { return v; }
};
template <>
struct Traits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string from(const FieldValue& v) { return std::get<std::string>(v); }
    static FieldValue to(const std::string& v) { return v; }
};
template <>
struct Traits<Vector2> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static Vector2 from(const FieldValue& v) { return Vector2(std::get<Vector3>(v)); }
    static FieldValue to(Vector2 v) { return Vector3(v); }
};
template <>
struct Traits<Vector3> {
    static constexpr FieldKind kind = FieldKind::Vector3;
    static Vector3 from(const FieldValue& v) { return std::get<Vector3>(v); }
    static FieldValue to(Vector3 v) { return v; }
};
template <>
struct Traits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static Color from(const FieldValue& v) { return std::get<Color>(v); }
    static FieldValue to(Color v) { return v; }
};
template <>
struct Traits<std::vector<Vector2>> {
    static constexpr FieldKind kind = FieldKind::Points;
    static std::vector<Vector2> from(const FieldValue& v) { return std::get<std::vector<Vector2>>(v); }
    static FieldValue to(const std::vector<Vector2>& v) { return v; }
};

/// What a reference field of type C finds on the object its path leads to.
template <class C>
C* referent(GameObject& target) {
    if constexpr (std::is_same_v<C, GameObject>)
        return &target;
    else if constexpr (std::is_same_v<C, Transform>)
        return &target.transform();
    else
        return target.getComponent<C>();
}

std::string typeName(const std::type_info& type);

} // namespace field_detail

/// Declares the fields of T in the order they are applied (the order setters must run in).
template <class T>
class FieldTable {
public:
    /// A field read and written through a member (of T or of a base of T).
    template <class V, class B>
    FieldTable& field(const char* name, V B::*member, FieldRange range = {}) {
        static_assert(std::is_base_of_v<B, T>);
        return prop<V>(name, [member](const T& t) { return t.*member; }, [member](T& t, const V& v) { t.*member = v; },
                       range);
    }
    /// A field read and written through a getter and a setter (either may belong to a base of T).
    template <class V, class R, class G, class S>
    FieldTable& field(const char* name, R (G::*get)() const, void (S::*set)(V), FieldRange range = {}) {
        using Value = std::decay_t<V>;
        return prop<Value>(name, [get](const T& t) { return static_cast<Value>((t.*get)()); },
                           [set](T& t, const Value& v) { (t.*set)(v); }, range);
    }
    /// A field with any accessors; `get` may be null (the field is then not written back).
    template <class V>
    FieldTable& prop(const char* name, std::function<V(const T&)> get, std::function<void(T&, const V&)> set,
                     FieldRange range = {}) {
        using Tr = field_detail::Traits<V>;
        FieldSpec s;
        s.name = name;
        s.kind = Tr::kind;
        s.range = range;
        if constexpr (std::is_same_v<V, std::vector<Vector2>>) s.maxItems = field_bounds::kPoints;
        s.set = [set](void* o, const FieldValue& v) { set(*static_cast<T*>(o), Tr::from(v)); };
        if (get) s.get = [get](const void* o) { return Tr::to(get(*static_cast<const T*>(o))); };
        specs_.push_back(std::move(s));
        return *this;
    }
    /// A string field that must be one of `names`.
    template <class E, class B>
    FieldTable& choice(const char* name, E B::*member, std::initializer_list<std::pair<const char*, E>> names) {
        return choice<E>(name, [member](const T& t) { return t.*member; }, [member](T& t, E e) { t.*member = e; }, names);
    }
    template <class E>
    FieldTable& choice(const char* name, std::function<E(const T&)> get, std::function<void(T&, E)> set,
                       std::initializer_list<std::pair<const char*, E>> names) {
        FieldSpec s;
        s.name = name;
        s.kind = FieldKind::Choice;
        auto values = std::make_shared<std::vector<E>>();
        for (const auto& [n, e] : names) {
            s.choices.emplace_back(n);
            values->push_back(e);
        }
        s.set = [set, values](void* o, const FieldValue& v) { set(*static_cast<T*>(o), (*values)[std::get<std::int64_t>(v)]); };
        if (get)
            s.get = [get, values](const void* o) -> FieldValue {
                E e = get(*static_cast<const T*>(o));
                for (std::size_t i = 0; i < values->size(); ++i)
                    if ((*values)[i] == e) return static_cast<std::int64_t>(i);
                return std::int64_t{0};
            };
        specs_.push_back(std::move(s));
        return *this;
    }
    /// A layer mask: a number, a layer name, or a list of names and numbers.
    FieldTable& layerMask(const char* name, std::uint32_t T::*member) {
        FieldSpec s;
        s.name = name;
        s.kind = FieldKind::LayerMask;
        s.set = [member](void* o, const FieldValue& v) {
            static_cast<T*>(o)->*member = static_cast<std::uint32_t>(std::get<std::int64_t>(v));
        };
        s.get = [member](const void* o) -> FieldValue { return static_cast<std::int64_t>(static_cast<const T*>(o)->*member); };
        specs_.push_back(std::move(s));
        return *this;
    }
    /// A path to another object of the template, resolved once the whole tree exists; C is what
    /// the object must be or hold (GameObject, Transform or a component type).
    template <class C, class B>
    FieldTable& ref(const char* name, Ref<C> B::*slot) {
        static_assert(std::is_base_of_v<B, T>);
        return ref<C>(name, [slot](T& t, C* c) { t.*slot = c; });
    }
    template <class C>
    FieldTable& ref(const char* name, std::function<void(T&, C*)> store) {
        FieldSpec s;
        s.name = name;
        s.kind = FieldKind::Reference;
        s.referent = field_detail::typeName(typeid(C));
        s.bind = [store](void* o, GameObject& target, std::size_t) {
            C* c = field_detail::referent<C>(target);
            if (c) store(*static_cast<T*>(o), c);
            return c != nullptr;
        };
        specs_.push_back(std::move(s));
        return *this;
    }
    /// A list of paths; the list keeps one slot per path, null where a path does not resolve.
    template <class C, class B>
    FieldTable& refList(const char* name, std::vector<Ref<C>> B::*slots, std::size_t maxItems = field_bounds::kList) {
        static_assert(std::is_base_of_v<B, T>);
        FieldSpec s;
        s.name = name;
        s.kind = FieldKind::ReferenceList;
        s.maxItems = maxItems;
        s.referent = field_detail::typeName(typeid(C));
        s.resize = [slots](void* o, std::size_t n) { (static_cast<T*>(o)->*slots).assign(n, nullptr); };
        s.bind = [slots](void* o, GameObject& target, std::size_t i) {
            C* c = field_detail::referent<C>(target);
            auto& list = static_cast<T*>(o)->*slots;
            if (c && i < list.size()) list[i] = c;
            return c != nullptr;
        };
        specs_.push_back(std::move(s));
        return *this;
    }
    /// A nested object whose keys are fields of T too ("motor": {"motorSpeed": ...}).
    FieldTable& group(const char* name, const FieldTable& keys) {
        FieldSpec s;
        s.name = name;
        s.kind = FieldKind::Group;
        s.group = std::make_shared<const FieldList>(keys.specs());
        specs_.push_back(std::move(s));
        return *this;
    }
    /// A field whose shape only code can read (clip lists, keyed curves); `read` logs through
    /// FieldIssues and keeps the default on a problem.
    FieldTable& custom(const char* name, std::function<void(T&, const nlohmann::json&, FieldIssues&)> read) {
        FieldSpec s;
        s.name = name;
        s.kind = FieldKind::Custom;
        s.custom = [read](void* o, const nlohmann::json& j, FieldIssues& issues) { read(*static_cast<T*>(o), j, issues); };
        specs_.push_back(std::move(s));
        return *this;
    }
    /// Adds every field of another table of T (the same keys readable in two places).
    FieldTable& include(const FieldTable& other) {
        specs_.insert(specs_.end(), other.specs_.begin(), other.specs_.end());
        return *this;
    }

    const FieldList& specs() const { return specs_; }

private:
    FieldList specs_;
};

} // namespace engine
