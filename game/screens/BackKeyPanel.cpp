/*
 * Finds the open panel on top of the UI and closes it through its own button. topmost searches the
 * canvases with a visitor, and the caller then asks the panel it gets back to press its button.
 */
#include "game/screens/BackKeyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalker.h"

namespace {

// The walk runs in draw order, so the last open panel it meets is the one on top.
class LastPanel : public engine::UiVisitor {
public:
    BackKeyPanel* found = nullptr;
    void enter(const engine::UiNode& node) override {
        auto* panel = node.rect->gameObject().getComponent<BackKeyPanel>();
        if (panel && panel->enabled()) found = panel;
    }
};

} // namespace

BackKeyPanel* BackKeyPanel::topmost(engine::World& world) {
    LastPanel visitor;
    // One visitor serves all the canvases, so a panel on a later canvas replaces one found
    // earlier.
    for (engine::Canvas* canvas : world.system<engine::UiSystem>().canvasesInDrawOrder())
        engine::UiWalker::walk(*canvas, visitor);
    return visitor.found;
}

BackKeyPanel* BackKeyPanel::mark(engine::GameObject& panel, engine::Button* close) {
    auto* mark = panel.addComponent<BackKeyPanel>();
    mark->close = close;
    return mark;
}

bool BackKeyPanel::pressClose() {
    // The panel can be open while its button is hidden or locked, so a refused press returns false
    // and changes nothing.
    if (!close || !close->gameObject().activeInHierarchy() || !close->interactable) {
        engine::Debug::logWarning("back key: " + gameObject().name + " has no close button to press");
        return false;
    }
    close->click();
    return true;
}
