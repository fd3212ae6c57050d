#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Template.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() : scenes_(std::make_unique<SceneManager>(*this)), previous_(g_current) { g_current = this; }

World::~World() {
    // Tear down in a defined order: behaviours see onDisable/onDestroy while systems still exist.
    for (auto& o : objects_)
        if (!o->transform().parent()) requestDestroy(*o);
    flushDestroyed();
    systems_.clear();
    systemOrder_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::current() {
    if (!g_current) {
        std::fputs("engine: no World exists; create an engine::World before using game objects\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool World::exists() { return g_current != nullptr; }

void World::addSystem(std::type_index type, std::unique_ptr<System> system) {
    System* raw = system.get();
    systems_.emplace(type, std::move(system));
    systemOrder_.push_back(raw);
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

std::vector<System*> World::systemsSnapshot() const {
    // A system may be created while the systems of a phase run (a first sound played from a click).
    return systemOrder_;
}

int World::activeSceneHandle() const { return scenes_->activeScene().handle; }

GameObject* World::createGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    go->sceneHandle_ = activeSceneHandle();
    objects_.push_back(std::move(owned));
    if (parent) {
        go->transform().parent_ = parent;
        parent->children_.push_back(&go->transform());
    }
    if (!building()) go->refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    return go;
}

GameObject* World::instantiate(const Template& tmpl, Transform* parent) {
    return instantiate(tmpl, tmpl.position(), tmpl.rotation(), parent);
}

GameObject* World::instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    beginBuild();
    GameObject* root = tmpl.build(*this, parent);
    endBuild();
    if (!root) return nullptr;
    root->transform().setLocalPosition(parent ? parent->inverseTransformPoint(position) : position);
    root->transform().setLocalRotation(parent ? parent->rotation().inverse() * rotation : rotation);
    if (!building()) root->refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    return root;
}

GameObject* instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    return World::current().instantiate(tmpl, position, rotation, parent);
}

void World::componentAttached(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.push_back(b);
    if (!building() && c.gameObject().activeInHierarchy()) activate(c);
}

void World::activate(Component& c) {
    if (!c.alive()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (!c.alive() || !c.gameObject().activeInHierarchy()) return;
    }
    if (c.enabled() && !c.enabledInHierarchy_) {
        c.enabledInHierarchy_ = true;
        c.onEnable();
        if (auto* b = dynamic_cast<Behaviour*>(&c)) queueStart(*b);
    }
}

void World::disable(Component& c) {
    if (c.enabledInHierarchy_) {
        c.enabledInHierarchy_ = false;
        c.onDisable();
    }
}

void World::deactivate(Component& c) {
    disable(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) b->stopAllCoroutines();
}

void World::queueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    pendingStart_.emplace_back(&b);
}

void World::runStarts() {
    // Starts may activate more objects; their starts run in the same pass.
    for (int guard = 0; !pendingStart_.empty() && guard < 64; ++guard) {
        std::vector<Ref<Behaviour>> due;
        due.swap(pendingStart_);
        for (Ref<Behaviour>& r : due) {
            Behaviour* b = r.get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->start();
        }
    }
}

void World::destroy(GameObject* object, float delaySeconds) {
    if (!object || !object->alive()) return;
    if (delaySeconds > 0) {
        delayed_.push_back({Time::preciseTime() + delaySeconds, object});
        return;
    }
    requestDestroy(*object);
}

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
            g->lifetime()->alive = false;
            for (auto& c : g->components_) {
                if (c.get() == g->transform_) continue;
                if (c->alive()) {
                    c->lifetime()->alive = false;
                    c->onDestroyRequested();
                }
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->stopAllCoroutines();
            }
        }
        for (Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
    }
}

void World::destroy(Component* component) {
    if (!component || !component->alive()) return;
    if (dynamic_cast<Transform*>(component)) {
        destroy(&component->gameObject());
        return;
    }
    component->lifetime()->alive = false;
    component->onDestroyRequested();
    if (auto* b = dynamic_cast<Behaviour*>(component)) b->stopAllCoroutines();
    pendingComponentDestroy_.push_back(component);
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform& root = object->transform().root();
    root.gameObject().sceneHandle_ = SceneManager::kDontDestroyOnLoad;
}

