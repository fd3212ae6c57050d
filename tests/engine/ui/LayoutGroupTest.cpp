// Layout groups and content-size fitting: where children land in rows, columns and grids, how
// room is shared, how a fitter sizes text and groups, when the pass runs, and the readers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiFixture.h"
#include "engine/core/Template.h"
#include "engine/log/Debug.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Holds one panel and its children by index. panel() must come first in a test that uses at(),
// expectAt() or layout(), because they read panelRect, and it adds to `kids` without clearing it,
// so it is called once per test.
class LayoutGroupTest : public uitest::UiFixture {
protected:
    /// A 400 × 200 panel at the canvas centre with `n` children of `child` size.
    template <class G>
    G* panel(int n, Vector2 child = {50, 40}) {
        RectTransform* p = UiBuilder::rect(*canvas, "Panel", {"center", {400, 200}, {0, 0}});
        panelRect = p;
        for (int i = 0; i < n; ++i)
            kids.push_back(UiBuilder::rect(p->gameObject(), "Child" + std::to_string(i), {"center", child, {0, 0}}));
        // The group is added last, when the children are already there. It is what the caller gets
        // back; the panel itself stays in panelRect.
        return p->gameObject().addComponent<G>();
    }
    /// A child's rect relative to the panel's top-left corner, y down.
    RectF at(int i) const {
        // Taking off the panel's corner leaves numbers that do not depend on where the canvas puts
        // the panel.
        RectF p = panelRect->worldRect(), c = kids[static_cast<size_t>(i)]->worldRect();
        return {c.x - p.x, c.y - p.y, c.w, c.h};
    }
    void expectAt(int i, RectF want) const {
        RectF got = at(i);
        EXPECT_NEAR(got.x, want.x, 0.01f) << "child " << i;
        EXPECT_NEAR(got.y, want.y, 0.01f) << "child " << i;
        EXPECT_NEAR(got.w, want.w, 0.01f) << "child " << i;
        EXPECT_NEAR(got.h, want.h, 0.01f) << "child " << i;
    }
    // Lays the panel out at once, without a frame. Tests of the arithmetic use this; tests of when
    // the pass runs call frame() instead.
    void layout() { LayoutSystem::rebuild(*panelRect); }

    RectTransform* panelRect = nullptr;
    std::vector<RectTransform*> kids;
};

TEST_F(LayoutGroupTest, ARowPlacesChildrenWithPaddingSpacingAndAlignment) {
    struct Case {
        Alignment align;
        float firstX, y;
    } cases[] = {
        {Alignment::UpperLeft, 10, 5},
        {Alignment::MiddleCenter, 10 + (380 - 170) / 2.0f, 5 + (185 - 40) / 2.0f},
        {Alignment::LowerRight, 10 + 380 - 170, 200 - 10 - 40},
    };
    auto* row = panel<HorizontalLayoutGroup>(3);
    // The order is left, right, top, bottom, so 380 × 185 remain inside the padding. The row is 3
    // × 50 + 2 × 10 = 170 wide, and its first child starts at x 10, 115 or 220 for the three
    // alignments.
    row->setPadding({10, 10, 5, 10});
    row->setSpacing(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        row->setChildAlignment(c.align);
        layout();
        // Neighbours are 60 apart: the child's width of 50 and the spacing of 10.
        for (int i = 0; i < 3; ++i) expectAt(i, {c.firstX + 60.0f * i, c.y, 50, 40});
    }
    // The child's own pivot does not move it.
    kids[1]->setPivot({1, 0});
    layout();
    // The last alignment of the loop, LowerRight, is still set, hence cases[2].
    expectAt(1, {cases[2].firstX + 60, cases[2].y, 50, 40});
}

