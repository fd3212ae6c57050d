/*
 * Assembles the attempt's widget tree in code and returns a struct of pointers through which the
 * scene reaches the parts it drives. build makes the canvas root and then runs the section
 * builders in an order that matters: buildSelectors needs the panel from buildLaunchControls,
 * buildLevelPoints needs the ScoreEndGame component from buildSummary, and later siblings are
 * drawn over earlier ones. Each placement gives an anchor, a size and an offset from that anchor,
 * with y growing upward; for "stretch" the size is a difference from the parent's size.
 */
#include "game/scenes/AttemptHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/screens/CoinPill.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/RewardRow.h"
#include "game/screens/WidgetKit.h"
#include "game/scoring/MissionControl.h"
#include "game/scoring/MissionManager.h"
#include "game/scoring/ScoreEndGame.h"

using engine::Color;
using engine::Image;
using engine::Text;
using engine::UiBuilder;
using engine::UiPlace;
namespace theme = engine::theme;

namespace {

constexpr Color kCoinGold = Color::rgba8(255, 196, 46);
constexpr Color kCoinRim = Color::rgba8(204, 128, 12);
constexpr Color kGoldText = Color::rgba8(255, 214, 102);

// Returns the label it was given, so it can wrap a UiBuilder call in place. The negative y offset
// drops the shadow below the text.
Text* shadowed(Text* t) {
    t->shadowColor = Color(0, 0, 0, 0.45f);
    t->shadowOffset = {0, -3};
    return t;
}

// The component must not be null, since it is dereferenced at once.
engine::GameObject& go(engine::Component* c) { return c->gameObject(); }

} // namespace

// The returned struct holds plain pointers to objects that live in the world and deletes none of
// them, so it must not be used after those objects are gone.
AttemptHud AttemptHud::build(engine::World& world) {
    AttemptHud hud;
    hud.root = UiBuilder::canvas(world, "HUD", 10);
    hud.root->setActive(false);
    hud.buildTopBar();
    hud.buildLaunchControls();
    hud.buildSelectors();
    hud.buildSummary();
    // Over the dimmed scene: the best score, read against the card's total, and the mission card
    // in its end-of-attempt state.
    hud.txtBest->transform().setAsLastSibling();
    hud.buildMission();
    return hud;
}

void AttemptHud::buildTopBar() {
    // Coins: the kit's pill, growing to the right with the balance's digits.
    if (CoinPill* pill = WidgetKit::add<CoinPill>(*root, "CoinPill", {"top-left", {0, 0}, {28, -24}})) {
        // If the kit gives no pill, this block is skipped and coinPill, txtCoin and coinShake all
        // stay null, so their users have to check.
        coinPill = pill;
        txtCoin = pill->txtAmount.get();
        coinShake = go(pill).addComponent<engine::Animator>();
        coinShake->addState({"idle", "", "", ""});
        coinShake->addState({"shake", "shake", "", ""});
        coinShake->addTransition("*", "shake", "shake");
        // The animator is left disabled, so the pill stays still until a shake is wanted.
        coinShake->setEnabled(false);
    }

    // Below the ad banner's strip at the top centre.
    txtScore = shadowed(UiBuilder::label(*root, "Score", "0", {"top", {520, 72}, {0, -50}}, 58, theme::textPrimary,
                                         Text::HAlign::Center, true));
    // The score's box reaches from 50 to 122 below the top edge and this one starts at 118, so the
    // two boxes overlap by 4 units.
    txtBest = shadowed(UiBuilder::label(*root, "Best", "BEST: 0", {"top", {420, 32}, {0, -118}}, 22,
                                        Color::rgba8(255, 214, 102), Text::HAlign::Center, true));

    // Pause: a round key under the coins, out of the way of the throw.
    btnPause = UiBuilder::button(*root, "Pause", "II", {"top-left", {64, 64}, {28, -100}}, theme::slate, 28);
    // A radius of 32 is half the button's 64-unit side, which makes it a circle.
    go(btnPause).getComponent<Image>()->cornerRadius = 32;

    // The text starts empty, so no countdown is seen until something writes to it.
    txtCountdown = UiBuilder::label(*root, "Countdown", "", {"center", {300, 170}, {0, 150}}, 150,
                                    theme::textPrimary, Text::HAlign::Center, true);
    txtCountdown->outlineColor = Color::rgba8(20, 25, 44);
    txtCountdown->outlineWidth = 5;
}

