/*
 * Maps component type names to what reads and adds them, and settles the object paths gathered
 * while a template tree is built. A type added with a field table has a reader, a table and a
 * maker; one added with a reader alone has null for the other two. Paths given to resolveLater
 * wait in a list until runDeferred, which must run once the tree is complete.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

// The registry hands itself over because it is still being constructed inside instance(); calling
// instance() from a registration would re-enter the initialisation of the static.
ComponentRegistry::ComponentRegistry() { registerEngineComponents(*this); }

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry r;
    return r;
}

// A type registered again by reader alone drops its old table and maker, so they cannot be used
// beside the new reader.
void ComponentRegistry::add(const std::string& type, Reader reader) {
    readers_[type] = std::move(reader);
    tables_.erase(type);
    makers_.erase(type);
    ++generation_;
}

void ComponentRegistry::addTable(const std::string& type, std::shared_ptr<const FieldList> table, Reader reader,
                                 Maker make) {
    readers_[type] = std::move(reader);
    tables_[type] = std::move(table);
    makers_[type] = std::move(make);
    ++generation_;
}

const FieldList* ComponentRegistry::fields(const std::string& type) const {
    auto it = tables_.find(type);
    return it == tables_.end() ? nullptr : it->second.get();
}

// Shared ownership keeps the table alive for its holder even after a later add replaces it here.
std::shared_ptr<const FieldList> ComponentRegistry::sharedFields(const std::string& type) const {
    auto it = tables_.find(type);
    return it == tables_.end() ? nullptr : it->second;
}

const ComponentRegistry::Maker* ComponentRegistry::maker(const std::string& type) const {
    auto it = makers_.find(type);
    return it == makers_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Reader* ComponentRegistry::find(const std::string& type) const {
    auto it = readers_.find(type);
    return it == readers_.end() ? nullptr : &it->second;
}

void TemplateContext::resolveLater(GameObject& from, std::string path, std::function<void(GameObject&)> apply,
                                   std::string what) {
    pending_.push_back({&from, std::move(path), std::move(apply), std::move(what)});
}

std::shared_ptr<Template> TemplateContext::templateRef(const std::string& name) { return TemplateLibrary::get(name); }

void TemplateContext::error(const GameObject& at, const std::string& problem) const {
    Debug::logError(source_ + ": " + at.name + ": " + problem);
}

// For "//Arena/Door/Lock" the root looked up is "Arena" and "Door/Lock" is left for find. In
// "../../Hand" each ".." climbs one parent; past the top, base stays null and the path is
// reported.
void TemplateContext::runDeferred() {
    for (Pending& p : pending_) {
        Transform* target = nullptr;
        std::string_view path = p.path;
        Transform* base = &p.from->transform();
        if (path.starts_with("//")) {
            path.remove_prefix(2);
            const std::size_t slash = path.find('/');
            GameObject* top = root_.world().findRoot(path.substr(0, slash), root_.sceneHandle());
            base = top ? &top->transform() : nullptr;
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        } else if (path.starts_with('/')) {
            base = &root_.transform();
            path.remove_prefix(1);
        }
        while (path.starts_with("..")) {
            base = base ? base->parent() : nullptr;
            path.remove_prefix(path.size() > 2 && path[2] == '/' ? 3 : 2);
        }
        if (base) target = (path.empty() || path == ".") ? base : base->find(path);
        if (target)
            p.apply(target->gameObject());
        else
            error(*p.from, (p.what.empty() ? "" : p.what + ": ") + "no object at \"" + p.path + "\"");
    }
    pending_.clear();
}

} // namespace engine
