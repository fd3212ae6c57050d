/*
 * Assembles the attempt scene in code: camera, shared services, map, launch controller, HUD and
 * sound. `buildTestScene` passes one SceneParts through the builders; each reads what earlier ones
 * stored, so their order matters. Objects that need settings or references are created inactive,
 * filled, and switched on at the end in a chosen sequence. If the HUD template is missing, the
 * rest of the scene is still built and started.
 */
#include "game/scenes/TestScene.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraFollow.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/log/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/EconomySprites.h"
#include "game/levels/MapCatalogue.h"
#include "game/levels/MapManager.h"
#include "game/ragdoll/CameraEffectBeforeGame.h"
#include "game/ragdoll/CheckBlood.h"
#include "game/hazards/FireworkScript.h"
#include "game/hazards/GearEffectMan.h"
#include "game/ragdoll/CreateObjectPooling.h"
#include "game/ragdoll/DirectionAddForce.h"
#include "game/ragdoll/DustManager.h"
#include "game/ragdoll/FileSetup.h"
#include "game/ragdoll/ImpactShake.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/characters/CharacterSelectManager.h"
#include "game/vehicles/VehicleList.h"
#include "game/vehicles/VehicleSelectManager.h"
#include "game/vehicles/VehiclesManager.h"
#include "game/ragdoll/RagdollSprites.h"
#include "game/ragdoll/SlowMotionManager.h"
#include "game/scenes/AttemptReadouts.h"
#include "game/scenes/AttemptTuning.h"
#include "game/scenes/PoseCatalog.h"
#include "game/screens/GUIManager.h"
#include "game/scenes/StartObjects.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/SoundScript.h"
#include "game/scoring/ScoreEndGame.h"
#include "game/scoring/ScoreManager.h"

using engine::GameObject;
using engine::Vector3;
using engine::World;

