#include "engine/core/TemplateLibrary.h"

#include "engine/core/Content.h"
#include "engine/core/Template.h"
#include "engine/log/Debug.h"

namespace engine {

std::map<std::string, std::shared_ptr<Template>>& TemplateLibrary::cache() {
    static std::map<std::string, std::shared_ptr<Template>> c;
    return c;
}

std::shared_ptr<Template> TemplateLibrary::get(const std::string& name) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    // Names are content paths: refuse anything that could leave the templates folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Debug::logError("template name \"" + name + "\" is not a content path");
        return nullptr;
    }
    std::string error;
    auto t = Template::fromFile(Content::path("templates/" + name + ".json"), &error);
    if (!t) {
        Debug::logError("template " + name + " not loaded: " + error);
        return nullptr;
    }
    c.emplace(name, t);
    return t;
}

void TemplateLibrary::clear() { cache().clear(); }

} // namespace engine