void World::processDelayedDestroys() {
    if (delayed_.empty()) return;
    double now = Time::preciseTime();
    std::vector<Delayed> keep;
    for (Delayed& d : delayed_) {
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
    object.removed_ = true;
    for (Transform* t : std::vector<Transform*>(object.transform().children())) removeNow(t->gameObject());
    for (auto& c : object.components_) {
        if (c->enabledInHierarchy_) {
            c->enabledInHierarchy_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
    }
    object.activeInHierarchy_ = false;
}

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
            std::erase(behaviours_, c);
            std::erase_if(g.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            ++g.componentsVersion_;
        }

        if (pendingDestroy_.empty()) continue;
        pendingDestroy_.clear();
        // Every dead object goes, wherever it hangs now: objects created under (or moved below) a
        // dying one since the request die with it, and a dying child moved under a live object
        // leaves that object's children.
        std::vector<GameObject*> dying;
        for (auto& o : objects_)
            if (!o->alive() && !o->removed_) dying.push_back(o.get());
        for (GameObject* g : dying) markDead(*g);
        dying.clear();
        for (auto& o : objects_)
            if (!o->alive() && !o->removed_) dying.push_back(o.get());
        for (GameObject* g : dying) removeNow(*g);
        for (GameObject* g : dying) g->transform().detachFromParent();
        std::erase_if(behaviours_, [](Behaviour* b) { return !b->gameObject().alive(); });
        // Objects a hook destroyed during this pass are freed in the next one, after their hooks.
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
    }
}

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
    Time::beginFrame(realDeltaSeconds);
    for (System* s : systemsSnapshot()) s->onInput();

    runStarts();
    fixedAccumulator_ += Time::deltaTime();
    while (Time::timeScale() > 0 && fixedAccumulator_ >= Time::fixedDeltaTime()) {
        float step = Time::fixedDeltaTime();
        Time::beginFixedStep();
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (!b->skipFixedUpdate_ && b->started_ && b->isActiveAndEnabled()) b->fixedUpdate();
        }
        for (System* s : systemsSnapshot()) s->onFixedStep(step);
        scheduler_.runFixedUpdate();
        Time::endFixedStep();
        fixedAccumulator_ -= step;
    }

    runStarts();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->skipUpdate_ && b->started_ && b->isActiveAndEnabled()) b->update();
    }

    scheduler_.runFrame();

    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->skipLateUpdate_ && b->started_ && b->isActiveAndEnabled()) b->lateUpdate();
    }
    for (System* s : systemsSnapshot()) s->onLateUpdate();
    for (System* s : systemsSnapshot()) s->onRender();
    scheduler_.runEndOfFrame();

    processDelayedDestroys();
    flushDestroyed();
    scenes_->processPendingLoad();
}

float World::stepFraction() const {
    const double step = Time::fixedDeltaTime();
    if (!(step > 0)) return 1;
    return static_cast<float>(std::clamp(fixedAccumulator_ / step, 0.0, 1.0));
}

GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

void World::sendApplicationFocus(bool focus) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->onApplicationFocus(focus);
}

void World::sendApplicationPause(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->onApplicationPause(paused);
}

void World::sendApplicationQuit() {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->alive()) behaviours_[i]->onApplicationQuit();
}

// ---- Behaviour ----

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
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
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
    Scheduler& scheduler = gameObject().world().scheduler();
    auto s = scheduler.create(std::move(routine), this);
    if (s->finished) return Coroutine(s);
    routines_.push_back(s);
    scheduler.run(s);
    return Coroutine(s);
}

void Behaviour::stopCoroutine(const Coroutine& routine) {
    if (auto s = routine.state()) s->scheduler->stop(*s);
}

void Behaviour::stopAllCoroutines() {
    std::vector<std::shared_ptr<RoutineState>> all;
    all.swap(routines_);
    for (auto& s : all) s->scheduler->stop(*s);
}

} // namespace engine
