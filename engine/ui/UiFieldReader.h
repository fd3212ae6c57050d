/*
 * Offers one method per shape of value, each of which looks up its key, checks kind and range, and
 * only then writes to the caller's variable. An absent key is not an error and leaves the variable
 * alone. Problems are reported to the TemplateContext instead of thrown, so one bad field does not
 * stop the next from being read. Object references are the exception to writing at once: they are
 * queued on the context and filled in later.
 */
#pragma once
// Reads the fields of one UI template component strictly: a key the component does not list, a
// value of the wrong kind or out of range, or a path that leads nowhere is logged with the file,
// object, component and field, and the member keeps its default. Include only in .cpp files.
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

inline constexpr float kUiFieldLimit = 100000;  // canvas units: far past any screen

// Meant to be short-lived: it holds references to the object, the JSON and the context, all of
// which must outlive it. Only the type name is its own copy.
class UiFieldReader {
public:
    using json = nlohmann::json;

    UiFieldReader(GameObject& go, const json& f, TemplateContext& ctx, std::string type)
        : go_(go), f_(f), ctx_(ctx), type_(std::move(type)) {}

    // Reports each unlisted key but stops nothing, so the listed fields can still be read. "type"
    // is accepted without being listed.
    void only(std::initializer_list<const char*> keys) const {
        for (const auto& [key, value] : f_.items()) {
            bool known = key == "type";
            for (const char* k : keys) known = known || key == k;
            if (!known) fail(key, "unknown field");
        }
    }
    void number(const char* key, float& out, float min = -kUiFieldLimit) const {
        const json* v = find(key);
        if (!v) return;
        // Compared as double before narrowing to float. The negated form also refuses NaN, for
        // which both comparisons are false.
        if (!v->is_number() || !(v->get<double>() >= min && v->get<double>() <= kUiFieldLimit))
            return fail(key, fmt::format("must be a number from {:g} to {:g}", min, kUiFieldLimit));
        out = v->get<float>();
    }
    void integer(const char* key, int& out, int min, int max = 10000) const {
        const json* v = find(key);
        if (!v) return;
        // The range is checked on the wide type, so a value too big for int is refused rather than
        // wrapped. A number written as 3.0 is refused too, since JSON parsing makes it a float.
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
            return fail(key, fmt::format("must be a whole number from {} to {}", min, max));
        out = v->get<int>();
    }
    void boolean(const char* key, bool& out) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_boolean()) return fail(key, "must be true or false");
        out = v->get<bool>();
    }
    void vector(const char* key, Vector2& out, float min = -kUiFieldLimit) const {
        const json* v = find(key);
        if (!v) return;
        auto ok = [&](const json& n) { return n.is_number() && n.get<double>() >= min && n.get<double>() <= kUiFieldLimit; };
        // The size test comes first, so the elements are read only when both exist. One bad
        // element refuses the whole pair; x is never stored without y.
        if (!v->is_array() || v->size() != 2 || !ok((*v)[0]) || !ok((*v)[1]))
            return fail(key, fmt::format("must be [x, y] with numbers from {:g} to {:g}", min, kUiFieldLimit));
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
    template <class E>
    void choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
        const json* v = find(key);
        if (!v) return;
        std::string list;
        // Names must match exactly, including case. The list of allowed names grows during the
        // search and is used only if nothing matches.
        for (const auto& [name, e] : names) {
            if (v->is_string() && v->get<std::string>() == name) {
                out = e;
                return;
            }
            list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
        }
        fail(key, "must be one of " + list);
    }
    // Accepts three forms: 8 sets all four sides to 8, [1, 2, 3, 4] sets left, right, top and
    // bottom in that order, and an object sets just the sides it names.
    void padding(Padding& out) const {
        const json* v = find("padding");
        if (!v) return;
        auto side = [](const json& n) { return n.is_number() && n.get<double>() >= 0 && n.get<double>() <= kUiFieldLimit; };
        if (side(*v)) {
            float p = v->get<float>();
            out = {p, p, p, p};
        } else if (v->is_array() && v->size() == 4 && side((*v)[0]) && side((*v)[1]) && side((*v)[2]) && side((*v)[3])) {
            out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
        } else if (v->is_object()) {
            // The nested reader extends the type name, so a message points at, say,
            // "X.padding.left". Each side is judged alone here: a bad "left" keeps its default
            // while a good "top" is stored, whereas one bad array entry refuses all four.
            UiFieldReader sides(go_, *v, ctx_, type_ + ".padding");
            sides.only({"left", "right", "top", "bottom"});
            sides.number("left", out.left, 0);
            sides.number("right", out.right, 0);
            sides.number("top", out.top, 0);
            sides.number("bottom", out.bottom, 0);
        } else {
            fail("padding", "must be a number, [left, right, top, bottom] or {left, right, top, bottom}, none negative");
        }
    }

    /// Sets `out` to component T (or the object itself) of the object at the path in `key`, once
    /// the template is built; `what` names T in the message when the object lacks it. Nothing is
    /// stored once `owner` is gone.
    template <class T>
    void ref(const char* key, const Object& owner, Ref<T>& out, const char* what) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_string() || v->get<std::string>().empty()) return fail(key, "must be a path");
        std::string path = v->get<std::string>();
        // A weak pointer lets the callback notice that the owner has gone without keeping it
        // alive. `slot` is a raw address, so `out` must live as long as `owner`, normally as one
        // of its members.
        std::weak_ptr<Lifetime> life = owner.lifetime();
        Ref<T>* slot = &out;
        GameObject* go = &go_;
        TemplateContext* ctx = &ctx_;
        std::string where = type_ + "." + key;
        // The callback captures no `this`, so the reader may be gone when it runs. The object, the
        // context and the text behind `what` are held as plain pointers and must still exist then;
        // a string literal suits `what`.
        ctx_.resolveLater(go_, path, [life, slot, go, ctx, where, path, what](GameObject& target) {
            auto alive = life.lock();
            // The flag is checked as well, because the lifetime record can outlast the object it
            // describes while something else holds it.
            if (!alive || !alive->alive) return;
            T* found = nullptr;
            if constexpr (std::is_same_v<T, GameObject>)
                found = &target;
            else
                found = target.getComponent<T>();
            if (found)
                *slot = found;
            else
                ctx->error(*go, where + ": \"" + path + "\" has no " + what + " (kept the default)");
        });
    }

private:
    // Returns null only when the key is absent. A key set to JSON null is found, and then fails
    // the caller's type check.
    const json* find(const char* key) const {
        auto it = f_.find(key);
        return it == f_.end() ? nullptr : &*it;
    }
    // Only reports; callers must return without writing, which is what makes "kept the default"
    // true.
    void fail(const std::string& key, const std::string& problem) const {
        ctx_.error(go_, type_ + "." + key + ": " + problem + " (kept the default)");
    }

    GameObject& go_;
    const json& f_;
    TemplateContext& ctx_;
    std::string type_;
};

} // namespace engine
