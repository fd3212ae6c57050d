#include "engine/core/SceneManager.h"

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/routine/Scheduler.h"

namespace engine {

void AsyncOperation::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.scheduler->waitUntil(s, [op = op_->shared_from_this()] { return op->done_; });
}

SceneManager::SceneManager(World& world) : world_(world) {}

void SceneManager::registerScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::hasScene(const std::string& name) const { return builders_.contains(name); }

void SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Debug::logError("loadScene: no scene named \"" + name + "\"");
        return;
    }
    pending_ = name;
    pendingOp_.reset();
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!hasScene(name)) {
        Debug::logError("loadSceneAsync: no scene named \"" + name + "\"");
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    pending_ = name;
    pendingOp_ = op;
    pendingAsyncStarted_ = false;
    return op;
}

void SceneManager::processPendingLoad() {
    if (pending_.empty()) return;
    if (pendingOp_) {
        // The "loading" part takes one frame; activation then waits for permission.
        if (!pendingAsyncStarted_) {
            pendingAsyncStarted_ = true;
            return;
        }
        pendingOp_->progress_ = 0.9f;
        if (!pendingOp_->allowSceneActivation) return;
    }
    std::string name = std::move(pending_);
    pending_.clear();
    auto op = std::move(pendingOp_);
    loadSceneNow(name);
    if (op) {
        op->progress_ = 1;
        op->done_ = true;
    }
}

void SceneManager::loadSceneNow(const std::string& name) {
    World::Scope scope(world_);
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Debug::logError("loadScene: no scene named \"" + name + "\"");
        return;
    }
    // A copy: a system may be created while the others are told.
    const std::vector<System*> systems = world_.systemOrder_;
    for (System* system : systems) system->onSceneUnload();
    // Objects made while the old scene tears down (an effect spawned in onDestroy) still get its
    // handle, so they go in the next pass instead of outliving every later load.
    for (int pass = 0; pass < 8; ++pass)
        if (!world_.destroySceneObjects(active_.handle)) break;
    active_ = Scene{name, nextHandle_++};
    Builder builder = it->second;
    builder(world_);
}

} // namespace engine
