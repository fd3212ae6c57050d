#pragma once
// The running game: every object, the frame loop, the routine scheduler, the engine systems and
// the scenes, and the world's own clock, input state and random source. One World is current at
// a time (the game's, or a test's); game code reaches it through World::current() or the free
// functions below. A world's frame (and its object creation and scene loads) runs with that
// world current, so several worlds can run side by side in one process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/System.h"
#include "engine/routine/Scheduler.h"

namespace engine {

class FrameClock;
struct InputState;
struct RandomSource;
class Template;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world in use: the one whose frame (or Scope) is running, else the world created last
    /// and still alive. Aborts with a message when there is none.
    static World& current();
    static bool exists();

    /// Makes `world` current (with its clock, input and random source) while it lives.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };

    /// This world's frame timing (what Time reads while the world is current).
    FrameClock& clock();
    /// This world's input state (what Input reads while the world is current).
    InputState& inputState();
    /// This world's random source (what Random draws from while the world is current).
    RandomSource& random();

    /// A new active object (awake runs at once), at the root of the active scene or under `parent`.
    GameObject* createGameObject(std::string name, Transform* parent = nullptr);
    /// Builds the template's tree; awake runs for the active objects once the whole tree exists.
    GameObject* instantiate(const Template& tmpl, Vector3 position, Quaternion rotation = {},
                            Transform* parent = nullptr);
    GameObject* instantiate(const Template& tmpl, Transform* parent = nullptr);

    /// Inert at once (lookups and Ref read null, routines stop); removed at the end of the frame.
    void destroy(GameObject* object, float delaySeconds = 0);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject* object);

    /// One frame of `realDeltaSeconds` of real (or virtual) time, in the documented phase order.
    void frame(float realDeltaSeconds);
    /// The part of a fixed step accrued since the last one, 0..1: where between the last two
    /// physics steps this frame is drawn.
    float stepFraction() const;
    /// Set by a run that will never draw a frame (headless with no screenshot to take): work
    /// that only feeds drawing (particle motion) may then be skipped, while what game code reads
    /// (a particle system's isPlaying) stays as it would be. Set it before the first frame;
    /// false by default, so a world that may draw later sees everything.
    void setNeverDrawn(bool neverDrawn) { neverDrawn_ = neverDrawn; }
    bool neverDrawn() const { return neverDrawn_; }

    GameObject* find(std::string_view name) const;
    /// The first live root object called `name` of scene `sceneHandle` or kept across loads,
    /// active or not (templates name scene objects this way; see TemplateContext::resolveLater).
    GameObject* findRoot(std::string_view name, int sceneHandle) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& o : objects_)
            if (o->alive() && o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    /// Every component of type T on live objects active in the hierarchy, in creation order.
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o->alive() && o->activeInHierarchy())
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }

    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }

    /// The system of type T, created on first use with T(World&).
    template <class T>
    T& system() {
        if (T* found = findSystem<T>()) return *found;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        addSystem(systemId<T>(), std::move(owned));
        return ref;
    }
    /// A lookup by a small per-type index: cheap enough for per-frame paths.
    template <class T>
    T* findSystem() const {
        const std::size_t id = systemId<T>();
        return id < systemById_.size() ? static_cast<T*>(systemById_[id]) : nullptr;
    }

    void sendApplicationFocus(bool focus);
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();

    std::size_t objectCount() const { return objects_.size(); }

    // Used by GameObject, Behaviour and the template builder.
    /// `inheritedHooks`: the FrameHook bits its type is known to leave to the base.
    void componentAttached(Component& c, std::uint8_t inheritedHooks);
    void activate(Component& c);
    void deactivate(Component& c);
    /// onDisable without stopping routines (a behaviour switched off).
    void disable(Component& c);
    void queueStart(Behaviour& b);
    /// Something that decides whether b's per-frame hooks run changed (started, enabled, alive,
    /// its object's activity): the hook lists take it in or let it go before their next call.
    void recheck(Behaviour& b) {
        if (b.recheckQueued_) return;
        b.recheckQueued_ = true;
        recheck_.push_back(&b);
    }
    bool building() const { return building_ > 0; }
    /// Something that decides whether hooks run changed (started, enabled, alive, active in
    /// hierarchy): part of the structure stamp below.
    void activityChanged() { ++activity_; }
    /// Objects were created, re-parented, reordered or removed, an object's own active flag or its
    /// components changed.
    void hierarchyChanged() { ++hierarchy_; }
    /// Changes whenever the hierarchy or anything a hook list filters on changes: a cache of what
    /// a subtree holds and how it hangs together stays valid while this reads the same.
    std::uint64_t structureStamp() const { return hierarchy_ + activity_; }
    /// As structureStamp, except that objects nobody watches (GameObject::watchStructure) switching
    /// on and off leave it: pooled effects toggled in flight do not move the UI's.
    std::uint64_t watchedStructureStamp() const { return hierarchy_ + activity_ - unwatchedToggles_; }
    /// An object's own active flag (`ownFlag`) or its activity in the hierarchy changed: both
    /// stamps move, the watched one only when someone watches that object.
    void objectToggled(bool ownFlag, bool watched) {
        if (ownFlag)
            hierarchyChanged();
        else
            activityChanged();
        if (!watched) ++unwatchedToggles_;
    }
    void beginBuild() { ++building_; }
    void endBuild() { --building_; }
    int activeSceneHandle() const;
    /// Destroys every object of the scene now (scene loads); false when there was none.
    bool destroySceneObjects(int sceneHandle);

