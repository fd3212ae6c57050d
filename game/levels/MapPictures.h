#pragma once
// Fills the map list's pictures while the list is open: one level drawn per frame (a drawing
// costs a few milliseconds), so neither the menu's first frame nor any later one stalls; levels
// drawn before (an earlier menu of this run) show at once.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class SelectMapManager;

class MapPictures : public engine::Behaviour {
public:
    engine::Ref<SelectMapManager> list;
    /// Level template names, in template order.
    std::vector<std::string> levels;

    /// Gives the list every picture drawn so far.
    void awake() override;
    void update() override;
    /// Every level has been tried.
    bool done() const { return next_ >= levels.size(); }

private:
    std::size_t next_ = 0;
};
