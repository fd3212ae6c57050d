#include "engine/core/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/Template.h"
#include "engine/log/Debug.h"

namespace engine {

std::map<std::string, std::shared_ptr<Template>>& TemplateLibrary::cache() {
    // Kept to the end of the process and never torn down: freeing every parsed tree at exit only
    // slows a short run's exit (0.7 ms of a one-attempt run), and the system takes the memory back.
    static auto* c = new std::map<std::string, std::shared_ptr<Template>>;
    return *c;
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

std::vector<std::string>& TemplateLibrary::loading() {
    static std::vector<std::string> stack;
    return stack;
}

std::shared_ptr<Template> TemplateLibrary::load(const std::string& name, std::string* error) {
    auto fail = [error](std::string problem) -> std::shared_ptr<Template> {
        if (error) *error = std::move(problem);
        return nullptr;
    };
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    if (!contentPath(name))
        return fail("template name \"" + name + "\" is not a content path");
    auto& stack = loading();
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
        std::string chain;
        for (const std::string& n : stack) chain += n + " -> ";
        return fail("template " + name + " places itself (" + chain + name + ")");
    }
    if (stack.size() >= kMaxNesting)
        return fail("template " + name + " is placed more than " + std::to_string(kMaxNesting) + " levels deep");
    stack.push_back(name);
    std::string problem;
    auto t = Template::fromFile(Content::path("templates/" + name + ".json"), &problem);
    stack.pop_back();
    if (!t) return fail("template " + name + " not loaded: " + problem);
    c.emplace(name, t);
    return t;
}

std::shared_ptr<Template> TemplateLibrary::get(const std::string& name) {
    std::string error;
    auto t = load(name, &error);
    if (!t) Debug::logError(error);
    return t;
}

void TemplateLibrary::clear() { cache().clear(); }

} // namespace engine