private:
    friend class SceneManager;
    static std::size_t nextSystemId();
    template <class T>
    static std::size_t systemId() {
        static const std::size_t id = nextSystemId();
        return id;
    }
    void addSystem(std::size_t id, std::unique_ptr<System> system);
    /// The systems of the phase of `hook` (a System::k* bit) in order, leaving out those known
    /// not to override it and those asleep there. Kept per phase until systems are added, one is
    /// found not to override a hook, sleeps or wakes; a system created while a phase runs joins
    /// it from its next run.
    const std::vector<System*>& phaseSystems(std::uint8_t hook);
    void requestDestroy(GameObject& object);
    void markDead(GameObject& root);
    void runStarts();
    void processDelayedDestroys();
    void flushDestroyed();
    void removeNow(GameObject& object);

    struct Delayed {
        double at;
        Ref<GameObject> target;
    };

    /// The behaviours whose per-frame hook runs: those that run hooks now (see runsHooks) and
    /// may override it, in creation order. Kept up to date as behaviours start, change or die
    /// (recheck), so a pass never walks the many that sit on inactive objects. One whose base
    /// hook ran (it does not override it) leaves at once; its type is then known not to override
    /// that hook (`fact` in hookFacts_), and every instance of it leaves or never joins.
    struct Due {
        std::uint64_t order;  // the behaviour's creation order
        Behaviour* behaviour;
    };
    struct HookList {
        bool Behaviour::*skip;
        std::uint8_t fact;
        std::vector<Due> due;
        std::uint64_t changes = 0;  // bumps whenever `due` changes
    };
    template <void (Behaviour::*Hook)()>
    void runHook(HookList& list);
    static bool runsHooks(const Behaviour& b);
    /// Brings the hook lists up to date with every behaviour queued by recheck.
    void settleRechecks();
    static void join(HookList& list, Behaviour& b);
    static void leave(HookList& list, const Behaviour& b);
    /// b's base hook of `list` ran: b and every other instance of its type leave that list.
    void shed(HookList& list, Behaviour& b);
    /// The hooks (HookList::fact bits) that b's type is known to leave to the base.
    std::uint8_t hookFactsOf(const Behaviour& b) const;
    void forgetBehaviour(const Component* c);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    HookList fixedUpdaters_{&Behaviour::skipFixedUpdate_, FrameHook::kFixedUpdate, {}};
    HookList updaters_{&Behaviour::skipUpdate_, FrameHook::kUpdate, {}};
    HookList lateUpdaters_{&Behaviour::skipLateUpdate_, FrameHook::kLateUpdate, {}};
    // Keyed by the type's identity object: a type seen under two of them is only learnt twice.
    std::unordered_map<const std::type_info*, std::uint8_t> hookFacts_;
    std::vector<Behaviour*> recheck_;
    std::uint64_t nextBehaviourOrder_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<System>> systems_;  // in creation order
    std::vector<System*> systemById_;
    std::vector<System*> systemOrder_;
    struct Phase {
        std::vector<System*> systems;
        std::uint64_t added = ~std::uint64_t{0}, sheds = ~std::uint64_t{0};  // as seen when listed
    };
    Phase phases_[4];  // by the bit index of the phase's hook
    std::uint64_t systemsChanged_ = 0;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    double fixedAccumulator_ = 0;
    int building_ = 0;
    bool neverDrawn_ = false;
    std::uint64_t activity_ = 0;
    std::uint64_t hierarchy_ = 0;
    std::uint64_t unwatchedToggles_ = 0;
    struct Context;
    std::unique_ptr<Context> context_;
};

// Game-code shorthands for the current world.
inline void destroy(GameObject* object, float delay = 0) { World::current().destroy(object, delay); }
inline void destroy(Component* component) { World::current().destroy(component); }
GameObject* instantiate(const Template& tmpl, Vector3 position, Quaternion rotation = {}, Transform* parent = nullptr);

} // namespace engine