// Builds the card's widgets first, then hands those that change to MissionManager through its
// fields. MissionManager sits on the card and MissionControl on the root, so deactivating the card
// does not deactivate the object that MissionControl belongs to.
void AttemptHud::buildMission() {
    Image* card = UiBuilder::card(*root, "Mission", {"top-right", {350, 112}, {-28, -24}});
    missionPanel = &go(card);
    UiBuilder::label(*missionPanel, "Heading", "MISSION", {"top-left", {160, 26}, {18, -10}}, 15, theme::textSecondary,
                     Text::HAlign::Left, true);
    Image* reward = UiBuilder::image(*missionPanel, "Reward", {"top-right", {104, 30}, {-12, -9}}, theme::inset, 15);
    Image* coin = UiBuilder::image(go(reward), "Coin", {"left", {20, 20}, {6, 0}}, kCoinGold, 10);
    coin->borderWidth = 2;
    coin->borderColor = kCoinRim;
    // The label is 104 - 34 = 70 wide and its centre is moved 12 to the right, so it covers 29 to
    // 99 of the pill and clears the coin, which covers 6 to 26.
    Text* rewardText = UiBuilder::label(go(reward), "Amount", "0", {"stretch", {-34, 0}, {12, 0}}, 18,
                                        Color::rgba8(255, 214, 102), Text::HAlign::Center, true);
    Text* info = UiBuilder::label(*missionPanel, "Info", "", {"top-left", {320, 30}, {18, -38}}, 21,
                                  theme::textPrimary, Text::HAlign::Left, true);
    // Mission texts vary in length, so a long one shrinks to fit the 320-unit box.
    info->overflow = Text::Overflow::Shrink;
    // The track ends at 18 + 230 = 248 and the status label begins at 350 - 16 - 80 = 254, which
    // leaves a gap of 6 between them on the 350-unit card.
    Image* track = UiBuilder::image(*missionPanel, "Track", {"bottom-left", {230, 16}, {18, 16}}, theme::inset, 8);
    Image* fill = UiBuilder::image(go(track), "Fill", {"stretch", {0, 0}, {0, 0}}, theme::green.face, 8);
    fill->topColor = theme::green.top;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // The bar starts empty, in line with the "0/0" of the status label.
    fill->setFillAmount(0);
    Text* status = UiBuilder::label(*missionPanel, "Status", "0/0", {"bottom-right", {80, 26}, {-16, 10}}, 18,
                                    theme::textSecondary, Text::HAlign::Right, true);

    auto* anim = missionPanel->addComponent<engine::Animator>();
    anim->setupPanel("slide in from right", "fade out", "", "eventAimHide");
    // This second way in is separate from the slide set up above: it plays "popup show" for the
    // card's end-of-attempt state.
    anim->addState({"showend", "popup show", "", ""});
    anim->addTransition("*", "showend", "showend");

    missionManager = missionPanel->addComponent<MissionManager>();
    missionManager->animator = anim;
    missionManager->txtCoinCompleted = rewardText;
    missionManager->txtInfoMission = info;
    missionManager->txtStatic = status;
    missionManager->fillAmount = fill;
    missionControl = root->addComponent<MissionControl>();
    missionControl->missionMan = missionManager;
}

