/*
 * Assembles the menu scene from the start-up objects, tuning and map catalogue: camera, UI, a
 * short vehicle intro, music, the StartManager and the settings panel. The UI is built first
 * because the intro needs its title panel and the StartManager takes its widgets and button clicks
 * from it. The intro is optional piece by piece: missing content is logged or replaced by fixed
 * positions, and a timeout brings the title in regardless. Components that need their fields from
 * the beginning sit on objects kept inactive until those fields are set.
 */
#include "game/scenes/MenuScene.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/PanelAnimator.h"
#include "game/levels/LevelSprites.h"
#include "game/levels/LevelTable.h"
#include "game/levels/MapCatalogue.h"
#include "game/levels/SelectMapManager.h"
#include "game/ragdoll/Intro.h"
#include "game/ragdoll/RagdollSprites.h"
#include "game/ragdoll/SlowMotionIntro.h"
#include "game/scenes/MenuTuning.h"
#include "game/scenes/MenuUi.h"
#include "game/scenes/ProfilePanel.h"
#include "game/scenes/StartObjects.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/StartManager.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleSprites.h"
#include "game/vehicles/VehiclesMovement.h"

using engine::GameObject;
using engine::Vector3;
using engine::World;

namespace {

constexpr const char* kIntroSet = "levels/MenuIntro";

// Callers add components and fill their fields first, then call setActive(true) themselves; an
// object left inactive would never do its work.
GameObject* inactive(World& world, const std::string& name) {
    GameObject* go = world.createGameObject(name);
    go->setActive(false);
    return go;
}

// Gives the position of a named child of the intro set. A missing set and a missing child both end
// in the fallback, so callers need no check of their own.
Vector3 marker(GameObject* set, const char* name, Vector3 fallback) {
    engine::Transform* t = set ? set->transform().find(name) : nullptr;
    return t ? t->position() : fallback;
}

// The title comes in even when the vehicle never reaches the trigger (missing content, a crash).
class IntroTimeout : public engine::Behaviour {
public:
    // Read when start begins the wait, so it has to be assigned right after the component is
    // added.
    float seconds = 6;
    void start() override { startCoroutine(wait()); }

private:
    engine::Routine wait() {
        // Real seconds, so a changed time scale neither stretches nor shortens the wait.
        co_await engine::WaitForSecondsRealtime(seconds);
        // The clock may be gone by the time the wait ends, or already locked; in both cases there
        // is nothing left to start.
        if (SlowMotionIntro::Instance && !SlowMotionIntro::Instance->locked) {
            engine::Debug::log("menu intro: the vehicle did not reach the freeze; the title comes in");
            SlowMotionIntro::Instance->startSlow();
        }
    }
};

// The intro set, its vehicle with the rider, the freeze trigger and the intro's clock.
void buildIntro(World& world, const MenuTuning& tuning, PanelAnimator* title) {
    LevelSprites::ensureLoaded();
    RagdollSprites::ensureLoaded();
    VehicleSprites::ensureLoaded();
    std::shared_ptr<engine::Template> setTemplate = engine::TemplateLibrary::get(kIntroSet);
    GameObject* set = setTemplate ? world.instantiate(*setTemplate, Vector3{0, 0, 0}) : nullptr;
    if (!set) engine::Debug::logError(std::string(kIntroSet) + " not loaded; the menu intro has no ground");

    // The clock gets its duration and title panel before it is activated, and it exists before the
    // trigger and the timeout that depend on the intro.
    GameObject* clockGo = inactive(world, "SlowMotionIntro");
    auto* clock = clockGo->addComponent<SlowMotionIntro>();
    clock->duration = tuning.introDuration;
    clock->anim = title;
    clockGo->setActive(true);

    GameObject* trigger = inactive(world, "CheckIntro");
    trigger->transform().setPosition(marker(set, "IntroFreeze", {13, 2, 0}));
    // A trigger reports the vehicle without stopping it. At the fallback position the zone covers
    // x 12.7 to 13.3 and y -2 to 6, tall enough to catch a vehicle that bounces.
    auto* zone = trigger->addComponent<engine::BoxCollider2D>();
    zone->setSize({0.6f, 8});
    zone->setIsTrigger(true);
    auto* check = trigger->addComponent<CheckIntro>();
    if (auto dust = engine::TemplateLibrary::get("effects/dust")) {
        // The puff sits 1.6 below the trigger's centre, at y 0.4 with the fallback marker. Without
        // the dust template the check simply gets no particles.
        GameObject* puff = world.instantiate(*dust, trigger->transform().position() + Vector3{0, -1.6f, 0});
        check->pars = puff->getComponent<engine::ParticleSystem>();
    }
    trigger->setActive(true);

    // Must come before the early returns below: with no vehicle to reach the trigger, this timeout
    // is what still brings the title in.
    GameObject* timeoutGo = world.createGameObject("IntroTimeout");
    timeoutGo->addComponent<IntroTimeout>()->seconds = tuning.introTimeout;

    if (tuning.introVehicle.empty()) return;
    std::shared_ptr<engine::Template> vehicle = engine::TemplateLibrary::get(VehicleList::templateOf(tuning.introVehicle));
    if (!vehicle) {
        engine::Debug::logError("menu intro: no vehicle \"" + tuning.introVehicle + "\"; the title shows without a drive");
        return;
    }
    // The template's own position is added to the start marker, so an offset authored in the
    // vehicle is kept: one at y 0.5 starts at (-5.5, 0.5) when the marker is missing.
    GameObject* ride = world.instantiate(*vehicle, marker(set, "IntroStart", {-5.5f, 0, 0}) + vehicle->position(),
                                         vehicle->rotation());
    // A vehicle without this component stays in the scene but gets no Intro to drive it.
    auto* movement = ride->getComponent<VehiclesMovement>();
    if (!movement) {
        engine::Debug::logError(vehicle->source() + ": the vehicle root has no VehiclesMovement; no intro drive");
        return;
    }
    movement->intro = true;
    GameObject* introGo = inactive(world, "Intro");
    introGo->addComponent<Intro>()->vehiclesMovement = movement;
    introGo->setActive(true);
}

// Tagged with SoundMusicManager's own constant, so the two cannot drift apart. The source is
// activated last, with clip, category, loop and volume already in place.
engine::AudioSource* buildMusic(World& world, const MenuTuning& tuning) {
    GameObject* musicGo = inactive(world, "Music");
    musicGo->tag = SoundMusicManager::kMusicTag;
    auto* music = musicGo->addComponent<engine::AudioSource>();
    music->setClip(engine::AudioLibrary::get(tuning.musicClip.c_str()));
    music->setCategory("music");
    music->setLoop(true);
    music->setVolume(tuning.musicVolume);
    musicGo->setActive(true);
    return music;
}

// A null button is skipped, so a menu layout may leave one out. The listener keeps its own copy of
// the Ref and tests it on each click, which makes clicks after the manager's end harmless.
void bind(engine::Button* button, const engine::Ref<StartManager>& menu, void (StartManager::*handler)()) {
    if (!button) return;
    button->onClick.addListener([menu, handler] {
        if (menu) (menu.get()->*handler)();
    });
}

// Runs while the manager's object is still inactive, so it wakes with its widgets assigned.
// btnCountDownReward appears twice on purpose: once as a widget the manager holds and once as a
// button that reports clicks.
void wire(StartManager& m, const MenuUi& ui) {
    m.selectmapMan = ui.selectMap;
    m.panelMap = ui.panelMap;
    m.panelExit = ui.panelExit;
    m.coinHUD = ui.coinHUD;
    m.btnCountDownReward = ui.btnCountDownReward;
    m.txtCoinReward = ui.txtCoinReward;
    m.txtTimeCountDown = ui.txtTimeCountDown;
    m.giftBox = ui.giftBox;
    m.ImgCount = ui.ImgCount;
    m.txtCountVideo = ui.txtCountVideo;
    m.txtName = ui.txtName;
    m.Avatar = ui.imgAvatar;
    m.titlePanel = ui.titlePanel;
    engine::Ref<StartManager> ref = &m;
    bind(ui.btnPlay, ref, &StartManager::clickPlay);
    bind(ui.btnBackMap, ref, &StartManager::clickbackMap);
    bind(ui.btnExit, ref, &StartManager::clickExit);
    bind(ui.btnExitNo, ref, &StartManager::exitNo);
    bind(ui.btnExitYes, ref, &StartManager::exitYes);
    bind(ui.btnMoreGames, ref, &StartManager::Moregame);
    bind(ui.btnRanking, ref, &StartManager::showLB);
    bind(ui.btnVideoCoins, ref, &StartManager::WatchVideo);
    bind(ui.btnRandomCoins, ref, &StartManager::WatchVideoGetRandomCoin);
    bind(ui.btnCountDownReward, ref, &StartManager::ClickGetReward);
    bind(ui.btnShop, ref, &StartManager::EventClickShop);
    bind(ui.btnProfile, ref, &StartManager::ProfileClick);
}

// The profile panel over the menu; the menu shows the worn avatar's head beside the name.
void wireProfile(StartManager& m, ProfilePanel profile) {
    // The profile arrives by value, so its head pictures can be moved out without touching the
    // caller's copy.
    m.PanelProfile = profile.panel;
    m.avatarPictures = std::move(profile.heads);
}

} // namespace

