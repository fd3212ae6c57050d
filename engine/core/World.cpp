/*
 * Keeps the game objects, behaviours and systems of a World and drives them through a frame. A
 * component passes through awake, onEnable and a queued start before it enters the sorted hook
 * lists that the frame walks. Changes to whether a behaviour runs are queued and settled around
 * hook calls, not applied to the lists on the spot. Destruction has two stages: a request marks
 * objects dead at once, and flushDestroyed later runs their last hooks and frees them. Time,
 * InputState and Random follow whichever world is current, so entry points open a Scope before
 * they call into game code.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/input/InputState.h"
#include "engine/log/Debug.h"
#include "engine/time/FrameClock.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Null while no world is live; World::current() aborts on that, World::exists() reports it.
World* g_current = nullptr;
// Every live world, oldest first: when the current one goes, the newest left takes over.
std::vector<World*> g_worlds;

// Points the static fronts Time, InputState and Random at this world's own state together with
// g_current, so code in a hook cannot read one world's clock and another's input. Null detaches
// all three. The world's context_ must exist by now.
void makeCurrent(World* world) {
    g_current = world;
    Time::use(world ? &world->clock() : nullptr);
    InputState::use(world ? &world->inputState() : nullptr);
    Random::use(world ? &world->random() : nullptr);
}

} // namespace

// Time, InputState and Random are handed the addresses of these members, so the Context must
// outlive the world's time as the current one.
struct World::Context {
    FrameClock clock;
    InputState input;
    RandomSource random = Random::processSource();
};

// The context is built in the initializer list because makeCurrent takes addresses inside it. A
// new world becomes current at once, and the scene manager is made after that.
World::World() : context_(std::make_unique<Context>()) {
    g_worlds.push_back(this);
    makeCurrent(this);
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    {
        // Hooks called during teardown must see this world as current, even if another one was.
        // The scope closes before the world leaves g_worlds below.
        Scope scope(*this);
        // Tear down in a defined order: behaviours see onDisable/onDestroy while systems still exist.
        for (auto& o : objects_)
            if (!o->transform().parent()) requestDestroy(*o);
        // The requests above only mark the objects dead and queue them; the hooks run and the
        // memory goes here.
        flushDestroyed();
        // Later systems may lean on earlier ones: the last created goes first.
        systemOrder_.clear();
        // The cached phase lists still hold raw pointers to the systems; the new count makes
        // phaseSystems rebuild them from the now empty order.
        ++systemsChanged_;
        while (!systems_.empty()) {
            std::unique_ptr<System> last = std::move(systems_.back());
            systems_.pop_back();
            // The slot is nulled before the system is freed, so its destructor finds null there
            // and not a half-destroyed object.
            std::replace(systemById_.begin(), systemById_.end(), last.get(), static_cast<System*>(nullptr));
            last.reset();
        }
    }
    std::erase(g_worlds, this);
    // Runs after the erase, so back() is a different world, or there is none and the statics are
    // detached.
    if (g_current == this) makeCurrent(g_worlds.empty() ? nullptr : g_worlds.back());
}

// Switches only when needed, so nested scopes on the same world cost a comparison.
World::Scope::Scope(World& world) : previous_(g_current) {
    if (previous_ != &world) makeCurrent(&world);
}

// Example: A is current, a scope opens on B, and A is destroyed inside it. The worlds left are
// {B}, A is not found among them, and B stays current instead of a dangling pointer.
World::Scope::~Scope() {
    if (g_current == previous_) return;
    // A world destroyed inside the scope cannot be put back.
    bool alive = previous_ && std::find(g_worlds.begin(), g_worlds.end(), previous_) != g_worlds.end();
    makeCurrent(alive ? previous_ : (g_worlds.empty() ? nullptr : g_worlds.back()));
}

FrameClock& World::clock() { return context_->clock; }
InputState& World::inputState() { return context_->input; }
RandomSource& World::random() { return context_->random; }

World& World::current() {
    if (!g_current) {
        std::fputs("engine: no World exists; create an engine::World before using game objects\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool World::exists() { return g_current != nullptr; }

// Ids count up from 0 across the process, not per world, so a given id is the same index into
// systemById_ in every world.
std::size_t World::nextSystemId() {
    static std::size_t next = 0;
    return next++;
}

void World::addSystem(std::size_t id, std::unique_ptr<System> system) {
    System* raw = system.get();
    // Ids may arrive out of order: id 3 in an empty table gives four slots, with 0 to 2 null.
    if (systemById_.size() <= id) systemById_.resize(id + 1, nullptr);
    systemById_[id] = raw;
    systems_.push_back(std::move(system));
    systemOrder_.push_back(raw);
    ++systemsChanged_;
    // Stable, so systems of equal order run in the sequence they were added. systems_ keeps the
    // plain creation order, which teardown walks backwards.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

// The hook must have exactly one bit set, since its position picks the cached list: 0b100 gives
// phases_[2]. The list is reused until a system is added or removed, or System::sheds_ moves on.
const std::vector<System*>& World::phaseSystems(std::uint8_t hook) {
    Phase& phase = phases_[std::countr_zero(hook)];
    if (phase.added == systemsChanged_ && phase.sheds == System::sheds_) return phase.systems;
    // Only between runs of this phase: a system may be created while it runs (a first sound
    // played from a click) and joins from the next run.
    phase.systems.clear();
    // Walking systemOrder_ keeps the phase list sorted. A system is left out if the hook's bit is
    // set in either of its two masks.
    for (System* s : systemOrder_)
        if (!((s->skipped_ | s->asleep_) & hook)) phase.systems.push_back(s);
    phase.added = systemsChanged_;
    phase.sheds = System::sheds_;
    return phase.systems;
}

// The full test for being in the hook lists. Its last settled result is kept in runsHooks_, so
// whatever changes one of these four conditions has to queue a recheck for the lists to follow.
bool World::runsHooks(const Behaviour& b) {
    return b.started_ && b.enabled() && b.alive() && b.gameObject().activeInHierarchy();
}

namespace {

// The first entry created at or after `order`: where a behaviour of that order stands or would.
template <class Entries>
auto firstFrom(Entries& due, std::uint64_t order) {
    return std::lower_bound(due.begin(), due.end(), order,
                            [](const auto& d, std::uint64_t o) { return d.order < o; });
}

} // namespace

// Keeps the list sorted by creation order, which the binary searches rely on. It does not look for
// duplicates: settleRechecks calls it only when runsHooks_ turns from false to true.
void World::join(HookList& list, Behaviour& b) {
    list.due.insert(firstFrom(list.due, b.order_), Due{b.order_, &b});
    ++list.changes;
}

// Harmless for a behaviour that is not listed: the pointer comparison fails, and changes stays
// put, so a running walk is not made to search for its place again.
void World::leave(HookList& list, const Behaviour& b) {
    const auto at = firstFrom(list.due, b.order_);
    if (at == list.due.end() || at->behaviour != &b) return;
    list.due.erase(at);
    ++list.changes;
}

// Brings the hook lists in line with the behaviours queued for a recheck.
void World::settleRechecks() {
    // No hook runs here, so nothing joins the queue while it is read.
    for (Behaviour* b : recheck_) {
        b->recheckQueued_ = false;
        const bool runs = runsHooks(*b);
        // Changes that cancel out cost nothing: a behaviour disabled and enabled again between two
        // settlings keeps its place.
        if (runs == b->runsHooks_) continue;
        b->runsHooks_ = runs;
        for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) {
            // A set skip flag means the behaviour was never put in this list or has been taken out
            // by shed.
            if (b->*list->skip) continue;
            if (runs)
                join(*list, *b);
            else
                leave(*list, *b);
        }
    }
    recheck_.clear();
}

// Called when a behaviour's skip flag turns out to be set after its hook ran. What was learned is
// stored per type, so componentAttached can set the flag on later instances before they ever join.
void World::shed(HookList& list, Behaviour& b) {
    leave(list, b);
    std::uint8_t& facts = hookFacts_[&typeid(b)];
    // The type is already known, so its other instances have been dealt with.
    if (facts & list.fact) return;
    facts |= list.fact;
    // Rare (once per type and world, for types whose declarations could not tell): walk them all.
    for (Behaviour* other : behaviours_)
        if (other != &b && !(other->*list.skip) && typeid(*other) == typeid(b)) {
            other->*list.skip = true;
            // A behaviour with runsHooks_ false is in no list, so there is nothing to search for.
            if (other->runsHooks_) leave(list, *other);
        }
}

template <void (Behaviour::*Hook)()>
void World::runHook(HookList& list) {
    // Activity may have changed since the last walk; the list must be current before its first
    // entry is called.
    if (!recheck_.empty()) settleRechecks();
    // While nothing changes the list, walk it in order. A hook that changes it (activates,
    // disables, destroys, starts behaviours) makes the walk go on after the behaviour that ran,
    // by creation order: changes ahead of it apply within this pass, those behind it do not.
    std::uint64_t seen = list.changes;
    for (std::size_t i = 0; i < list.due.size();) {
        // Copied, because the list may shift or reallocate below while d.order is still needed to
        // find the place again.
        const Due d = list.due[i];
        (d.behaviour->*Hook)();
        if (d.behaviour->*list.skip) shed(list, *d.behaviour);
        if (!recheck_.empty()) settleRechecks();
        if (list.changes == seen) {
            ++i;
            continue;
        }
        seen = list.changes;
        // Example: orders {3, 5, 8}, and 5 disables 3 while it runs. The list becomes {5, 8}, and
        // the search for 6 gives index 1, which is 8; a plain ++i would give 2 and pass over it.
        i = static_cast<std::size_t>(firstFrom(list.due, d.order + 1) - list.due.begin());
    }
}

// No entry reads as 0: no hook of this type is known to be skippable yet.
std::uint8_t World::hookFactsOf(const Behaviour& b) const {
    const auto it = hookFacts_.find(&typeid(b));
    return it != hookFacts_.end() ? it->second : std::uint8_t{0};
}

// Drops the raw pointers to a component about to be freed, so it must run before the owning
// unique_ptr is erased. pendingStart_ needs no such care, as it holds Refs.
void World::forgetBehaviour(const Component* c) {
    activityChanged();
    const Behaviour* b = c->asBehaviour();
    if (!b) return;
    std::erase(behaviours_, b);
    std::erase(recheck_, b);
    for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) leave(*list, *b);
}

int World::activeSceneHandle() const { return scenes_->activeScene().handle; }

GameObject* World::createGameObject(std::string name, Transform* parent) {
    Scope scope(*this);
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    go->sceneHandle_ = activeSceneHandle();
    objects_.push_back(std::move(owned));
    hierarchyChanged();
    if (parent) {
        // Linked directly and not through setParent, which by default would keep the world pose;
        // here the local pose is left as it is.
        go->transform().parent_ = parent;
        parent->children_.push_back(&go->transform());
    }
    // During a template build, activation waits, so that awake does not run on a half-built
    // object; instantiate does it at the end.
    if (!building()) go->refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    return go;
}

GameObject* World::instantiate(const Template& tmpl, Transform* parent) {
    return instantiate(tmpl, tmpl.position(), tmpl.rotation(), parent);
}

// Position and rotation are in world space, also when a parent is given. The pose is set before
// refreshActive, so awake and onEnable already see the object in its place.
GameObject* World::instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    Scope scope(*this);
    beginBuild();
    GameObject* root = tmpl.build(*this, parent);
    endBuild();
    // Tested after endBuild, so a build that yields nothing still closes its build state.
    if (!root) return nullptr;
    root->transform().setLocalPosition(parent ? parent->inverseTransformPoint(position) : position);
    // Takes the parent's turn out of the wanted one: under a parent turned 90 degrees about z, a
    // world angle of 120 becomes a local 30.
    root->transform().setLocalRotation(parent ? parent->rotation().inverse() * rotation : rotation);
    if (!building()) root->refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    return root;
}

GameObject* instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    return World::current().instantiate(tmpl, position, rotation, parent);
}

void World::componentAttached(Component& c, std::uint8_t inheritedHooks) {
    if (Behaviour* b = c.asBehaviour()) {
        behaviours_.push_back(b);
        // Numbers are handed out in increasing order and not reused, which gives the hook lists an
        // unambiguous sort key.
        b->order_ = nextBehaviourOrder_++;
        activityChanged();
        // Not started yet: it joins the hook lists it may override once it starts.
        const std::uint8_t facts = hookFactsOf(*b) | inheritedHooks;
        // Bits known from earlier instances of the type and bits passed in by the caller both
        // count; either one keeps the behaviour out of that list.
        for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
            if (facts & list->fact) b->*list->skip = true;
    }
    if (!building() && c.gameObject().activeInHierarchy()) activate(c);
}

// Runs awake once in the component's life, even if it is disabled, then onEnable on each change to
// enabled, and queues start after the first onEnable.
void World::activate(Component& c) {
    if (!c.alive()) return;
    if (!c.awoken_) {
        // Set before the call, so an awake that leads back here does not run twice.
        c.awoken_ = true;
        c.awake();
        // awake may have destroyed the component or switched its object off; onEnable must not
        // follow then.
        if (!c.alive() || !c.gameObject().activeInHierarchy()) return;
    }
    if (c.enabled() && !c.enabledInHierarchy_) {
        c.enabledInHierarchy_ = true;
        c.onEnable();
        if (Behaviour* b = c.asBehaviour()) queueStart(*b);
    }
}

// The flag pairs the hooks: onDisable runs only after an onEnable. Coroutines go on, so a
// behaviour that is merely disabled keeps its routines; deactivate stops them too.
void World::disable(Component& c) {
    if (c.enabledInHierarchy_) {
        c.enabledInHierarchy_ = false;
        c.onDisable();
    }
}

void World::deactivate(Component& c) {
    disable(c);
    if (Behaviour* b = c.asBehaviour()) b->stopAllCoroutines();
}

// The two flags keep a behaviour from being queued twice, or again after it has started.
void World::queueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    pendingStart_.emplace_back(&b);
}

void World::runStarts() {
    // Starts may activate more objects; their starts run in the same pass.
    for (int guard = 0; !pendingStart_.empty() && guard < 64; ++guard) {
        std::vector<Ref<Behaviour>> due;
        // Swapped out, so starts queued meanwhile go to a fresh vector and are taken in the next
        // round. After 64 rounds the rest wait for the next call, so objects that keep spawning
        // others cannot hang the frame.
        due.swap(pendingStart_);
        for (Ref<Behaviour>& r : due) {
            Behaviour* b = r.get();
            if (!b) continue;
            // Cleared before the checks: a behaviour that is disabled by now is dropped here, and
            // its next activation can queue it again.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            activityChanged();
            // Only queues the behaviour; it enters the hook lists when the next runHook settles
            // them.
            recheck(*b);
            b->start();
        }
    }
}

void World::destroy(GameObject* object, float delaySeconds) {
    if (!object || !object->alive()) return;
    if (delaySeconds > 0) {
        // Stored as an absolute time: at 10 s with a delay of 2.5, the object goes at the end of
        // the first frame that reaches 12.5. A delay of zero or less takes effect at once.
        delayed_.push_back({Time::preciseTime() + delaySeconds, object});
        return;
    }
    requestDestroy(*object);
}

// The object stays in memory until flushDestroyed; a second request finds it dead and does
// nothing.
void World::requestDestroy(GameObject& object) {
    if (!object.alive()) return;
    markDead(object);
    pendingDestroy_.push_back(&object);
}

void World::markDead(GameObject& root) {
    // The whole subtree loses its lifetime, so Refs into it read null at once.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->alive()) {
            activityChanged();
            g->markDestroyed();
            // The transform shares the object's Lifetime; its own flag follows.
            g->transform_->markDestroyed();
            for (auto& c : g->components_) {
                if (c.get() == g->transform_) continue;
                if (c->alive()) {
                    c->markDestroyed();
                    if (Behaviour* b = c->asBehaviour()) recheck(*b);
                    c->onDestroyRequested();
                }
                if (Behaviour* b = c->asBehaviour()) b->stopAllCoroutines();
            }
        }
        // Goes on below objects that are already dead as well: flushDestroyed calls this again to
        // reach live children attached after the first marking.
        for (Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
    }
}

void World::destroy(Component* component) {
    if (!component || !component->alive()) return;
    // An object cannot exist without its transform, so destroying that means destroying the
    // object.
    if (component == &component->transform()) {
        destroy(&component->gameObject());
        return;
    }
    activityChanged();
    component->markDestroyed();
    Behaviour* b = component->asBehaviour();
    if (b) recheck(*b);
    component->onDestroyRequested();
    if (b) b->stopAllCoroutines();
    pendingComponentDestroy_.push_back(component);
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform& root = object->transform().root();
    // The mark goes on the root because destroySceneObjects looks at the handles of roots only;
    // children share the root's fate.
    root.gameObject().sceneHandle_ = SceneManager::kDontDestroyOnLoad;
}

void World::processDelayedDestroys() {
    if (delayed_.empty()) return;
    double now = Time::preciseTime();
    std::vector<Delayed> keep;
    for (Delayed& d : delayed_) {
        // The target was destroyed some other way in the meantime, so the entry is dropped.
        if (!d.target) continue;
        if (d.at <= now)
            requestDestroy(*d.target.get());
        else
            keep.push_back(std::move(d));
    }
    delayed_.swap(keep);
}

void World::removeNow(GameObject& object) {
    // onDisable and onDestroy, leaves first, then unlink from the parent.
    if (object.removed_) return;
    // Set before the hooks run, so a hook that leads back here cannot run them twice. It also
    // tells flushDestroyed which objects may be freed.
    object.removed_ = true;
    // Walks a copy, since a hook may add, move or detach children.
    for (Transform* t : std::vector<Transform*>(object.transform().children())) removeNow(t->gameObject());
    for (auto& c : object.components_) {
        if (c->enabledInHierarchy_) {
            c->enabledInHierarchy_ = false;
            c->onDisable();
        }
        // Pairs with awake: a component that never woke gets no onDestroy.
        if (c->awoken_) c->onDestroy();
    }
    object.activeInHierarchy_ = false;
    activityChanged();
}

// Repeats because hooks may request more destruction; after 16 rounds the rest stay queued for the
// next call.
void World::flushDestroyed() {
    for (int guard = 0; guard < 16 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++guard) {
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) {
            GameObject& g = c->gameObject();
            if (!g.alive()) continue;  // goes with its object below
            if (c->enabledInHierarchy_) {
                c->enabledInHierarchy_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            // Must come before the erase below, which frees the component.
            forgetBehaviour(c);
            std::erase_if(g.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            ++g.componentsVersion_;
            ++GameObject::componentChanges_;
            hierarchyChanged();
        }

        if (pendingDestroy_.empty()) continue;
        // The queue only signals that there is work; the objects to go are gathered from objects_
        // by their flags.
        pendingDestroy_.clear();
        // Every dead object goes, wherever it hangs now: objects created under (or moved below) a
        // dying one since the request die with it, and a dying child moved under a live object
        // leaves that object's children.
        std::vector<GameObject*> dying;
        // Gathered first and marked afterwards, because hooks called by markDead may create
        // objects and reallocate objects_. The second gathering picks up the children that marking
        // has just added.
        for (auto& o : objects_)
            if (!o->alive() && !o->removed_) dying.push_back(o.get());
        for (GameObject* g : dying) markDead(*g);
        dying.clear();
        for (auto& o : objects_)
            if (!o->alive() && !o->removed_) dying.push_back(o.get());
        for (GameObject* g : dying) removeNow(*g);
        // Detached after all the hooks have run, so each onDestroy still finds its parent.
        for (GameObject* g : dying) g->transform().detachFromParent();
        auto dead = [](const Behaviour* b) { return !b->gameObject().alive(); };
        std::erase_if(behaviours_, dead);
        // Every behaviour of a dead object is dead itself (markDead), so settling lets it go from
        // the lists and empties the queue before the objects are freed; the lists drop the dead
        // by name too, so that no freed behaviour can stay listed.
        settleRechecks();
        for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
            if (std::erase_if(list->due, [](const Due& d) { return !d.behaviour->gameObject().alive(); })) ++list->changes;
        activityChanged();
        // Objects a hook destroyed during this pass are freed in the next one, after their hooks.
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
        hierarchyChanged();
    }
}

// Requests the roots only, as markDead takes their subtrees along. The flush completes the hooks
// before returning; the result tells whether any root matched.
bool World::destroySceneObjects(int sceneHandle) {
    bool any = false;
    for (auto& o : objects_)
        if (o->alive() && !o->transform().parent() && o->sceneHandle_ == sceneHandle) {
            requestDestroy(*o);
            any = true;
        }
    flushDestroyed();
    return any;
}

void World::frame(float realDeltaSeconds) {
    Scope scope(*this);
    FrameClock& clock = context_->clock;
    clock.beginFrame(realDeltaSeconds);
    for (System* s : phaseSystems(System::kInput)) s->onInput();

    if (!pendingStart_.empty()) runStarts();
    // The world's own clock (what Time reads here): hooks may change its scale and step.
    fixedAccumulator_ += clock.deltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for later frames.
    // timeScale is read again each time, so a hook that pauses the game stops the remaining steps.
    while (clock.timeScale > 0 && fixedAccumulator_ >= clock.fixedDeltaTime) {
        // Copied, because a hook may change fixedDeltaTime; the time subtracted below must be the
        // step that was run.
        const float step = clock.fixedDeltaTime;
        clock.beginFixedStep();
        runHook<&Behaviour::fixedUpdate>(fixedUpdaters_);
        for (System* s : phaseSystems(System::kFixedStep)) s->onFixedStep(step);
        scheduler_.runFixedUpdate();
        clock.endFixedStep();
        fixedAccumulator_ -= step;
    }

    // Once more, so that objects created in the fixed steps start before their first update.
    if (!pendingStart_.empty()) runStarts();
    runHook<&Behaviour::update>(updaters_);

    scheduler_.runFrame();

    runHook<&Behaviour::lateUpdate>(lateUpdaters_);
    for (System* s : phaseSystems(System::kLateUpdate)) s->onLateUpdate();
    for (System* s : phaseSystems(System::kRender)) s->onRender();
    scheduler_.runEndOfFrame();

    // Destruction and scene loads wait until hooks, rendering and coroutines are done, so objects
    // requested for destruction during the frame stay in memory until then.
    processDelayedDestroys();
    if (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) flushDestroyed();
    if (scenes_->loadPending()) scenes_->processPendingLoad();
}

// How far the frame lies between two physics steps: 0.01 left over from a step of 0.02 gives 0.5.
// The clamp matters when more than a whole step is left, as while timeScale is 0 or after the step
// was shortened. Without a positive step the result is 1.
float World::stepFraction() const {
    const double step = Time::fixedDeltaTime();
    if (!(step > 0)) return 1;
    return static_cast<float>(std::clamp(fixedAccumulator_ / step, 0.0, 1.0));
}

// Scans in creation order, so the oldest active match wins.
GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

// Unlike find, this also returns inactive objects, and roots kept across scene loads match any
// handle.
GameObject* World::findRoot(std::string_view name, int sceneHandle) const {
    for (const auto& o : objects_)
        if (o->alive() && !o->transform().parent() && o->name == name &&
            (o->sceneHandle() == sceneHandle || o->sceneHandle() == SceneManager::kDontDestroyOnLoad))
            return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view name) const {
    const Tag tag(name);
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view name) const {
    const Tag tag(name);
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

void World::sendApplicationFocus(bool focus) {
    Scope scope(*this);
    // Indexed with the size read each time, because a handler may add behaviours and reallocate
    // the vector; those added are reached too.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->onApplicationFocus(focus);
}

void World::sendApplicationPause(bool paused) {
    Scope scope(*this);
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->onApplicationPause(paused);
}

void World::sendApplicationQuit() {
    Scope scope(*this);
    // Asks only for alive, so disabled and inactive behaviours hear of the quit as well.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->alive()) behaviours_[i]->onApplicationQuit();
}

// ---- Behaviour ----

void Behaviour::setEnabled(bool enabled) {
    if (this->enabled() == enabled) return;
    setEnabledFlag(enabled);
    if (alive()) {
        gameObject().world().activityChanged();
        gameObject().world().recheck(*this);
    }
    // On an inactive object only the flag changes; activate reads it when the object is switched
    // on.
    if (!alive() || !gameObject().activeInHierarchy()) return;
    World& w = gameObject().world();
    if (enabled) {
        w.activate(*this);
    } else {
        w.disable(*this);
    }
}

Coroutine Behaviour::startCoroutine(Routine routine) {
    if (!alive() || !gameObject().activeInHierarchy()) {
        Debug::logWarning("startCoroutine on inactive object '" + gameObject().name + "': routine not started");
        return {};
    }
    // Finished routines are pruned here, so the list does not grow with every routine ever
    // started.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
    Scheduler& scheduler = gameObject().world().scheduler();
    auto s = scheduler.create(std::move(routine), this);
    if (s->finished) return Coroutine(s);
    // Listed before it runs, so a stopAllCoroutines called from inside the routine finds it.
    routines_.push_back(s);
    scheduler.run(s);
    return Coroutine(s);
}

void Behaviour::stopCoroutine(const Coroutine& routine) {
    if (auto s = routine.state()) s->scheduler->stop(*s);
}

void Behaviour::stopAllCoroutines() {
    std::vector<std::shared_ptr<RoutineState>> all;
    // Taken out first, so that whatever stop() sets off can change routines_ without disturbing
    // this loop, and the shared pointers keep the states alive through it.
    all.swap(routines_);
    for (auto& s : all) s->scheduler->stop(*s);
}

} // namespace engine
