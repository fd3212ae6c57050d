/*
 * Turns binding text from data into callable functions. bindLater parses and checks the text at
 * once, then leaves the path to the template context, whose callback uses bind to find the
 * component and passes the call to connect. Types and methods must therefore be registered before
 * the bindings that name them are read.
 */
#include "engine/core/MethodRegistry.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

MethodRegistry& MethodRegistry::instance() {
    static MethodRegistry r;
    return r;
}

bool MethodRegistry::has(const std::string& type, const std::string& method) const {
    auto t = types_.find(type);
    return t != types_.end() && t->second.methods.count(method) > 0;
}

// Splits at the last colon, then at the first dot after it: "Panel/Buy:Shop.open" gives
// "Panel/Buy", "Shop" and "open". The outputs are written even when the result is false.
bool MethodRegistry::parse(const std::string& binding, std::string& path, std::string& type, std::string& method,
                           std::string* error) const {
    const std::size_t colon = binding.rfind(':');
    path = colon == std::string::npos ? "" : binding.substr(0, colon);
    const std::string call = colon == std::string::npos ? binding : binding.substr(colon + 1);
    const std::size_t dot = call.find('.');
    type = dot == std::string::npos ? "" : call.substr(0, dot);
    method = dot == std::string::npos ? "" : call.substr(dot + 1);
    if (type.empty() || method.empty()) {
        if (error) *error = "\"" + binding + "\" is not \"path:Type.method\"";
        return false;
    }
    if (!has(type, method)) {
        if (error)
            *error = "\"" + binding + "\": " + (types_.count(type) ? type + " has no method \"" + method + "\""
                                                                  : "no type \"" + type + "\" has methods to call");
        return false;
    }
    return true;
}

std::function<void()> MethodRegistry::bind(GameObject& target, const std::string& type, const std::string& method) const {
    auto t = types_.find(type);
    if (t == types_.end()) return {};
    auto m = t->second.methods.find(method);
    Component* c = t->second.find(target);
    if (m == t->second.methods.end() || !c) return {};
    // The returned function holds a Ref, not a raw pointer, because it may be called after the
    // component is destroyed.
    Ref<Component> ref = c;
    auto call = m->second;
    return [ref, call] {
        if (ref) call(*ref);
    };
}

void MethodRegistry::bindLater(GameObject& from, const std::string& binding, TemplateContext& ctx, const std::string& what,
                               std::function<void(std::function<void()>)> connect) const {
    std::string path, type, method, error;
    if (!parse(binding, path, type, method, &error)) {
        ctx.error(from, what + ": " + error);
        return;
    }
    if (path.empty()) path = ".";
    // The callback keeps the addresses of this registry, the binding object and ctx, so all three
    // must still exist when it runs; the strings are copied.
    GameObject* source = &from;
    ctx.resolveLater(from, path, [this, source, &ctx, what, binding, type, method, connect](GameObject& target) {
        if (auto call = bind(target, type, method))
            connect(std::move(call));
        else
            ctx.error(*source, what + ": \"" + binding + "\": \"" + target.name + "\" has no " + type);
    }, what);
}

} // namespace engine
