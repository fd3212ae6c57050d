#pragma once
// The methods of each behaviour type that data may call by name, registered once per class:
// buttons' click and press events and animator clip events bind to "path:Type.method" (path to
// the object from the one that binds, by the template path rule; empty for the same object;
// "//Name" for an object of the scene outside the template, such as a scene's controller).
#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class TemplateContext;

class MethodRegistry {
public:
    static MethodRegistry& instance();

    /// Registers `method` of T as `type.name`; `call` may wrap the method (arguments, guards).
    template <class T>
    void add(const std::string& type, const std::string& name, std::function<void(T&)> call) {
        Type& t = types_[type];
        t.find = [](GameObject& go) -> Component* { return go.getComponent<T>(); };
        t.methods[name] = [call](Component& c) { call(static_cast<T&>(c)); };
    }
    template <class T>
    void add(const std::string& type, const std::string& name, void (T::*method)()) {
        add<T>(type, name, std::function<void(T&)>([method](T& t) { (t.*method)(); }));
    }
    bool has(const std::string& type, const std::string& method) const;

    /// Splits "path:Type.method" (or "Type.method"); false and `error` when malformed or when
    /// no such method is registered.
    bool parse(const std::string& binding, std::string& path, std::string& type, std::string& method,
               std::string* error) const;
    /// A call of `type.method` on the component of that type on `target`; it does nothing once
    /// the component is gone. Empty when `target` has no such component.
    std::function<void()> bind(GameObject& target, const std::string& type, const std::string& method) const;

    /// Resolves `binding` from `from` once the template is built and hands the call to `connect`;
    /// every problem is a load error naming `what` and the binding.
    void bindLater(GameObject& from, const std::string& binding, TemplateContext& ctx, const std::string& what,
                   std::function<void(std::function<void()>)> connect) const;

private:
    struct Type {
        std::function<Component*(GameObject&)> find;
        std::map<std::string, std::function<void(Component&)>, std::less<>> methods;
    };
    std::map<std::string, Type, std::less<>> types_;
};

} // namespace engine