namespace {

// Switches the object off before it has components, so that callers can set fields before awake
// runs. The caller must activate it later.
GameObject* inactive(World& world, const std::string& name, engine::Transform* parent = nullptr) {
    GameObject* go = world.createGameObject(name, parent);
    go->setActive(false);
    return go;
}

constexpr const char* kHudTemplate = "ui/AttemptHud";

// The builders' shared notes, alive only while `buildTestScene` runs. The pointers do not own what
// they name, so a callback that outlives the build must not refer to this struct.
struct SceneParts {
    AttemptTuning tuning;
    PoseCatalog catalog;
    engine::Camera* camera = nullptr;
    engine::CameraFollow* follow = nullptr;
    CameraEffectBeforeGame* overview = nullptr;
    GameObject* overviewGo = nullptr;
    GameObject* effects = nullptr;
    GameObject* controllerGo = nullptr;
    PlayerControlManager* control = nullptr;
    engine::AudioSource* music = nullptr;
};

void buildCamera(World& world, SceneParts& s) {
    GameObject* cam = world.createGameObject("Main Camera");
    cam->tag = "MainCamera";
    // Stands 10 behind the z = 0 plane; the fireworks offset below relies on this distance.
    cam->transform().setPosition({0, 0, -10});
    s.camera = cam->addComponent<engine::Camera>();
    s.camera->orthographicSize = s.tuning.cameraSize;
    s.camera->backgroundColor = s.tuning.cameraBackground;
    s.follow = cam->addComponent<engine::CameraFollow>();
    s.follow->smoothness = s.tuning.cameraSmoothness;
    s.follow->offset = s.tuning.cameraOffset;
    // The follower keeps both callbacks after the build, so they capture a Ref copy instead of
    // `s`. Once the camera is gone, the getter answers 5 and the setter does nothing.
    engine::Ref<engine::Camera> c = s.camera;
    s.follow->bindOrthographicSize([c] { return c ? c->orthographicSize : 5.0f; },
                                   [c](float size) {
                                       if (c) c->orthographicSize = size;
                                   });
}

// Time, colours, blood switch, effect pools and sounds: the scene's shared services.
void buildServices(World& world, SceneParts& s) {
    auto* slow = world.createGameObject("SlowMotion")->addComponent<SlowMotionManager>();
    slow->timeScale = s.tuning.timeScale;
    slow->timeSacleOnHit = s.tuning.timeSacleOnHit;
    slow->realtimeCDOnHit = s.tuning.realtimeCDOnHit;
    world.createGameObject("FileSetup")->addComponent<FileSetup>()->colorNormal = s.tuning.colorNormal;
    world.createGameObject("CheckBlood")->addComponent<CheckBlood>();

    s.effects = inactive(world, "Effects");
    // Each pool hangs under the inactive "Effects" object, so its template and size are set before
    // it wakes. The result goes straight into the manager that draws from it.
    auto pool = [&](const char* name, const char* effect, int size) {
        auto* p = world.createGameObject(name, &s.effects->transform())->addComponent<CreateObjectPooling>();
        p->pref = engine::TemplateLibrary::get(effect);
        p->maxnumOb = size;
        return p;
    };
    auto* dust = s.effects->addComponent<DustManager>();
    dust->obs = pool("DustPool", "effects/dust", s.tuning.dustPool);
    dust->Bloods = pool("BloodPool", "effects/blood", s.tuning.bloodPool);
    s.effects->addComponent<GearEffectMan>()->Ob = pool("SparkPool", "hazards/sparks", s.tuning.sparkPool);
    // Wakes the managers and their pools together, now that the references between them are set.
    s.effects->setActive(true);

    GameObject* soundGo = inactive(world, "Sounds");
    auto* sound = soundGo->addComponent<SoundScript>();
    // The loop variable must be a reference: it writes a new audio source into each slot of `ads`.
    for (auto& source : sound->ads) source = soundGo->addComponent<engine::AudioSource>();
    auto clip = [](const char* name) { return engine::AudioLibrary::get(name); };
    // The entries repeat one clip, so every index gives the same thud. Different sounds can be put
    // here without touching other code.
    sound->clipBodyHit = {clip("body_thud"), clip("body_thud"), clip("body_thud")};
    sound->clipBoneBreak = {clip("bone_crack"), clip("bone_crack"), clip("bone_crack")};
    sound->clipHurt = {clip("hurt_cry")};
    sound->clipHurt0 = {clip("hurt_cry")};
    sound->clipStart = clip("whoosh");
    sound->clipBeakVehicle = {clip("metal_break"), clip("metal_break")};
    sound->clipFireWork = clip("firework");
    soundGo->setActive(true);

    // The only sound before the launch: a quiet music loop, which the music switch governs.
    GameObject* musicGo = inactive(world, "Music");
    // Tag, clip, category, loop and volume are all set while the object is off, so the source
    // starts with its final settings.
    musicGo->tag = SoundMusicManager::kMusicTag;
    auto* music = musicGo->addComponent<engine::AudioSource>();
    music->setClip(clip(s.tuning.musicClip.c_str()));
    music->setCategory("music");
    music->setLoop(true);
    music->setVolume(s.tuning.musicVolume);
    musicGo->setActive(true);
    // Kept for the last step of the build, which hands it to SoundMusicManager.
    s.music = music;
}

// One launch marker per pose: the marker is where the force acts, with its direction's end and
// the pelvis's start position as children.
DirectionAddForce* marker(World& world, engine::Transform& parent, const PoseEntry& pose) {
    // Takes its place from the parent, which stands at the level's start point. With start (0, 1)
    // and marker (0.5, 0.2), the object sits at (0.5, 1.2), and its child at (-0.5, -0.2) leads
    // back to the pelvis at (0, 1). The other child lies one direction vector away. The marker is
    // returned inactive.
    GameObject* go = inactive(world, "Pose " + pose.name, &parent);
    go->transform().setLocalPosition(Vector3(pose.start + pose.marker));
    GameObject* end = world.createGameObject("posEnd", &go->transform());
    end->transform().setLocalPosition(Vector3(pose.towards));
    GameObject* start = world.createGameObject("PosStart", &go->transform());
    start->transform().setLocalPosition(Vector3(-pose.marker));
    auto* d = go->addComponent<DirectionAddForce>();
    d->posEnd = &end->transform();
    d->PosStart = &start->transform();
    return d;
}

void buildController(World& world, SceneParts& s) {
    s.catalog = PoseCatalog::load();
    // The markers stand relative to the level's start point.
    GameObject* poses = world.createGameObject("Poses");
    // Needs the map to be in place already. Without a map manager or a start point the parent
    // stays at the origin, and the poses with it.
    if (MapManager::Instance && MapManager::Instance->startPoint)
        poses->transform().setPosition(MapManager::Instance->startPoint->position());

    s.controllerGo = inactive(world, "PlayerControlManager");
    s.control = s.controllerGo->addComponent<PlayerControlManager>();
    PlayerControlManager& c = *s.control;
    // POSE follows the catalogue's order, and `connectHud` fills the titles in the same order, so
    // one index fits both. The ragdoll is passed on by name.
    for (const PoseEntry& p : s.catalog.poses) c.POSE.push_back({marker(world, poses->transform(), p), nullptr, p.ragdoll});
    // The default `fake` of 0 is a valid index only when there is at least one pose.
    if (!s.catalog.poses.empty()) {
        const PoseEntry& fake = s.catalog.poses[static_cast<size_t>(s.catalog.fake)];
        // A second marker for the same pose, apart from the one in the list. It alone is activated
        // here, while those in POSE stay off.
        DirectionAddForce* fakeMarker = marker(world, poses->transform(), fake);
        fakeMarker->gameObject().name = "Pose fake";
        fakeMarker->gameObject().setActive(true);
        c.posFake = {fakeMarker, nullptr, fake.ragdoll};
    }
    c.skins = PoseCatalog::loadSkins();
    c.durationClick = s.tuning.durationClick;
    c.procamera = s.follow;
    // An empty vehicle name means playing on foot. A name without a template is logged and turned
    // back to on foot, so `isVehicles` is true only when there is a template to build from.
    c.isVehicles = !BadLogic::vehicle.empty();
    if (c.isVehicles) {
        c.vehiclePref = engine::TemplateLibrary::get(VehicleList::templateOf(BadLogic::vehicle));
        if (!c.vehiclePref) engine::Debug::logError("no vehicle template for \"" + BadLogic::vehicle + "\"; playing on foot");
        c.isVehicles = static_cast<bool>(c.vehiclePref);
    }
}

// The end-of-attempt fireworks ride with the camera, so they burst over whatever the end shows.
FireworkScript* buildFireworks(World& world, SceneParts& s) {
    // Null without the template or the camera; the GUI manager then receives a null `fireWork`.
    auto tmpl = engine::TemplateLibrary::get("hazards/firework");
    if (!tmpl || !s.camera) return nullptr;
    GameObject* go = world.instantiate(*tmpl, &s.camera->transform());
    // A local z of 10 under a camera at z = -10 puts the effect on the z = 0 plane, while it still
    // follows the camera sideways.
    go->transform().setLocalPosition({0, 0, 10});
    return go->getComponent<FireworkScript>();
}

/// The HUD's part at `path` (what T finds there), or null with a line naming what is missing.
template <class T>
T* hudPart(GameObject& hud, const char* path) {
    // A wrong path and a missing part end in the same log line. The caller gets null and can go on
    // wiring the other parts, so a changed template costs only the parts it lacks.
    engine::Transform* at = hud.transform().find(path);
    T* part = at ? engine::field_detail::referent<T>(at->gameObject()) : nullptr;
    if (!part) engine::Debug::logError(std::string(kHudTemplate) + ": no " + engine::field_detail::typeName(typeid(T)) +
                                       " at \"" + path + "\"");
    return part;
}

// The HUD template binds its own buttons and references; what it cannot know is the tuning, the
// pose titles and the references the scene's own objects keep to it.
void connectHud(SceneParts& s, GameObject& hud) {
    // Uses the controller and the overview without a test, so both must exist before this runs.
    PlayerControlManager& c = *s.control;
    c.progressBar = hudPart<engine::Image>(hud, "PowerBar/Fill");
    c.btnPlay = hudPart<GameObject>(hud, "Play");
    c.btnReset = hudPart<GameObject>(hud, "Reset");
    c.btnView = hudPart<GameObject>(hud, "PanelUIGPL/ViewLevel");
    s.overview->procam = s.follow;
    // The same node that the controller holds as an object just above, taken here as its button.
    // If it is renamed in the template, both lookups must change.
    s.overview->btnZoomOut = hudPart<engine::Button>(hud, "PanelUIGPL/ViewLevel");
    s.overview->btnDone = hudPart<engine::Button>(hud, "Done");
    s.overview->speedZoom = s.tuning.speedZoom;

    if (auto* readouts = hud.getComponent<AttemptReadouts>()) {
        for (const PoseEntry& p : s.catalog.poses) readouts->titles.push_back(p.title);
        // The same guard as for the marker: the index is used only when the list has poses.
        if (!s.catalog.poses.empty()) readouts->fakeTitle = s.catalog.poses[static_cast<size_t>(s.catalog.fake)].title;
    }
    if (auto* gui = hud.getComponent<GUIManager>()) {
        // The shops go over everything else of the HUD.
        hud.world().createGameObject("VehiclesManager")->addComponent<VehiclesManager>();
        gui->vehicleSelect = VehicleSelectManager::create(hud);
        gui->characterSelect = CharacterSelectManager::create(hud);
        // Keys keep the catalogue's order.
        for (const MapSlot& slot : MapCatalogue::load().maps) gui->mapKeys.push_back(slot.name);
        gui->imgMaps = s.tuning.mapPictures;
        gui->fireWork = buildFireworks(hud.world(), s);
    }
    // A missing part is logged by `hudPart`, and only its own block of settings is skipped.
    if (auto* summary = hudPart<ScoreEndGame>(hud, "Summary")) {
        summary->PointLevel = s.tuning.pointLevel;
        summary->RewardLevel = s.tuning.rewardLevel;
    }
    if (auto* score = hudPart<ScoreManager>(hud, "ScoreManager")) {
        score->DamageScore = s.tuning.damage;
        score->AirTimeScore = s.tuning.airTime;
        score->FlipScore = s.tuning.flips;
        score->BoneBreakingScore = s.tuning.boneBreaking;
        score->VehicleBreakingScore = s.tuning.vehicleBreaking;
        score->CoinEarned = s.tuning.coins;
        score->xValueComplete = s.tuning.xValueComplete;
    }
}

// Needs the camera follower and the overview from earlier steps. The overview may still be
// inactive, since only its pointer is stored.
void buildImpactShake(World& world, SceneParts& s) {
    auto* shake = world.createGameObject("ImpactShake")->addComponent<ImpactShake>();
    shake->procam = s.follow;
    shake->overview = s.overview;
    shake->hardImpact = s.tuning.shake.hardImpact;
    shake->amplitudePerStrength = s.tuning.shake.perStrength;
    shake->breakAmplitude = s.tuning.shake.breakAmplitude;
    shake->maxAmplitude = s.tuning.shake.maxAmplitude;
    shake->duration = s.tuning.shake.duration;
}

} // namespace