TEST_F(LayoutGroupTest, AControlledColumnSharesRoomByFlexibilityAndShrinksTowardMinimums) {
    auto* column = panel<VerticalLayoutGroup>(3);
    column->setControlChildWidth(true);
    column->setControlChildHeight(true);
    column->setForceExpandWidth(true);
    column->setSpacing(10);
    // The child's own height would be 40. With its height controlled by the group, the values of
    // its LayoutElement are used instead.
    auto* a = kids[0]->gameObject().addComponent<LayoutElement>();
    a->setPreferredHeight(30);
    auto* b = kids[1]->gameObject().addComponent<LayoutElement>();
    b->setPreferredHeight(50);
    b->setFlexibleHeight(1);
    auto* c = kids[2]->gameObject().addComponent<LayoutElement>();
    c->setPreferredHeight(20);
    c->setFlexibleHeight(3);
    c->setPreferredWidth(120);
    layout();
    // 200 - 20 spacing - 100 preferred leaves 80: one quarter to b, three to c.
    expectAt(0, {0, 0, 400, 30});
    // b gets 50 + 80 / 4 = 70 and c gets 20 + 80 × 3 / 4 = 80. With the spacing of 10, the tops
    // are 0, 30 + 10 = 40 and 40 + 70 + 10 = 120, and the column ends exactly at 200.
    expectAt(1, {0, 40, 400, 70});
    expectAt(2, {0, 120, 400, 80});

    column->setForceExpandWidth(false);
    layout();
    EXPECT_NEAR(at(2).w, 120, 0.01f) << "without expansion a child gets its preferred width";

    // Too little room: each shrinks the same fraction of the way to its minimum.
    a->setMinHeight(10);
    b->setMinHeight(10);
    c->setMinHeight(20);
    panelRect->setSizeDelta({panelRect->sizeDelta().x, 80});  // 60 for the children, between the minimums (40) and preferences (100)
    layout();
    // The room lies (60 - 40) / (100 - 40) = 1/3 of the way from the minimums to the preferences.
    // So a gets about 16.7 and b about 23.3, while c, whose minimum equals its preference, keeps
    // 20; together they fill the 60. Flexibility plays no part, as nothing is left over.
    EXPECT_NEAR(at(0).h, 10 + 20 * (20.0f / 60), 0.01f);
    EXPECT_NEAR(at(1).h, 10 + 40 * (20.0f / 60), 0.01f);
    EXPECT_NEAR(at(2).h, 20, 0.01f);
}

TEST_F(LayoutGroupTest, IgnoredOrInactiveChildrenAreLeftAlone) {
    auto* row = panel<HorizontalLayoutGroup>(3);
    kids[0]->gameObject().setActive(false);
    kids[1]->gameObject().addComponent<LayoutElement>()->setIgnoreLayout(true);
    Vector2 before = kids[1]->anchoredPosition();
    layout();
    // The third child takes the first slot: neither of the others leaves a gap.
    expectAt(2, {0, 0, 50, 40});
    EXPECT_EQ(kids[1]->anchoredPosition(), before);
    // The group's own list holds only the children that take part.
    EXPECT_EQ(row->layoutChildren().size(), 1u);
}

TEST_F(LayoutGroupTest, AGridFillsRowsByColumnsThatFitOrByAFixedCount) {
    // `count` has no effect on the flexible case, which works out its columns from the panel's
    // width. For a fixed number of rows the columns are rounded up: 7 / 2 gives 4.
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        int columns;
    } cases[] = {
        {GridLayoutGroup::Constraint::Flexible, 0, 3},          // (400 + 10) / (120 + 10) = 3.15
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, 2},
        {GridLayoutGroup::Constraint::FixedRowCount, 2, 4},     // 7 children in 2 rows
    };
    auto* grid = panel<GridLayoutGroup>(7);
    grid->setCellSize({120, 30});
    grid->setSpacing({10, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        grid->setConstraint(c.constraint);
        grid->setConstraintCount(c.count);
        layout();
        // Cells are 120 + 10 apart across and 30 + 5 down. The integer division is wanted, as it
        // gives the row: with 3 columns, child 5 is in column 2 of row 1, at (260, 35).
        for (int i = 0; i < 7; ++i) expectAt(i, {(i % c.columns) * 130.0f, (i / c.columns) * 35.0f, 120, 30});
    }
    grid->setChildAlignment(Alignment::MiddleCenter);
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(2);
    layout();
    // Seven children in 2 columns make 4 rows, a block of 2 × 120 + 10 = 250 by 4 × 30 + 3 × 5 =
    // 135, so the first cell is at (75, 32.5).
    expectAt(0, {(400 - 250) / 2.0f, (200 - 135) / 2.0f, 120, 30});  // the block is centred
    // The grid reports the same 135 as its preferred height, the size a fitter or an outer group
    // would go by.
    EXPECT_NEAR(LayoutElement::sizeOf(*panelRect, RectTransform::Axis::Vertical).preferred, 4 * 35 - 5, 0.01f);
}

