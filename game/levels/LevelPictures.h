#pragma once
// Small pictures of the levels for the map list, drawn by the game's own renderer: each level
// template is built in a world of its own and framed as its overview (MapConfigScript), once
// per process; later menus reuse the pictures.
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Picture;
}

struct LevelPictures {
    static constexpr int kWidth = 320, kHeight = 180;

    /// The level templates of the attempt scene's map manager, in template order (entry
    /// `prefab` − 1 of the level table); an unreadable list gives the first level alone.
    static std::vector<std::string> levelNames();
    /// The picture of level template `name`, drawn on first use; null (logged once) when the
    /// template is missing or nothing could be drawn.
    static std::shared_ptr<const engine::Picture> get(const std::string& name);
    /// The picture if it has been drawn already (never draws).
    static std::shared_ptr<const engine::Picture> cached(const std::string& name);
    /// Forgets every picture (Statics::resetAll).
    static void clear();
};
