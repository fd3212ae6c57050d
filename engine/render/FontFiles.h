#pragma once
// Which font files text is drawn with. A configured file that cannot be read falls back to
// DejaVu Sans in the system font folder; when neither exists text is not drawn (one log line).
#include <string>

namespace engine {

/// Settings are read by a renderer when it first draws or measures text.
class FontFiles {
public:
    /// Preferred files (settings, command line); empty strings mean the system files.
    static void configure(std::string regular, std::string bold);
    /// The folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    static void setSystemDirectory(std::string directory);
    static const std::string& systemDirectory();
    /// Back to the defaults (tests).
    static void reset();

    /// The first readable file for the weight, or "" after logging what was tried.
    static std::string resolve(bool bold);
};

} // namespace engine