TEST_F(LayoutGroupTest, AFitterSizesALabelToItsWordsAndAPillToItsContent) {
    // With a renderer, text is measured from its glyphs and not estimated, so the expected widths
    // below are read back from the label instead of being written as numbers.
    useRenderer();
    RectTransform* pill = UiBuilder::rect(*canvas, "Pill", {"left", {10, 60}, {20, 0}});
    auto* row = pill->gameObject().addComponent<HorizontalLayoutGroup>();
    row->setPadding({12, 16, 8, 8});
    row->setSpacing(8);
    row->setChildAlignment(Alignment::MiddleLeft);
    // Only the width is fitted; the height of 60 stays as built.
    pill->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    UiBuilder::rect(pill->gameObject(), "Icon", {"center", {44, 44}, {0, 0}});
    Text* label = UiBuilder::label(pill->gameObject(), "Amount", "7", {"center", {10, 40}, {0, 0}}, 28,
                                   Color::white(), Text::HAlign::Left, true);
    // Two fitters are nested here: the pill's width depends on the label's, so the label must be
    // settled first, and both within the single frame below.
    label->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);

    frame();  // the pass runs in the frame, no rebuild needed
    float narrow = pill->size().x;
    float digit = label->gameObject().getComponent<RectTransform>()->size().x;
    EXPECT_GT(digit, 8);
    // Left padding, icon, spacing, label and right padding, in that order.
    EXPECT_NEAR(narrow, 12 + 44 + 8 + digit + 16, 0.01f);
    RectF left = pill->worldRect();

    label->setText("1234567");
    frame();
    // Six digits were added. Asking for more than five widths leaves room for digits of different
    // widths.
    EXPECT_GT(pill->size().x, narrow + 5 * digit) << "the pill grows with the number";
    EXPECT_NEAR(pill->worldRect().x, left.x, 0.01f) << "from its left edge: the pivot stays";
    RectF icon = canvas->transform().find("Pill/Icon")->gameObject().getComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(icon.x - left.x, 12, 0.01f);
    EXPECT_NEAR(icon.y + icon.h / 2, left.y + left.h / 2, 0.01f) << "middle aligned";
}

TEST_F(LayoutGroupTest, ATextIsAsWideAsItsLongestLineAndOneLineTallerForEachLineBreak) {
    Text* label = UiBuilder::label(*canvas, "Lines", "", {"center", {10, 10}, {0, 0}}, 20, Color::white(),
                                   Text::HAlign::Left, true);
    label->setLineSpacing(1.5f);
    const float advance = 0.62f * 20, line = 1.17f * 20;  // the headless estimate per character and line
    // Empty text still has the height of one line, and a break at the very end adds a line,
    // although nothing follows it. The last text is 5 bytes long in UTF-8 but 3 characters, so
    // counting bytes would make it too wide.
    struct Case {
        const char* text;
        int widest, breaks;
    } cases[] = {{"", 0, 0}, {"abc", 3, 0}, {"ab\nabcd", 4, 1}, {"abcd\nab\n", 4, 2}, {"\n\nx", 1, 2}, {"\u00e9t\u00e9", 3, 0}};
    for (const Case& c : cases) {
        label->setText(c.text);
        const Vector2 size = LayoutElement::textSize(*label);
        EXPECT_NEAR(size.x, advance * static_cast<float>(c.widest), 1e-3f) << '"' << c.text << '"';
        // Line spacing applies to each break and not to the first line: one break gives 23.4 + 1.5
        // × 23.4 = 58.5.
        EXPECT_NEAR(size.y, line + line * 1.5f * static_cast<float>(c.breaks), 1e-3f) << '"' << c.text << '"';
    }
    // From here on the renderer measures, and the estimate above no longer applies.
    Renderer& renderer = useRenderer();
    label->setText("ab\nabcdef\nabc");
    const Vector2 measured = renderer.measureText("abcdef", TextStyle{20, true, Color::white()});
    // Equality is exact here, because both sides should come from the same measurement of the same
    // line.
    EXPECT_EQ(LayoutElement::textSize(*label).x, measured.x) << "measured: the widest line";
}