// Widgets parented to panelUIGPL vanish together when that one object is deactivated. Reset and
// Done are parented to the root, like the play control, so each has to be shown or hidden by
// itself.
void AttemptHud::buildLaunchControls() {
    engine::RectTransform* panelRect = UiBuilder::rect(*root, "PanelUIGPL", {"stretch", {0, 0}, {0, 0}});
    panelUIGPL = &go(panelRect);

    // Pose selector: arrows around the pose's name.
    Image* poseCard = UiBuilder::card(*panelUIGPL, "PoseCard", {"bottom", {460, 96}, {0, 30}});
    UiBuilder::label(go(poseCard), "Caption", "POSE", {"top", {200, 22}, {0, -8}}, 15, theme::textSecondary,
                     Text::HAlign::Center, true);
    // The title is 460 - 180 = 280 wide. The arrows take 10 + 76 = 86 at each end and leave 288
    // between them, so the title clears each arrow by 4.
    poseTitle = UiBuilder::label(go(poseCard), "Title", "", {"stretch", {-180, -30}, {0, -10}}, 26, theme::textPrimary,
                                 Text::HAlign::Center, true);
    poseTitle->overflow = Text::Overflow::Shrink;
    btnPrev = UiBuilder::button(go(poseCard), "Prev", "<", {"left", {76, 76}, {10, 0}}, theme::slate, 34);
    btnNext = UiBuilder::button(go(poseCard), "Next", ">", {"right", {76, 76}, {-10, 0}}, theme::slate, 34);

    btnView = UiBuilder::button(*panelUIGPL, "ViewLevel", "VIEW LEVEL", {"bottom-left", {220, 70}, {32, 42}},
                                theme::purple, 24);
    UiBuilder::label(*panelUIGPL, "Hint", "HOLD TO CHARGE  -  RELEASE TO THROW", {"bottom-right", {440, 26}, {-28, 282}},
                     17, theme::textSecondary, Text::HAlign::Right, true);

    // The play control and its power bar sit outside the panel: they stay while charging.
    btnPlay = UiBuilder::button(*root, "Play", "HOLD", {"bottom-right", {178, 178}, {-40, 34}}, theme::green, 38);
    auto* playFace = go(btnPlay).getComponent<Image>();
    // Half of the 178-unit side, so the play button is a circle.
    playFace->cornerRadius = 89;
    playFace->borderWidth = 5;
    playFace->borderColor = Color(1, 1, 1, 0.85f);
    btnPlay->pressedScale = 0.97f;

    // The bar's right edge is 240 from the screen's right side and the play button's left edge is
    // 40 + 178 = 218 from it, which leaves a gap of 22. Resizing the button means moving the bar
    // too.
    Image* barBack = UiBuilder::image(*root, "PowerBar", {"bottom-right", {44, 230}, {-240, 34}}, theme::inset, 22);
    powerTrack = &go(barBack);
    barBack->borderWidth = 3;
    barBack->borderColor = theme::cardBorder;
    barBack->shadowColor = theme::shadow;
    // The bar and its fill are display only, so they must not catch presses.
    barBack->raycastTarget = false;
    // The fill is 10 smaller than the track on both axes, 34 by 220, so a rim of 5 shows all
    // round. Its radius of 17 is the track's 22 less that rim, which keeps the curves parallel.
    powerBar = UiBuilder::image(go(barBack), "Fill", {"stretch", {-10, -10}, {0, 0}}, theme::yellow.face, 17);
    powerBar->topColor = theme::red.face;
    powerBar->fillMethod = Image::FillMethod::Vertical;
    // The fill grows upward from the bottom, with yellow as its base colour and red as its top
    // colour.
    powerBar->fillOrigin = Image::Bottom;
    powerBar->raycastTarget = false;
    powerBar->setFillAmount(0);

    // Reset shares the bottom-right corner with Play: it spans 40 to 230 from the right and 42 to
    // 112 from the bottom, inside which much of the play button lies. It starts hidden because the
    // two would overlap if both were shown.
    btnReset = UiBuilder::button(*root, "Reset", "RESET", {"bottom-right", {190, 70}, {-40, 42}}, theme::red, 26);
    go(btnReset).setActive(false);
    btnDone = UiBuilder::button(*root, "Done", "BACK", {"bottom", {220, 70}, {0, 42}}, theme::blue, 26);
}

// Must run after buildLaunchControls, because it dereferences panelUIGPL. The buttons stack above
// VIEW LEVEL with gaps of 16: that one ends at 42 + 70 = 112, this pair starts at 128 and 214, and
// the lower of the pair ends at 198.
void AttemptHud::buildSelectors() {
    // Above VIEW LEVEL, in the pre-launch panel: they go away with it while charging.
    btnCharacter = UiBuilder::button(*panelUIGPL, "Character", "CHARACTER", {"bottom-left", {220, 70}, {32, 128}},
                                     theme::yellow, 24);
    btnVehicle = UiBuilder::button(*panelUIGPL, "Vehicle", "VEHICLE", {"bottom-left", {220, 70}, {32, 214}},
                                   theme::blue, 24);
    // The positive offsets push the badge 10 past the button's right edge and 12 above its top, so
    // it sits over the corner. Its radius of 17 is half its size.
    Image* badge = UiBuilder::image(go(btnVehicle), "Status", {"top-right", {34, 34}, {10, 12}}, theme::red.face, 17);
    badge->borderWidth = 3;
    badge->borderColor = Color::white();
    // A press on the badge should count for the button under it.
    badge->raycastTarget = false;
    statusVehicle = &go(badge);
    textStatus = UiBuilder::label(*statusVehicle, "Count", "0", {"stretch", {0, 0}, {0, 0}}, 18, theme::textPrimary,
                                  Text::HAlign::Center, true);
    // The badge stays hidden until there is a count to show.
    statusVehicle->setActive(false);
}

