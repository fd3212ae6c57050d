#include "engine/core/Tag.h"

#include <deque>
#include <ostream>
#include <unordered_map>

namespace engine {
namespace {

struct TagTable {
    std::deque<std::string> names{"Untagged"};  // a deque keeps the keys below in place
    std::unordered_map<std::string_view, std::uint32_t> ids{{names.front(), 0}};
};

// Made on first use: tags are also built while static constants are initialised.
TagTable& table() {
    static TagTable t;
    return t;
}

} // namespace

Tag::Tag(std::string_view name) {
    TagTable& t = table();
    if (auto it = t.ids.find(name); it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<std::uint32_t>(t.names.size());
    t.ids.emplace(t.names.emplace_back(name), id_);
}

const std::string& Tag::name() const { return table().names[id_]; }

std::ostream& operator<<(std::ostream& out, const Tag& tag) { return out << tag.name(); }

} // namespace engine