void buildTestScene(World& world) {
    spawnStartObjects(world);
    RagdollSprites::ensureLoaded();
    EconomySprites::ensureLoaded();
    SceneParts s;
    // Loaded before the builders run, as nearly all of them copy values from it.
    s.tuning = AttemptTuning::load();
    buildCamera(world, s);
    buildServices(world, s);

    // Created early because the map, the shake and the HUD all keep a pointer to it, but left
    // inactive until they are wired.
    s.overviewGo = inactive(world, "CameraEffectBeforeGame");
    s.overview = s.overviewGo->addComponent<CameraEffectBeforeGame>();
    s.overview->cameraMain = s.camera;
    // Has to come before `buildController`, which places the poses by the map manager's start
    // point.
    MapManager::createInScene(world, s.overview);
    buildImpactShake(world, s);

    // Before the HUD: its buttons name the controller and the overview by scene path.
    buildController(world, s);
    // Stays null without the template. The wiring and activation are then skipped, and the sound
    // step receives the null.
    GameObject* hud = nullptr;
    if (auto hudTemplate = engine::TemplateLibrary::get(kHudTemplate)) hud = world.instantiate(*hudTemplate);
    // The HUD's fields are filled before the explicit activation below, so its managers find the
    // tuning in place.
    if (hud) connectHud(s, *hud);

    // Managers take their slots in awake, so the controller may start before the HUD it reports
    // to. The overview comes after the HUD: it hides its back control, which the HUD shows with
    // the other set-up controls.
    s.controllerGo->setActive(true);
    if (hud) hud->setActive(true);
    s.overviewGo->setActive(true);

    // Last, so that it finds every audio source of the scene; its panel goes over the whole HUD.
    SoundMusicManager::place(world, hud, s.music);
}
