#pragma once
// Where the game's data files live: $RAGFALL_CONTENT, else `content/` beside or above the
// executable's folder, else the source tree's content folder.
#include <string>

namespace engine {

class Content {
public:
    static const std::string& root();
    static void setRoot(std::string path);
    /// root() + "/" + relative.
    static std::string path(const std::string& relative);
};

} // namespace engine
