#pragma once
// Scenes are built by code: a builder registered under the scene's name creates its objects.
// Loads happen at the end of the frame that asked for them; objects marked dontDestroyOnLoad
// survive. An asynchronous load can hold back its activation until the game allows it.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/routine/Routine.h"

namespace engine {

class World;

struct Scene {
    std::string name;
    int handle = 0;
};

/// Progress of an asynchronous load; `co_await` it in a routine to wait until it is done.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

    // g++ 12 copies an lvalue awaiter into the routine's frame, so the operation hands out a
    // small awaiter that points back at it instead of being awaited itself.
    class Awaiter {
    public:
        explicit Awaiter(AsyncOperation* op) : op_(op) {}
        bool await_ready() const noexcept { return op_->done_; }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}

    private:
        AsyncOperation* op_;
    };
    Awaiter operator co_await() { return Awaiter(this); }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    static constexpr int kDontDestroyOnLoad = -1;

    explicit SceneManager(World& world);
    void registerScene(const std::string& name, Builder builder);
    bool hasScene(const std::string& name) const;

    /// Unloads the active scene and builds `name` at the end of this frame.
    void loadScene(const std::string& name);
    /// Reaches progress 0.9 on the next frame, then activates once allowSceneActivation is true.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    /// Builds the scene at once (start-up and tests).
    void loadSceneNow(const std::string& name);

    const Scene& activeScene() const { return active_; }
    /// A load was asked for and waits for the end of a frame.
    bool loadPending() const { return !pending_.empty(); }
    void processPendingLoad();

private:
    World& world_;
    std::unordered_map<std::string, Builder> builders_;
    Scene active_{"", 1};
    int nextHandle_ = 2;
    std::string pending_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    bool pendingAsyncStarted_ = false;
};

} // namespace engine