// Builds the dimmed overlay and its card, then the category rows, the ScoreEndGame component, the
// level points and the buttons. The component has to be added before buildLevelPoints is called,
// because that method writes its widgets into summary. The overlay is deactivated at the end, so
// the card starts closed even once the root is active.
void AttemptHud::buildSummary() {
    Image* dim = UiBuilder::image(*root, "Summary", {"stretch", {0, 0}, {0, 0}}, Color(0.03f, 0.04f, 0.09f, 0.6f));
    engine::GameObject& overlay = go(dim);
    // The card starts below the top bar and the mission card (which stays up at the end), so
    // nothing of the HUD covers it; the running total hides while it is open (AttemptReadouts).
    // Left: the attempt's total and its six categories; right: the map's level points.
    Image* card = UiBuilder::card(overlay, "Card", {"center", {980, 540}, {0, -60}});
    engine::GameObject& c = go(card);
    Text* title = UiBuilder::label(c, "Title", "LEVEL 1 COMPLETED!", {"top", {700, 40}, {0, -18}}, 32,
                                   theme::textPrimary, Text::HAlign::Center, true);
    // The title changes with the level, so a longer one shrinks to stay within 700 units.
    title->overflow = Text::Overflow::Shrink;
    summaryTotal = shadowed(UiBuilder::label(c, "Total", "0", {"top-left", {400, 70}, {40, -58}}, 62,
                                             Color::rgba8(255, 214, 102), Text::HAlign::Left, true));
    // The caption and the score below it are right-aligned to 440 + 136 = 576, the same edge at
    // which the rows end (40 + 536).
    UiBuilder::label(c, "BestCaption", "BEST", {"top-left", {136, 24}, {440, -70}}, 16, theme::textSecondary,
                     Text::HAlign::Right, true);
    Text* best = UiBuilder::label(c, "BestScore", "0", {"top-left", {136, 34}, {440, -94}}, 28, kGoldText,
                                  Text::HAlign::Right, true);
    // The order here fixes what each index of summaryRows, summaryTexts and TEXTS means, so code
    // that fills them by index has to change along with it.
    static constexpr std::array<const char*, 6> kRows = {"DAMAGE", "AIR TIME", "FLIPS", "BROKEN BONES",
                                                        "VEHICLE PARTS", "COINS EARNED"};
    // The height is given as 0 because the ContentSizeFitter below sets it from the rows'
    // preferred size.
    engine::GameObject& rows = go(UiBuilder::rect(c, "Rows", {"top-left", {536, 0}, {40, -136}}));
    auto* column = rows.addComponent<engine::VerticalLayoutGroup>();
    column->spacing = 6;
    column->childAlignment = engine::Alignment::UpperCenter;
    rows.addComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    for (size_t i = 0; i < kRows.size(); ++i) {
        RewardRow* row = WidgetKit::add<RewardRow>(rows, std::string("Row") + std::to_string(i), {"top", {0, 0}, {0, 0}});
        // A row that could not be made leaves null at its index in both arrays, and the other rows
        // keep their positions.
        if (!row) continue;
        row->set(kRows[i], "0");
        // Index 5 is COINS EARNED, shown in the same gold as the other coin amounts.
        if (i == 5) row->setValueColor(kGoldText);
        // Every other row a shade lighter, so the eye keeps its line across the card.
        if (auto* band = row->gameObject().getComponent<Image>(); band && i % 2) band->color = Color(1, 1, 1, 0.03f);
        summaryRows[i] = row;
        summaryTexts[i] = row->txtValue.get();
    }

    summary = overlay.addComponent<ScoreEndGame>();
    summary->txtTitle = title;
    summary->bestScoreText = best;
    buildLevelPoints(c);

    // Both menu buttons take the same place and look alike. The second starts hidden, so code that
    // shows it should hide the first.
    btnMenu1 = UiBuilder::button(c, "ToMenu1", "MENU", {"bottom", {220, 76}, {-250, 22}}, theme::blue, 28);
    btnMenu2 = UiBuilder::button(c, "ToMenu2", "MENU", {"bottom", {220, 76}, {-250, 22}}, theme::blue, 28);
    go(btnMenu2).setActive(false);
    // Measured from the card's centre, MENU spans -360 to -140, RETRY -130 to 130 and LIKE 140 to
    // 360, so the gaps are 10. Widening one means moving its neighbours.
    btnRetry = UiBuilder::button(c, "Retry", "RETRY", {"bottom", {260, 76}, {0, 22}}, theme::green, 30);

    summaryPanel = overlay.addComponent<PanelAnimator>();
    // Null texts are pushed as well, so TEXTS always has six entries in the order of kRows.
    for (Text* t : summaryTexts) summary->TEXTS.emplace_back(t);
    overlay.setActive(false);
}

