#pragma once
// In the attempt scene: builds the level of the current map (BadLogic::nameMap) from the level
// table when the scene is created, and hands the level's overview framing to the intro camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
class Template;
class Transform;
class World;
}
class CameraEffectBeforeGame;

class MapManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<MapManager> Instance;

    /// The level templates; table entry `prefab` selects Maps[prefab - 1]. A slot read from the
    /// manager's template stays empty with its content name in mapNames until it is built, so a
    /// scene reads only the level it plays.
    std::vector<std::shared_ptr<engine::Template>> Maps;
    std::vector<std::string> mapNames;
    /// The most levels one manager may list.
    static constexpr std::size_t kMaxMaps = 1000;
    int indexMap = 0;
    engine::Ref<CameraEffectBeforeGame> cameraEffect;
    /// The level built for this scene.
    engine::Ref<engine::GameObject> map;
    /// The level's launch spot (its child "PlayerStart", the top right corner of the start
    /// platform): the poses stand relative to it.
    engine::Ref<engine::Transform> startPoint;

    /// Builds the level (set Maps and cameraEffect before the object is activated).
    void awake() override;
    void onDestroy() override;

    /// The template index that map slot `index` uses under the current table, or -1 when the
    /// slot, the table or the template number does not exist (the first template is built then).
    int templateIndexFor(int index);

    /// Levels that replace the template's Maps in createInScene (the content checker's level files);
    /// empty: the template's list. Cleared by Statics::resetAll.
    static inline std::vector<std::shared_ptr<engine::Template>> mapsOverride;

    /// Content name of the scene's map manager template (it lists the level templates).
    static constexpr const char* kTemplate = "levels/MapManager";
    /// Built for every map when kTemplate is missing or unusable.
    static constexpr const char* kFirstLevel = "levels/SimpleStairs";
    /// Adds the attempt scene's map manager from its template (which lists Maps), builds the level
    /// and frames the overview through `cameraEffect` (may be null). Null when the template is missing.
    static MapManager* createInScene(engine::World& world, CameraEffectBeforeGame* cameraEffect);

private:
    void buildLevel();
    /// The template of slot `slot`, loaded on first use; null when there is none.
    std::shared_ptr<engine::Template> level(std::size_t slot);
    /// Slot `slot` has a template or names one whose file exists (nothing is read).
    bool usable(std::size_t slot) const;
};
