// The small view helpers: a background stretched to the camera's view, the full-screen fade and
// a panel that plays its entry at every opening.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/screens/BackgroundAutoScale.h"
#include "game/screens/FadeScript.h"
#include "game/screens/PanelSelectAnim.h"

using namespace engine;

namespace {

// Statics are reset before and after each test, so a camera or singleton from one test cannot
// reach the next. The tests advance time by frames of 1/60 s, which turns the frame counts below
// into durations: 30 frames are half a second and 60 are one second.
struct ViewHelpersTest : ::testing::Test {
    void SetUp() override { Statics::resetAll(); }
    void TearDown() override { Statics::resetAll(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.0f / 60);
    }
    /// A camera of orthographic size 5 on a `w` × `h` screen and a background sprite of 10 × 10 units.
    BackgroundAutoScale* background(int w, int h, bool noneX, bool noneY) {
        GameObject* cam = world->createGameObject("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->addComponent<Camera>();
        camera->orthographicSize = 5;
        camera->setPixelSize(w, h);
        GameObject* bg = world->createGameObject("Background");
        // The object is inactive while it is put together, so the sprite, the starting scale and
        // the two axis switches are in place before the scaling component begins its work.
        bg->setActive(false);
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "square";
        sprite->boundsMin = {-5, -5};
        sprite->boundsMax = {5, 5};
        bg->addComponent<SpriteRenderer>()->setSprite(std::shared_ptr<const Sprite>(sprite));
        // The starting scale of 3 matches none of the expected results (1 or 2), so an axis that
        // is left alone by mistake shows up.
        bg->transform().setLocalScale({3, 3, 1});
        auto* b = bg->addComponent<BackgroundAutoScale>();
        b->noneX = noneX;
        b->noneY = noneY;
        bg->setActive(true);
        return b;
    }
    std::unique_ptr<World> world = std::make_unique<World>();
};

// An orthographic size of 5 gives a view 10 units high, and 1000 × 500 pixels make it 10 * 2 = 20
// wide. The 10-unit sprite therefore needs 20 / 10 = 2 on x and 10 / 10 = 1 on y. An axis that may
// not stretch ends at 1, not at its starting 3.
TEST_F(ViewHelpersTest, TheBackgroundCoversExactlyTheViewOnEachAxisItIsAllowedToStretch) {
    struct Case {
        bool noneX, noneY;
        Vector3 scale;
    } cases[] = {{false, false, {2, 1, 1}}, {true, false, {1, 1, 1}}, {false, true, {2, 1, 1}}, {true, true, {1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "noneX " << c.noneX << " noneY " << c.noneY);
        // A new world for each case keeps the camera and background of the previous case out of
        // the measurement.
        world = std::make_unique<World>();
        BackgroundAutoScale* b = background(1000, 500, c.noneX, c.noneY);
        // One frame is about 0.017 s and lies inside the 0.05 s wait. The five that follow bring
        // the total to 0.1 s, well past it.
        frames(1);
        EXPECT_EQ(b->transform().localScale(), Vector3(3, 3, 1)) << "it waits its 0.05 s first";
        frames(5);
        EXPECT_NEAR(b->transform().localScale().x, c.scale.x, 1e-5f);
        EXPECT_NEAR(b->transform().localScale().y, c.scale.y, 1e-5f);
        EXPECT_NEAR(b->transform().localScale().z, c.scale.z, 1e-5f);
    }
}

TEST_F(ViewHelpersTest, TheFadeShowsThenHidesAndFreezesItsAnimatorAtTheEnd) {
    GameObject* canvas = UiBuilder::canvas(*world, "Canvas");
    Image* cover = UiBuilder::image(*canvas, "Fade", {"stretch", {0, 0}, {0, 0}}, Color(0, 0, 0, 1));
    GameObject& go = cover->gameObject();
    auto* fade = go.addComponent<FadeScript>();
    // The cover starts hidden, so the first expectation proves that `showFade` activates the
    // object itself.
    go.setActive(false);

    fade->showFade();
    EXPECT_TRUE(go.activeSelf());
    frames(30);
    ASSERT_TRUE(fade->anim);
    EXPECT_EQ(fade->anim->currentState(), "show");
    // The test adds no canvas group, so finding one here shows that the fade brought its own. Its
    // alpha is then what carries the fade from 1 down to 0.
    ASSERT_NE(go.getComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(go.getComponent<CanvasGroup>()->alpha, 1) << "faded in";

    fade->hideFade();
    frames(30);
    EXPECT_EQ(fade->anim->currentState(), "hide");
    EXPECT_FLOAT_EQ(go.getComponent<CanvasGroup>()->alpha, 0);
    EXPECT_FALSE(fade->anim->enabled()) << "the end of the fade-out calls DisableAnim";
}

TEST_F(ViewHelpersTest, APanelPlaysItsEntryAtEveryOpening) {
    GameObject* canvas = UiBuilder::canvas(*world, "Canvas");
    Image* card = UiBuilder::card(*canvas, "Panel", {"center", {300, 200}, {0, 0}});
    GameObject& go = card->gameObject();
    // Hidden before the component is added, so the first opening in the loop is a real change from
    // inactive to active.
    go.setActive(false);
    auto* panel = go.addComponent<PanelSelectAnim>();
    // The second pass starts after the first has come to rest in "showend". An entry that played
    // once and then stayed at rest would fail the "show" check there.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        go.setActive(true);
        frames(1);
        ASSERT_TRUE(panel->anim);
        EXPECT_EQ(panel->anim->currentState(), "show");
        frames(60);
        EXPECT_EQ(panel->anim->currentState(), "showend");
        go.setActive(false);
    }
}

} // namespace
