#pragma once
// A game object's tag: the name that content, scenes and logs use, interned to a small number so
// that per-frame paths compare two tags with one integer compare. Main thread only, like the
// objects that carry tags.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class Tag {
public:
    /// "Untagged".
    Tag() = default;
    Tag(std::string_view name);
    Tag(const std::string& name) : Tag(std::string_view(name)) {}
    Tag(const char* name) : Tag(std::string_view(name)) {}

    const std::string& name() const;
    /// The same for equal names within one process; 0 is "Untagged".
    std::uint32_t id() const { return id_; }

    bool operator==(const Tag& other) const { return id_ == other.id_; }
    // Comparisons with a name compare the text: for set-up and tests, not for hot paths.
    bool operator==(std::string_view text) const { return name() == text; }
    bool operator==(const std::string& text) const { return name() == text; }
    bool operator==(const char* text) const { return name() == text; }

private:
    std::uint32_t id_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Tag& tag);

} // namespace engine
