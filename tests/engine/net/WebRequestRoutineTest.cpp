/*
 * Checks that coroutines awaiting web requests resume on the main thread, inside a World's frame.
 * Workers finish requests in the background, and waitWorkers() waits for that without delivering
 * anything; the next frame, or pollCompleted() when there is no World, hands the results over. The
 * routines write into variables owned by the test, which are compared before and after delivery.
 * The last two tests destroy the waiting routine before its result arrives.
 */
#include "NetFixture.h"
#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Fetched {
    std::vector<std::string> texts;
    // The frame number at each resume, in the same order as texts.
    std::vector<long> framesSeen;
    std::thread::id thread;
    bool finished = false;
};

class Fetcher : public Behaviour {
public:
    // Both await forms: the handle returned by get(), and an existing request.
    Routine fetchTwo(std::string first, std::shared_ptr<WebRequest> second, Fetched& out) {
        auto a = co_await WebRequest::get(std::move(first));
        out.texts.push_back(a->text());
        out.framesSeen.push_back(Time::frameCount());
        // The routine holds its own shared_ptr in second, which keeps b valid while it is
        // suspended.
        WebRequest& b = co_await *second;
        out.texts.push_back(std::string(webResultName(b.result())) + ":" + b.text());
        out.framesSeen.push_back(Time::frameCount());
        out.thread = std::this_thread::get_id();
        out.finished = true;
    }

    // The request is taken by value so that the suspended routine keeps it alive; resumed is a
    // reference and must outlive the routine.
    Routine fetchOne(std::shared_ptr<WebRequest> request, int& resumed) {
        co_await *request;
        ++resumed;
    }
};

using WebRequestRoutineTest = NetFixture;

} // namespace

TEST_F(WebRequestRoutineTest, RoutineResumesWithTheResultInsideWorldFrames) {
    World world;
    auto* fetcher = world.createGameObject("fetcher")->addComponent<Fetcher>();
    auto second = WebRequest::get(server.url("/status/404"));
    EXPECT_NE(world.findSystem<NetSystem>(), nullptr);  // the first request in a World adds it
    Fetched out;
    fetcher->startCoroutine(fetcher->fetchTwo(server.url("/text"), second, out));
    EXPECT_TRUE(out.texts.empty());

    waitWorkers();
    EXPECT_TRUE(out.texts.empty());  // finished on the workers, not yet delivered
    world.frame(1.0f / 60);
    // Both were delivered in that frame's drain, whichever order they finished in.
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.texts, (std::vector<std::string>{"hello from the test server", "protocol error:status body 404"}));
    // Going on from the first await to the second costs no extra frame.
    EXPECT_EQ(out.framesSeen[0], out.framesSeen[1]);
    EXPECT_EQ(out.thread, mainThread);
}

TEST_F(WebRequestRoutineTest, RoutineWaitsAcrossFramesUntilDelivery) {
    World world;
    auto* fetcher = world.createGameObject("fetcher")->addComponent<Fetcher>();
    auto request = WebRequest::get(server.url("/slow"));
    int resumed = 0;
    fetcher->startCoroutine(fetcher->fetchOne(request, resumed));
    // The server is still holding the answer, so these frames must pass without blocking on it.
    for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
    EXPECT_EQ(resumed, 0);

    server.releaseSlow();
    // Without this wait the frame could run before the answer has arrived.
    waitWorkers();
    world.frame(1.0f / 60);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(request->text(), "late");
}

TEST_F(WebRequestRoutineTest, RoutineOfADestroyedObjectIsNotResumed) {
    World world;
    GameObject* object = world.createGameObject("fetcher");
    auto* fetcher = object->addComponent<Fetcher>();
    auto request = WebRequest::get(server.url("/text"));
    std::weak_ptr<WebRequest> weak = request;
    int resumed = 0;
    // Moving gives away the test's only strong reference, so weak can show when the last owner is
    // gone.
    fetcher->startCoroutine(fetcher->fetchOne(std::move(request), resumed));

    world.destroy(object);
    world.frame(1.0f / 60);  // the object is removed at the end of this frame
    waitWorkers();
    world.frame(1.0f / 60);  // delivery finds the routine gone
    EXPECT_EQ(resumed, 0);
    EXPECT_TRUE(weak.expired());  // neither the routine nor the pool keeps the request
}

TEST_F(WebRequestRoutineTest, RoutineOfADestroyedWorldIsNotResumed) {
    int resumed = 0;
    // Kept outside the block so that the request can be examined after the World is gone.
    std::shared_ptr<WebRequest> request;
    {
        World world;
        auto* fetcher = world.createGameObject("fetcher")->addComponent<Fetcher>();
        request = WebRequest::get(server.url("/text"));
        fetcher->startCoroutine(fetcher->fetchOne(request, resumed));
    }
    waitWorkers();
    // No World is left to drain the pool, so the test does it by hand. The request still counts as
    // delivered, though nobody waits for it.
    EXPECT_EQ(WebRequest::pollCompleted(), 1u);
    EXPECT_EQ(resumed, 0);
    // Destroying the World drops the routine but does not cancel the request.
    EXPECT_TRUE(request->ok());
}