// Needs summary to be set already, since the widgets made here are handed over through its fields.
// Of these, only btnLike is also kept in the struct itself.
void AttemptHud::buildLevelPoints(engine::GameObject& c) {
    Image* box = UiBuilder::image(c, "LevelPoints", {"top-right", {340, 360}, {-36, -70}}, theme::inset, 18);
    engine::GameObject& b = go(box);
    UiBuilder::label(b, "Caption", "LEVEL POINTS", {"top", {300, 26}, {0, -12}}, 17, theme::textSecondary,
                     Text::HAlign::Center, true);
    // The ring: a dark disc under a radial fill that grows toward the map's target.
    Image* ring = UiBuilder::image(b, "Ring", {"top", {168, 168}, {0, -46}}, Color::rgba8(20, 25, 44), 84);
    Image* circle = UiBuilder::image(go(ring), "Fill", {"stretch", {0, 0}, {0, 0}}, theme::green.face, 84);
    circle->fillMethod = Image::FillMethod::Radial360;
    circle->fillOrigin = 2;
    // The ring starts empty, matching the 0 points shown inside it.
    circle->setFillAmount(0);
    circle->raycastTarget = false;
    // Created after the fill so that it covers the fill's middle. What stays visible is a ring
    // (168 - 128) / 2 = 20 units thick. The radii 84 and 64 are half of each size, which makes
    // both discs round.
    Image* hole = UiBuilder::image(go(ring), "Hole", {"center", {128, 128}, {0, 0}}, theme::inset, 64);
    hole->raycastTarget = false;
    Text* points = UiBuilder::label(go(hole), "Points", "0", {"center", {124, 46}, {0, 12}}, 40, theme::textPrimary,
                                    Text::HAlign::Center, true);
    // Large point counts shrink to stay inside the 128-unit hole.
    points->overflow = Text::Overflow::Shrink;
    Text* target = UiBuilder::label(go(hole), "Target", "/0", {"center", {124, 28}, {0, -26}}, 20, theme::textSecondary,
                                    Text::HAlign::Center, true);

    Image* reward = UiBuilder::image(b, "Reward", {"top", {150, 36}, {0, -224}}, Color::rgba8(20, 25, 44), 18);
    Image* coin = UiBuilder::image(go(reward), "Coin", {"left", {24, 24}, {8, 0}}, kCoinGold, 12);
    coin->borderWidth = 2;
    coin->borderColor = kCoinRim;
    Text* rewardCoins = UiBuilder::label(go(reward), "Amount", "0", {"stretch", {-40, 0}, {14, 0}}, 22, kGoldText,
                                         Text::HAlign::Center, true);
    engine::Button* claim = UiBuilder::button(b, "Claim", "CLAIM", {"bottom", {220, 64}, {0, 18}}, theme::yellow, 26);

    // The gain shown over the ring while the reward drains into the balance.
    Text* gain = shadowed(UiBuilder::label(b, "GetCoin", "+0", {"top", {300, 60}, {0, -100}}, 48, kGoldText,
                                           Text::HAlign::Center, true));
    // Hidden at first, because it would cover the ring and its numbers.
    go(gain).setActive(false);

    btnLike = UiBuilder::button(c, "Like", "LIKE", {"bottom", {220, 76}, {250, 22}}, theme::purple, 28);
    // LIKE starts hidden and leaves its place at the right of the button row empty until it is
    // shown.
    go(btnLike).setActive(false);

    summary->imgCircle = circle;
    summary->txtRewardPoint = points;
    summary->txtTotalRewardPoint = target;
    summary->txtRewardCoin = rewardCoins;
    summary->txtAnimCoin = gain;
    // The gain is handed over twice: as a text, to write the amount, and as an object, to show and
    // hide it.
    summary->AnimGetCoin = &go(gain);
    summary->Claim = claim;
    // UiBuilder::button returns only the button, so its caption is found by searching the
    // children.
    summary->txtClaim = go(claim).getComponentInChildren<Text>();
    summary->btnLike = btnLike;
}
