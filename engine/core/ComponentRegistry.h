#pragma once
// Maps the component type names used in templates to readers that add the component to an
// object and set its fields. Engine modules register theirs in registerEngineComponents; the game
// registers its own at start-up.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
    /// ("Torso/Head", ".." for the parent, "/" prefix for the template root), or logs and skips.
    void resolveLater(GameObject& from, std::string path, std::function<void(GameObject&)> apply);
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
    };
    GameObject& root_;
    std::string source_;
    std::vector<Pending> pending_;
};

class ComponentRegistry {
public:
    using Reader = std::function<void(GameObject&, const nlohmann::json& fields, TemplateContext&)>;

    static ComponentRegistry& instance();
    void add(const std::string& type, Reader reader);
    const Reader* find(const std::string& type) const;
    bool has(const std::string& type) const { return find(type) != nullptr; }

private:
    ComponentRegistry();
    std::map<std::string, Reader, std::less<>> readers_;
};

/// Registers every engine component type (defined next to the list of engine modules).
void registerEngineComponents(ComponentRegistry& registry);

} // namespace engine