TEST_F(LayoutGroupTest, TheFramePassFollowsEveryKindOfChangeItDependsOn) {
    auto* row = panel<HorizontalLayoutGroup>(3);
    // With the width controlled by the group, the preferred widths set further down take effect.
    row->setControlChildWidth(true);
    frame();
    expectAt(2, {100, 0, 50, 40});
    // The changes build on one another, so their order matters. The last child starts at 100;
    // spacing 5 gives 110, a first child of 80 gives 140 and one of 60 gives 120, hiding the
    // second leaves 60 + 5 = 65, and a left padding of 10 makes it 75.
    struct Change {
        const char* what;
        std::function<void()> apply;
        float thirdX;
    } changes[] = {
        {"group setting", [&] { row->setSpacing(5); }, 110},
        {"element setting", [&] { kids[0]->gameObject().addComponent<LayoutElement>()->setPreferredWidth(80); }, 140},
        {"element edited", [&] { kids[0]->gameObject().getComponent<LayoutElement>()->setPreferredWidth(60); }, 120},
        {"a child hidden", [&] { kids[1]->gameObject().setActive(false); }, 65},
        {"padding", [&] { row->setPadding({10, row->padding().right, row->padding().top, row->padding().bottom}); }, 75},
        {"a new child", [&] {
             // `kids` is kept in sibling order, so the last entry remains the child being
             // measured. The new child is 20 wide, which puts that one at 10 + 20 + 5 + 60 + 5 =
             // 100.
             kids.insert(kids.begin(), UiBuilder::rect(panelRect->gameObject(), "First", {"center", {20, 40}, {0, 0}}));
             kids.front()->transform().setAsFirstSibling();
         }, 100},
        {"a child moved elsewhere", [&] {
             // After the insertion, index 1 is the child 60 wide. Without it and its spacing the
             // last one starts at 10 + 20 + 5 = 35.
             kids[1]->transform().setParent(&canvas->transform());
             kids.erase(kids.begin() + 1);
         }, 35},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        frame();
        EXPECT_NEAR(at(static_cast<int>(kids.size()) - 1).x, c.thirdX, 0.01f);
    }
}

TEST_F(LayoutGroupTest, SwitchingAnElementOffOrOnIsFollowedByThePass) {
    panel<HorizontalLayoutGroup>(3);
    auto* element = kids[0]->gameObject().addComponent<LayoutElement>();
    element->setIgnoreLayout(true);
    frame();
    // The first child is ignored, so the second takes its slot at 0.
    expectAt(1, {0, 0, 50, 40});
    element->setEnabled(false);  // no value set: only its switch
    frame();
    // A disabled element counts as if it were not there: the first child is laid out again and
    // pushes the second to 50.
    expectAt(1, {50, 0, 50, 40});
    element->setEnabled(true);
    frame();
    expectAt(1, {0, 0, 50, 40});
}

TEST_F(LayoutGroupTest, ALabelChangedWhileItsLayoutWasHiddenIsMeasuredWhenItIsShown) {
    RectTransform* pill = UiBuilder::rect(*canvas, "Pill", {"left", {10, 60}, {20, 0}});
    pill->gameObject().addComponent<HorizontalLayoutGroup>();
    pill->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    Text* label = UiBuilder::label(pill->gameObject(), "Amount", "7", {"center", {10, 40}, {0, 0}}, 28,
                                   Color::white(), Text::HAlign::Left, true);
    label->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    frame();
    const float narrow = pill->size().x;
    // Hidden before its text changes, and for a whole frame, so the pass has already seen the pill
    // go when the new text arrives.
    pill->gameObject().setActive(false);
    frame();
    label->setText("1234567");
    frame();  // a pass runs for the text, but the hidden pill is not laid out
    EXPECT_EQ(pill->size().x, narrow);
    // The text change itself has been dealt with by an earlier pass. Showing the pill must
    // therefore be enough to have it laid out, or it would keep the width of "7".
    pill->gameObject().setActive(true);
    frame();
    EXPECT_GT(pill->size().x, narrow + 50) << "shown again, it is laid out around the new text";
}

TEST_F(LayoutGroupTest, ObjectsOutsideTheUiSwitchingOnAndOffLeaveItsStampAndAChildShownIsLaidOut) {
    auto* row = panel<HorizontalLayoutGroup>(3);
    row->setControlChildWidth(true);
    // Switched off before the first frame, so the pass first meets this child while it is
    // inactive.
    kids[1]->gameObject().setActive(false);
    GameObject* effect = world.createGameObject("PooledEffect");
    frame();
    expectAt(2, {50, 0, 50, 40});

    // A pooled effect replayed in flight: the world's stamp moves, the one the layout reads stays.
    const std::uint64_t stamp = world.structureStamp(), watched = world.watchedStructureStamp();
    effect->setActive(false);
    // Off and on again within one frame leaves the effect as it was, yet the world's stamp still
    // counts it.
    effect->setActive(true);
    EXPECT_NE(world.structureStamp(), stamp);
    EXPECT_EQ(world.watchedStructureStamp(), watched);

    // A child that was hidden when the subtree was gathered is watched too.
    kids[1]->gameObject().setActive(true);
    EXPECT_NE(world.watchedStructureStamp(), watched);
    frame();
    // With the second child back in the row, the third moves from 50 to 100.
    expectAt(2, {100, 0, 50, 40});
}

