#pragma once
// Loads templates by name from content/templates/<name>.json once and keeps them.
#include <map>
#include <memory>
#include <string>

namespace engine {

class Template;

class TemplateLibrary {
public:
    /// The template, or nullptr after logging the file and the problem.
    static std::shared_ptr<Template> get(const std::string& name);
    /// The template is loaded already or its file exists (nothing is read): a cheap check for
    /// content that is loaded only when first used.
    static bool has(const std::string& name);
    static void clear();

private:
    static std::map<std::string, std::shared_ptr<Template>>& cache();
};

} // namespace engine
