// A thrown body seen through the attempt's own camera, frame by frame: physics steps at 50 Hz
// under 60 Hz frames, and the drawn motion must still be even and never step back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/ragdoll/PlayerMovement.h"

namespace {

struct Flight {
    std::vector<float> worldX;   // the pelvis as drawn, world units
    std::vector<float> screenX;  // the same through the main camera, pixels
};

// The first `frames` frames after the launch, on the stairs with a full charge.
Flight fly(int frames) {
    Flight f;
    AttemptSession session(AttemptSession::Options{0, 7});
    EXPECT_TRUE(session.ok());
    EXPECT_TRUE(session.startDrawing());
    Autoplay play(AutoplaySettings{0, 0, 1.0f, 1});
    for (int i = 0; i < 3000 && static_cast<int>(f.worldX.size()) < frames; ++i) {
        session.frame();
        if (!play.afterFrame(session.world())) break;
        PlayerMovement* body = play.flying();
        engine::Camera* camera = engine::Camera::main();
        if (!body || !body->rg2d || !camera) continue;
        const engine::Vector3 drawn = body->rg2d->transform().drawnPosition();
        f.worldX.push_back(drawn.x);
        f.screenX.push_back(camera->worldToScreen(drawn).x);
    }
    return f;
}

TEST(FlightMotionTest, ThrownBodyMovesEvenlyOnScreenAcrossStepAndFrameBeats) {
    engine::Debug::setEchoInfo(false);
    // Half a second of free flight off the top of the stairs; the launch frames are left out
    // (the push lands over the first two).
    const Flight f = fly(30);
    ASSERT_EQ(f.worldX.size(), 30u);
    float worstBack = 0;
    for (size_t i = 3; i < f.worldX.size(); ++i) {
        const float before = f.worldX[i - 1] - f.worldX[i - 2], now = f.worldX[i] - f.worldX[i - 1];
        // Drawn as of the last step, every sixth frame repeats a pose: a zero step, then a full one.
        EXPECT_GT(now, 0.7f * before) << "frame " << i << ": " << now << " units after " << before;
        EXPECT_LT(now, 1.4f * before) << "frame " << i << ": " << now << " units after " << before;
        worstBack = std::max(worstBack, f.screenX[i - 1] - f.screenX[i]);
    }
    // ... and the camera glides on meanwhile, so the body jumps back on screen (6-8 px).
    EXPECT_LT(worstBack, 0.5f) << "the body stepped back on screen by " << worstBack << " px";
}

} // namespace
