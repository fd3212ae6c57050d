#pragma once
// Loads templates by name from content/templates/<name>.json once and keeps them. Loading a
// template loads the templates it places, so a missing one, a cycle or too deep a nesting is a
// load error of the file that places it.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Template;

class TemplateLibrary {
public:
    /// How deep placements may nest (a template placing one that places one ...).
    static constexpr std::size_t kMaxNesting = 8;

    /// The template, or nullptr after logging the file and the problem.
    static std::shared_ptr<Template> get(const std::string& name);
    /// As get, but the problem goes to `error` instead of the log.
    static std::shared_ptr<Template> load(const std::string& name, std::string* error);
    /// The template is loaded already or its file exists (nothing is read): a cheap check for
    /// content that is loaded only when first used.
    static bool has(const std::string& name);
    static void clear();

private:
    static std::map<std::string, std::shared_ptr<Template>>& cache();
    static std::vector<std::string>& loading();
};

} // namespace engine
