#pragma once
// Maps the component type names used in templates to the component's field table (or, for the
// few with a shape only code can read, a reader). Engine modules register theirs in
// registerEngineComponents; the game registers its own at start-up.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldTable.h"

namespace engine {

class GameObject;
class Template;

/// What a reader can use while a template is being built.
class TemplateContext {
public:
    TemplateContext(GameObject& root, std::string source) : root_(root), source_(std::move(source)) {}
    GameObject& root() const { return root_; }
    const std::string& source() const { return source_; }

    /// Calls `apply` once the whole tree exists, with the object at `path` relative to `from`
    /// ("Torso/Head", ".." for the parent, "/" prefix for the template root, "//" prefix for an
    /// object of the scene the tree is built into: "//Name/Child" starts at the first root object
    /// called Name, active or not, of that scene or kept across loads), or logs and skips, naming
    /// `what` (the field) when given. This is the one path rule every reference uses.
    void resolveLater(GameObject& from, std::string path, std::function<void(GameObject&)> apply,
                      std::string what = {});
    /// Loads another template by content name (see TemplateLibrary); null and a log line on failure.
    std::shared_ptr<Template> templateRef(const std::string& name);
    /// Logs "<file>: <object>: <problem>".
    void error(const GameObject& at, const std::string& problem) const;

    void runDeferred();

private:
    struct Pending {
        GameObject* from;
        std::string path;
        std::function<void(GameObject&)> apply;
        std::string what;
    };
    GameObject& root_;
    std::string source_;
    std::vector<Pending> pending_;
};

class ComponentRegistry {
public:
    using Reader = std::function<void(GameObject&, const nlohmann::json& fields, TemplateContext&)>;
    /// Adds a new component of a table-read type to the object; returns it (as its table's owner).
    using Maker = std::function<void*(GameObject&)>;

    static ComponentRegistry& instance();
    /// A type read by a reader only (no field table): it checks its own keys.
    void add(const std::string& type, Reader reader);
    /// A type read by its field table. Types with an enabled switch get an "enabled" field.
    template <class T>
    void add(const std::string& type, FieldTable<T> table) {
        add<T>(type, std::move(table), [](GameObject& go) { return go.addComponent<T>(); });
    }
    /// As add, for a type whose new component needs preparing first (`make` adds it).
    template <class T>
    void add(const std::string& type, FieldTable<T> table, std::function<T*(GameObject&)> make) {
        if constexpr (requires(T& t) { t.setEnabled(true); }) {
            bool listed = false;
            for (const FieldSpec& s : table.specs()) listed = listed || s.name == "enabled";
            if (!listed)
                table.template prop<bool>("enabled", [](const T& t) { return t.enabled(); },
                                          [](T& t, const bool& on) { t.setEnabled(on); });
        }
        auto list = std::make_shared<const FieldList>(table.specs());
        addTable(type, list, [list, type, make](GameObject& go, const nlohmann::json& f, TemplateContext& ctx) {
            readFieldTable(*list, type, make(go), f, go, ctx);
        }, [make](GameObject& go) -> void* { return make(go); });
    }
    const Reader* find(const std::string& type) const;
    bool has(const std::string& type) const { return find(type) != nullptr; }
    /// The field table of `type`, or null for reader-only types.
    const FieldList* fields(const std::string& type) const;
    /// The shared field table of `type` and what adds its component (null for reader-only types):
    /// for templates that decode a component's fields once and build it many times.
    std::shared_ptr<const FieldList> sharedFields(const std::string& type) const;
    const Maker* maker(const std::string& type) const;
    /// Moves on with every add: whatever was prepared against the registry before is stale.
    std::uint64_t generation() const { return generation_; }

private:
    ComponentRegistry();
    void addTable(const std::string& type, std::shared_ptr<const FieldList> table, Reader reader, Maker make);
    std::map<std::string, Reader, std::less<>> readers_;
    std::map<std::string, std::shared_ptr<const FieldList>, std::less<>> tables_;
    std::map<std::string, Maker, std::less<>> makers_;
    std::uint64_t generation_ = 0;
};

/// Registers every engine component type (defined next to the list of engine modules).
void registerEngineComponents(ComponentRegistry& registry);

} // namespace engine