void buildMenuScene(World& world) {
    spawnStartObjects(world);
    // Opened without the loading screen (--scene Menu): the map list reads the built-in table.
    if (!LevelTable::loadDoneLevel) LevelTable::ReadFromLocal();
    const MenuTuning tuning = MenuTuning::load();
    const MapCatalogue maps = MapCatalogue::load();

    GameObject* cam = world.createGameObject("Main Camera");
    cam->tag = "MainCamera";
    // Placed at z -10, back from the z 0 plane on which the intro set is laid out.
    cam->transform().setPosition({tuning.cameraCenter.x, tuning.cameraCenter.y, -10});
    auto* camera = cam->addComponent<engine::Camera>();
    camera->orthographicSize = tuning.cameraSize;
    camera->backgroundColor = engine::Color::rgba8(24, 30, 52);

    MenuUi ui = MenuUi::build(world, maps);
    buildIntro(world, tuning, ui.titlePanel);
    engine::AudioSource* music = buildMusic(world, tuning);

    // Kept inactive through wire and wireProfile; activating it earlier would let it run with
    // empty fields.
    GameObject* managerGo = inactive(world, "StartManager");
    auto* menu = managerGo->addComponent<StartManager>();
    menu->linkmoreGame = tuning.linkmoreGame;
    wire(*menu, ui);
    wireProfile(*menu, ProfilePanel::build(*ui.root));
    // The menu's controller first: the map list's buttons report to it from their first frame.
    managerGo->setActive(true);
    ui.root->setActive(true);

    // Last, so that it finds every audio source of the scene; its panel goes over the whole menu.
    // The switches are the stored ones the attempt's pause panel shows.
    SoundMusicManager* settings = SoundMusicManager::place(world, ui.root, music);
    // The settings button is optional too. Its listener holds a Ref to the settings manager, as
    // bind does for the menu.
    if (ui.btnSettings) {
        engine::Ref<SoundMusicManager> ref = settings;
        ui.btnSettings->onClick.addListener([ref] {
            if (ref) ref->BtnSetting();
        });
    }
}
