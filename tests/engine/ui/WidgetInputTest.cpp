/*
 * Plays pointer, text and key events into widgets made by UiBuilder and checks how they respond
 * over several frames. A test builds its widget on the fixture's canvas, pushes input, runs frames
 * so the input is handled, and then reads the widget, its listeners or the Input axes. Pointer y
 * grows downward, whereas anchored positions and the vertical axis grow upward, so pulling a
 * finger up means a falling pointer y and a rising content y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;

namespace {

// row stays null until list() has run, and rowClicks counts the taps that reached it.
class WidgetInputTest : public uitest::UiFixture {
protected:
    /// A 300 × 400 view at the centre over a 1000-unit content with a button in its first row.
    ScrollRect* list(bool inertia) {
        // The view is centred on (640, 360), so it spans x 490 to 790 and y 160 to 560. The
        // content can travel 1000 - 400 = 600 units, the figure behind the expected values below.
        ScrollRect* s = UiBuilder::scrollView(*canvas, "List", {"center", {300, 400}, {0, 0}}, 1000);
        s->inertia = inertia;
        row = UiBuilder::button(s->content->gameObject(), "Row", "ROW", {"stretch-top", {0, 100}, {0, 0}});
        row->onClick.addListener([this] { ++rowClicks; });
        return s;
    }
    // Spreads the movement over frames so the scroll view sees a moving finger instead of one
    // jump. The cast keeps the fraction: from y 400 to 250 in 5 steps the moves land on 370, 340,
    // 310, 280 and 250, whereas integer division would stay at the start until the last step.
    void drag(Vector2 from, Vector2 to, int steps = 5) {
        down(from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            move(Vector2::lerp(from, to, static_cast<float>(i) / steps));
            frame();
        }
        up(to);
        frame();
    }
    Button* row = nullptr;
    int rowClicks = 0;
};

TEST_F(WidgetInputTest, DraggingScrollsTheContentAndClampsAtItsEnds) {
    ScrollRect* s = list(false);
    float top = s->content->anchoredPosition().y;
    EXPECT_FLOAT_EQ(s->normalizedPosition().y, 1) << "starts at the top";

    drag({640, 400}, {640, 250});  // pull up 150 pixels: the content follows the finger
    EXPECT_NEAR(s->content->anchoredPosition().y - top, 150, 0.01f);
    // Normalized y runs from 1 at the top to 0 at the bottom, so 150 of 600 units leaves 0.75.
    EXPECT_NEAR(s->normalizedPosition().y, 1 - 150.0f / 600.0f, 1e-4f);
    EXPECT_EQ(rowClicks, 0) << "a drag that starts on a row is not a tap on it";

    // After the first drag 450 units remain, but the finger has only 340 pixels before it leaves
    // the view at y 160. Reaching the end therefore also shows that a drag continues outside the
    // view.
    drag({640, 500}, {640, 0}, 10);  // far past the end
    EXPECT_NEAR(s->content->anchoredPosition().y - top, 600, 0.01f) << "stops with the bottom edge in view";
    EXPECT_FLOAT_EQ(s->normalizedPosition().y, 0);

    // One drag of 500 cannot bring the content back over 600 units; the second covers the last 100
    // and pushes on against the top.
    drag({640, 200}, {640, 700}, 10);
    drag({640, 200}, {640, 700}, 10);
    EXPECT_NEAR(s->content->anchoredPosition().y, top, 0.01f) << "and with the top edge in view";

    // A quarter from the bottom is three quarters from the top: 0.75 * 600 = 450.
    s->setNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(s->content->anchoredPosition().y - top, 450, 0.01f);
    // Scrolls back to the top so that the row is in view before it is tapped.
    s->setNormalizedPosition({0, 1});
    click(centerOf(*row));
    EXPECT_EQ(rowClicks, 1) << "a tap still reaches the row";
}

TEST_F(WidgetInputTest, AFlingGlidesOnAndSlowsDown) {
    ScrollRect* s = list(true);
    float top = s->content->anchoredPosition().y;
    // Four steps of 25 pixels in successive frames leave the content with upward speed at the
    // release.
    drag({640, 450}, {640, 350}, 4);
    float released = s->content->anchoredPosition().y;
    EXPECT_GT(s->velocity().y, 0);
    frame();
    frame();
    float later = s->content->anchoredPosition().y;
    EXPECT_GT(later, released) << "keeps moving after the release";
    // This is ten seconds of frames. The exact comparison with 0 requires the speed to end at
    // zero, not just to become very small.
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_EQ(s->velocity().y, 0) << "and comes to rest";
    EXPECT_LE(s->content->anchoredPosition().y - top, 600.01f);
}

TEST_F(WidgetInputTest, AnInputFieldTakesTypedTextUpToItsLimit) {
    InputField* field = UiBuilder::inputField(*canvas, "Name", "Your name", {"center", {300, 50}, {0, 0}});
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });

    // The later check for the exact text also shows that this input is dropped and not kept until
    // the field gets focus.
    input().pushText("ignored");
    frame();
    EXPECT_EQ(field->text(), "") << "typing goes nowhere before the field is tapped";

    click(centerOf(*field));
    EXPECT_TRUE(field->isFocused());
    // The last two bytes form one UTF-8 character, so this is three characters in four bytes. A
    // limit of 4 bytes would already be used up.
    input().pushText("Zo\xC3\xAB");
    frame();
    input().pushText("abc");  // one more fits: the limit counts characters, not bytes
    frame();
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \xAB escape.
    EXPECT_EQ(field->text(), "Zo\xC3\xAB" "a");
    // The press removes "a" and the repeat removes the two-byte character; deleting by bytes would
    // leave half of it behind.
    input().pushKey(Key::Backspace, true);
    frame();
    input().pushKeyRepeat(Key::Backspace);  // still held
    frame();
    input().pushKey(Key::Backspace, false);
    frame();
    EXPECT_EQ(field->text(), "Zo") << "Backspace and its repeat remove whole characters";
    EXPECT_EQ(field->textComponent->text(), field->text());
    EXPECT_FALSE(field->placeholder->enabled());

    input().pushKey(Key::Return, true);
    frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Zo"});
    EXPECT_EQ(changes.back(), "Zo");

    field->contentType = InputField::ContentType::Integer;
    // Zero means no limit: the five characters of "-1234" would not fit in the earlier 4. The
    // letter is dropped, and a minus is kept only at the front.
    field->characterLimit = 0;
    field->setText("-12a3-4");
    EXPECT_EQ(field->text(), "-1234");
    click(centerOf(*field));
    click({50, 50});  // a tap elsewhere ends the edit too
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(WidgetInputTest, TheJoystickFeedsTheAxesAndRecentresOnRelease) {
    VirtualJoystick* stick = UiBuilder::joystick(*canvas, "Stick", {"center", {200, 200}, {0, 0}});
    // The stick is 200 wide, so its rim is 100 pixels from the centre and a touch 50 to the right
    // gives 0.5.
    down({640 + 50, 360});
    frame();
    EXPECT_NEAR(Input::getAxisRaw("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Input::getAxisRaw("Vertical"), 0, 1e-4f);
    move({640, 360 - 300});  // far above: clamped to the rim, up is positive
    frame();
    EXPECT_NEAR(Input::getAxisRaw("Vertical"), 1, 1e-4f);
    EXPECT_NEAR(Input::getAxisRaw("Horizontal"), 0, 1e-4f);
    EXPECT_NEAR(stick->knob->anchoredPosition().y, 100, 1e-3f) << "the knob sits on the rim";
    up({640, 60});
    frame();
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 0);
    EXPECT_EQ(stick->knob->anchoredPosition().y, 0);

    down({640 - 100, 360});
    frame();
    EXPECT_NEAR(Input::getAxisRaw("Horizontal"), -1, 1e-4f);
    // No frame runs before the axis is read, so deactivating the object must clear the axis by
    // itself.
    stick->gameObject().setActive(false);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0) << "hiding the stick lets go of it";
}

TEST_F(WidgetInputTest, AToggleFlipsOnTapAndShowsItsCheck) {
    Toggle* t = UiBuilder::toggle(*canvas, "Sound", "Sound", {"center", {200, 40}, {0, 0}}, false);
    std::vector<bool> seen;
    t->onValueChanged.addListener([&](bool on) { seen.push_back(on); });
    EXPECT_FALSE(t->graphic->gameObject().activeSelf());
    click(centerOf(*t));
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->graphic->gameObject().activeSelf());
    click(centerOf(*t));
    // One call per flip, carrying the new state; building the toggle as off sends none.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

} // namespace