TEST_F(LayoutGroupTest, OnlyLabelsALayoutMeasuresTellThePassTheirTextChanged) {
    auto* row = panel<HorizontalLayoutGroup>(0);
    // The row leaves its children's widths alone, so the label's width comes from its own fitter.
    row->setControlChildWidth(false);
    Text* inRow = UiBuilder::label(panelRect->gameObject(), "InRow", "7", {"center", {10, 40}, {0, 0}}, 28);
    inRow->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    // Sits directly on the canvas with neither a layout group nor a fitter, so its width is no
    // input to any layout.
    Text* score = UiBuilder::label(*canvas, "Score", "0", {"top", {200, 80}, {0, -20}}, 48);
    // This frame must come before the counter is read: the pass has to run once to find out which
    // labels it measures.
    frame();
    const float narrow = inRow->gameObject().getComponent<RectTransform>()->size().x;

    const std::uint64_t before = layoutInputs::changes;
    score->setText("470");
    EXPECT_EQ(layoutInputs::changes, before) << "no layout measures the score";
    inRow->setText("1234567");
    EXPECT_NE(layoutInputs::changes, before);
    frame();
    EXPECT_GT(inRow->gameObject().getComponent<RectTransform>()->size().x, narrow + 10) << "laid out again";
}

// The pass skips frames in which nothing it reads was set; these are the writers that do not go
// through a layout setter.
TEST_F(LayoutGroupTest, AChildMovedByCodeOrByATweenIsPutBackInTheNextFrame) {
    auto* row = panel<HorizontalLayoutGroup>(3);
    row->setSpacing(10);
    frame();
    // The place given by the first pass, to which every move below must be undone.
    const RectF slot = at(1);
    struct Move {
        const char* what;
        std::function<void()> apply;
        // Frames to run before the child has moved: the tween needs some to carry it away, while
        // the two direct moves show at once.
        int frames;
    } moves[] = {
        {"by code", [&] { kids[1]->setAnchoredPosition({300, -150}); }, 0},
        {"by its transform", [&] { kids[1]->transform().setLocalPosition({-90, 70, 0}); }, 0},
        {"by a tween", [&] { Tween::moveLocal(kids[1]->transform(), {250, 80, 0}, 0.1f); }, 6},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.apply();
        for (int i = 0; i < m.frames; ++i) frame();
        // Shows that the child really left its slot; otherwise the check after the next frame
        // would hold even if the pass did nothing.
        EXPECT_GT(std::abs(at(1).x - slot.x), 20) << "moved since the last pass";
        frame();
        expectAt(1, slot);
    }
}

TEST_F(LayoutGroupTest, AStretchedPanelFollowsItsCanvasWhenTheOutputOrReferenceChanges) {
    // The bar's width comes from the canvas, so in the steps below no layout setter is called and
    // no child is touched. The pass has to notice the canvas itself.
    RectTransform* bar = UiBuilder::rect(*canvas, "Bar", {"stretch-top", {0, 60}, {0, 0}});
    auto* row = bar->gameObject().addComponent<HorizontalLayoutGroup>();
    row->setControlChildWidth(true);
    row->setForceExpandWidth(true);
    RectTransform* cell = UiBuilder::rect(bar->gameObject(), "Cell", {"center", {10, 40}, {0, 0}});
    frame();
    // The only child of a row that expands its children takes the whole width.
    EXPECT_NEAR(cell->size().x, 1280, 0.01f);
    auto& ui = world.system<UiSystem>();
    ui.setOutputSize({1920, 720});
    frame();
    EXPECT_NEAR(cell->size().x, 1920, 0.01f) << "a wider output";
    canvas->getComponent<Canvas>()->setReferenceResolution({1920, 1080});
    frame();
    EXPECT_NEAR(cell->size().x, 2880, 0.1f) << "a larger reference: 1920 pixels hold 2880 units at 2/3 scale";
}

