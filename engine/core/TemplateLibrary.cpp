#include "engine/core/TemplateLibrary.h"

#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/Template.h"
#include "engine/log/Debug.h"

namespace engine {

std::map<std::string, std::shared_ptr<Template>>& TemplateLibrary::cache() {
    static std::map<std::string, std::shared_ptr<Template>> c;
    return c;
}

namespace {
// Names are content paths: refuse anything that could leave the templates folder.
bool contentPath(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}
} // namespace

bool TemplateLibrary::has(const std::string& name) {
    if (cache().count(name)) return true;
    std::error_code ec;
    return contentPath(name) && std::filesystem::is_regular_file(Content::path("templates/" + name + ".json"), ec);
}

std::shared_ptr<Template> TemplateLibrary::get(const std::string& name) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    if (!contentPath(name)) {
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
