#pragma once
// The more-games list the data controller downloads at start: {"infoMoreGame": [{"index",
// "nameGame", "link", "linkIcon", "packageName"}, ...]} in display order, with the icons fetched
// afterwards. Held in memory only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Picture;
}

struct InfoMoreGame {
    int index = 0;
    std::string nameGame;
    std::string link;
    std::string linkIcon;
    std::string packageName;
    /// The downloaded icon; not part of the text format.
    std::shared_ptr<const engine::Picture> myTexture;
};

struct GetMoreGame {
    std::vector<InfoMoreGame> infoMoreGame;

    /// Entries past this many are dropped (with a log line): the list drives one download each.
    static constexpr std::size_t kMaxEntries = 50;

    /// The list in `text`, or nothing with `error` saying why (not JSON, not an object with an
    /// "infoMoreGame" array). An entry with a member of the wrong type is skipped, an unknown
    /// member ignored, each with a log line.
    static std::optional<GetMoreGame> parse(std::string_view text, std::string& error);
};

/// Whether `url` may be handed to a browser: an absolute http or https URL with a host.
bool isWebLink(std::string_view url);