TEST_F(LayoutGroupTest, TemplatesReadEveryLayoutFieldAndRefuseBadOnesByName) {
    // Grid and Row hold values that must be read; Bad holds one mistake or more in each of its
    // components. Padding is given once as a list of four and once as an object naming only some
    // sides.
    constexpr const char* kList = R"({
      "version": 1, "name": "Shop", "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Grid", "components": [
           {"type": "RectTransform", "size": [300, 300]},
           {"type": "GridLayoutGroup", "cellSize": [90, 60], "spacing": [6, 4], "padding": [1, 2, 3, 4],
            "constraint": "fixedColumnCount", "constraintCount": 3, "childAlignment": "upperCenter"},
           {"type": "ContentSizeFitter", "verticalFit": "preferredSize"}]},
        {"name": "Row", "components": [
           {"type": "HorizontalLayoutGroup", "spacing": 12, "padding": {"left": 5, "top": 6},
            "controlChildWidth": true, "forceExpandHeight": true, "childAlignment": "lowerRight"},
           {"type": "LayoutElement", "preferredWidth": 80, "flexibleHeight": 2, "ignoreLayout": true}]},
        {"name": "Bad", "components": [
           {"type": "VerticalLayoutGroup", "spacng": 3, "spacing": "wide", "childAlignment": "middle",
            "padding": [1, 2]},
           {"type": "GridLayoutGroup", "constraintCount": 0, "cellSize": [-5, 10]},
           {"type": "ContentSizeFitter", "horizontalFit": "grow"}]}
      ]
    })";
    LogCapture log;
    std::string error;
    // Wrong field values do not make the text fail to parse. They are reported in the log, which
    // is why the capture is opened above.
    auto t = Template::fromText(kList, "shop.json", &error);
    ASSERT_TRUE(t) << error;
    GameObject* root = world.instantiate(*t);
    Transform& r = root->transform();
    auto* grid = r.find("Grid")->gameObject().getComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellSize(), Vector2(90, 60));
    EXPECT_EQ(grid->spacing(), Vector2(6, 4));
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount(), 3);
    EXPECT_EQ(grid->childAlignment(), Alignment::UpperCenter);
    EXPECT_FLOAT_EQ(grid->padding().bottom, 4);
    EXPECT_EQ(r.find("Grid")->gameObject().getComponent<ContentSizeFitter>()->verticalFit(),
              ContentSizeFitter::Fit::PreferredSize);
    auto* row = r.find("Row")->gameObject().getComponent<HorizontalLayoutGroup>();
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->spacing(), 12);
    EXPECT_FLOAT_EQ(row->padding().left, 5);
    EXPECT_FLOAT_EQ(row->padding().top, 6);
    // A side that the object does not name stays 0, just as a switch left out, such as
    // controlChildHeight below, stays false.
    EXPECT_FLOAT_EQ(row->padding().right, 0);
    EXPECT_TRUE(row->controlChildWidth());
    EXPECT_FALSE(row->controlChildHeight());
    EXPECT_TRUE(row->forceExpandHeight());
    EXPECT_EQ(row->childAlignment(), Alignment::LowerRight);
    auto* element = r.find("Row")->gameObject().getComponent<LayoutElement>();
    EXPECT_FLOAT_EQ(element->preferredWidth(), 80);
    EXPECT_FLOAT_EQ(element->flexibleHeight(), 2);
    EXPECT_TRUE(element->ignoreLayout());

    // Several of these stop before the end of the message, so the test pins the file, object and
    // field but not the list of accepted values or the limits.
    for (const char* line : {"shop.json: Bad: VerticalLayoutGroup: unknown field \"spacng\"",
                             "shop.json: Bad: VerticalLayoutGroup.spacing: expected a number",
                             "shop.json: Bad: VerticalLayoutGroup.childAlignment: expected one of",
                             "shop.json: Bad: VerticalLayoutGroup.padding: must be",
                             "shop.json: Bad: GridLayoutGroup.constraintCount: 0 is outside 1..10000",
                             "shop.json: Bad: GridLayoutGroup.cellSize: -5 is outside",
                             "shop.json: Bad: ContentSizeFitter.horizontalFit: expected one of"})
        EXPECT_TRUE(log.contains(line)) << line;
    // The component exists despite its refused fields; only their values are dropped.
    auto* bad = r.find("Bad")->gameObject().getComponent<GridLayoutGroup>();
    EXPECT_EQ(bad->constraintCount(), 2) << "a refused value keeps the default";
    // One bad number refuses the pair as a whole: the 10 given for the height is not taken either.
    EXPECT_EQ(bad->cellSize(), Vector2(100, 100));
}

} // namespace
