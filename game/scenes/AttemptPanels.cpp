/*
 * Places the panels that lie over the attempt HUD as full-screen widget-kit templates and connects
 * them to GUIManager. In build, a panel that cannot be made is left null in both the struct and
 * the manager. buildSettings instead returns a controller in either case, falling back to a bare
 * object.
 */
#include "game/scenes/AttemptPanels.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/scenes/AttemptTuning.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PanelRate.h"
#include "game/screens/PauseManager.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/TryMapOffer.h"
#include "game/screens/WidgetKit.h"

namespace {

const engine::UiPlace kFullScreen{"stretch", {0, 0}, {0, 0}};

// Panel must name its own template in kTemplate. The result is null if the template cannot be
// placed or if its object has no Panel component.
template <class Panel>
Panel* hiddenPanel(engine::GameObject& parent, const char* name) {
    engine::GameObject* go = WidgetKit::place(parent, Panel::kTemplate, name, kFullScreen);
    if (!go) return nullptr;
    go->setActive(false);
    return go->getComponent<Panel>();
}

} // namespace

AttemptPanels AttemptPanels::build(engine::GameObject& hudRoot, GUIManager& gui, const AttemptTuning& tuning) {
    AttemptPanels p;
    p.tryMap = hiddenPanel<TryMapOffer>(hudRoot, "PanelTryMap");
    p.rate = hiddenPanel<PanelRate>(hudRoot, "PanelRate");
    p.pause = hiddenPanel<PauseManager>(hudRoot, "PausePanel");
    gui.pauseManager = p.pause;
    gui.PanelRate = p.rate;
    // The other two pointers are handed on even when null, but this one is dereferenced and so
    // needs the check.
    if (p.tryMap) {
        gui.PanelTryMap = &p.tryMap->gameObject();
        gui.imgMap = p.tryMap->imgMap;
    }
    gui.mapKeys = tuning.mapKeys;
    gui.imgMaps = tuning.mapPictures;
    return p;
}

SoundMusicManager* AttemptPanels::buildSettings(engine::GameObject& hudRoot, engine::AudioSource* music) {
    engine::GameObject* go = WidgetKit::place(hudRoot, SoundMusicManager::kTemplate, "Settings", kFullScreen);
    auto* settings = go ? go->getComponent<SoundMusicManager>() : nullptr;
    if (!settings) {
        // Without its panel the switches still govern the scene's sound.
        if (go) go->world().destroy(go);
        go = hudRoot.world().createGameObject("SoundMusicManager");
        // Deactivated before the controller is added, so it does not wake until adBG has been set
        // below.
        go->setActive(false);
        settings = go->addComponent<SoundMusicManager>();
    }
    settings->adBG = music;
    go->setActive(true);
    return settings;
}
