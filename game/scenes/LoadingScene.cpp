/*
 * Builds the loading screen in one pass: time settings, start-up objects, camera, canvas with
 * title and bar, and last the Loading controller. The controller is given the bar image and the
 * caption, which start at empty and 0%. A separate hold object keeps a shared flag on
 * AppOpenAdManager set for as long as it exists.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/levels/Loading.h"
#include "game/scenes/StartObjects.h"

using engine::Color;
using engine::Text;
using engine::UiBuilder;
namespace theme = engine::theme;

namespace {

// Keeps app-open ads off the loading screen for as long as it is up: its bar stays readable, and
// a start-up ad that loads meanwhile comes once the next scene shows.
class AppOpenAdHold : public engine::Behaviour {
public:
    // The flag is a plain bool, not a count: with two holds alive, the first one destroyed would
    // already release it.
    void awake() override { AppOpenAdManager::heldByLoading = true; }
    void onDestroy() override { AppOpenAdManager::heldByLoading = false; }
};

} // namespace

void buildLoadingScene(engine::World& world) {
    // A scene left at another pace (the menu's slow motion, a paused attempt) must not slow the bar.
    engine::Time::setTimeScale(1);
    // At time scale 1 this gives 50 fixed steps per second.
    engine::Time::setFixedDeltaTime(0.02f);
    spawnStartObjects(world);

    engine::GameObject* cam = world.createGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<engine::Camera>()->backgroundColor = theme::backdrop;

    engine::GameObject* canvas = UiBuilder::canvas(world, "LoadingCanvas");
    engine::Image* back = UiBuilder::image(*canvas, "Backdrop", {"stretch", {0, 0}}, theme::backdrop);
    back->topColor = theme::backdropTop;

    Text* title = UiBuilder::label(*canvas, "Title", "RAGFALL", {"center", {900, 150}, {0, 110}}, 120,
                                   theme::textPrimary, Text::HAlign::Center, true);
    title->outlineColor = Color::rgba8(20, 25, 44);
    title->outlineWidth = 6;
    UiBuilder::label(*canvas, "Tagline", "EVERY BONE COUNTS", {"center", {900, 40}, {0, 20}}, 28,
                     Color::rgba8(255, 214, 102), Text::HAlign::Center, true);

    // The track is created before the bar and shares its centre. At 648 by 44 against 632 by 28 it
    // leaves a rim of 8 units on each side of the bar.
    engine::Image* track = UiBuilder::image(*canvas, "BarTrack", {"center", {648, 44}, {0, -120}}, theme::inset, 22);
    track->borderWidth = 2;
    track->borderColor = theme::cardBorder;
    engine::Image* bar = UiBuilder::image(*canvas, "Bar", {"center", {632, 28}, {0, -120}}, theme::green.face, 14);
    bar->topColor = theme::green.top;
    // The fill grows along the width, so progress changes the fill amount and not the size of the
    // rectangle.
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->setFillAmount(0);
    Text* caption = UiBuilder::label(*canvas, "Progress", "LOADING 0%", {"center", {640, 30}, {0, -170}}, 20,
                                     theme::textSecondary, Text::HAlign::Center, true);
    UiBuilder::label(*canvas, "Tip", "Hold to charge the throw, let go to launch. Hard hits and broken bones score most.",
                     {"bottom", {1100, 30}, {0, 60}}, 18, theme::textMuted, Text::HAlign::Center);

    world.createGameObject("AppOpenAdHold")->addComponent<AppOpenAdHold>();

    engine::GameObject* go = world.createGameObject("Loading");
    // Inactive while its two references are assigned, so that Loading does not begin its work
    // without a bar and a caption.
    go->setActive(false);
    auto* loading = go->addComponent<Loading>();
    loading->process = bar;
    loading->txtProgress = caption;
    go->setActive(true);
}
