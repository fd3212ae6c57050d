#pragma once
// Puts the kit's widget templates ("ui/CoinPill", "ui/RewardRow", "ui/PriceButton") into a UI
// tree, so that screens are assembled from the same pieces: the HUD today, the shops, the map
// list, the daily grid and the spin wheel later.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"

struct WidgetKit {
    /// Instantiates `templateName` under `parent` as `name`, anchored by `place.anchor` (pivot
    /// included) at `place.position`; a size of 0 on an axis keeps the template's own (fitted
    /// widgets size themselves). Null, with the loader's log line, when the template is missing.
    static engine::GameObject* place(engine::GameObject& parent, const std::string& templateName,
                                     const std::string& name, const engine::UiPlace& place);

    /// The widget behaviour W of a placed W::kTemplate.
    template <class W>
    static W* add(engine::GameObject& parent, const std::string& name, const engine::UiPlace& where) {
        engine::GameObject* go = place(parent, W::kTemplate, name, where);
        return go ? go->getComponent<W>() : nullptr;
    }
};
