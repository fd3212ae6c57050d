/*
 * Turns JSON templates into live widget trees and checks the result. Template::fromText parses the
 * text, world.instantiate builds the objects, and the tests then look widgets up by path and
 * compare fields, laid-out rectangles and references between widgets. Faulty values are part of
 * the input: they must be logged with their place in the template while the rest of the tree is
 * still built.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Template.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;

namespace {

// References such as "Face" and "Content" name children that come later in the text, so they can
// be resolved only once those children exist. Two values are there to be rejected or cut: the fill
// method "sideways", and a five-digit text under a limit of three characters. The checks below
// depend on the names and numbers here.
constexpr const char* kPanel = R"({
  "version": 1, "name": "Hud",
  "components": [{"type": "Canvas", "sortingOrder": 5}],
  "children": [
    {"name": "Power", "position": [0, 40],
     "components": [{"type": "RectTransform", "anchor": "bottom", "size": [400, 30]},
                    {"type": "Image", "color": "#ff8800", "cornerRadius": 8, "fillMethod": "horizontal",
                     "fillOrigin": "left", "fillAmount": 0.4}]},
    {"name": "Play",
     "components": [{"type": "RectTransform", "anchor": "bottom-right", "size": [180, 70], "pivot": [1, 0]},
                    {"type": "Image", "color": [0.2, 0.8, 0.4]},
                    {"type": "Button", "targetGraphic": "Face", "pressedScale": 0.9}],
     "children": [{"name": "Face", "components": [{"type": "Image"}, {"type": "RectTransform", "anchor": "stretch"}]},
                  {"name": "Label", "components": [{"type": "Text", "text": "PLAY", "fontSize": 30, "bold": true,
                                                    "align": "center", "valign": "bottom"},
                                                   {"type": "RectTransform", "anchor": "stretch"}]}]},
    {"name": "List", "components": [{"type": "ScrollRect", "content": "Content", "inertia": false},
                                    {"type": "Image", "fillMethod": "sideways"}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchor": "stretch-top", "size": [0, 900]}]}]},
    {"name": "Name", "components": [{"type": "InputField", "textComponent": "Value", "characterLimit": 3,
                                     "contentType": "integer", "text": "12345"}],
     "children": [{"name": "Value", "components": [{"type": "Text"}]}]},
    {"name": "Sound", "components": [{"type": "Toggle", "isOn": true, "graphic": "Check"}],
     "children": [{"name": "Check", "components": [{"type": "Image"}]}]},
    {"name": "Stick", "components": [{"type": "VirtualJoystick", "knob": "Knob", "handleRange": 0.8}],
     "children": [{"name": "Knob", "components": [{"type": "RectTransform"}]}]}
  ]
})";

// The templates bring their own Canvas, so these tests use the fixture's world but leave its
// canvas member alone.
class UiTemplateTest : public uitest::UiFixture {};

TEST_F(UiTemplateTest, BuildsWidgetsWithTheirFieldsAndReferences) {
    // Capturing starts before parsing, so a message is caught whether it comes from fromText or
    // from instantiate.
    LogCapture log;
    std::string error;
    // The second argument is the source name that prefixes logged messages; the checks on the log
    // rely on it.
    auto t = Template::fromText(kPanel, "hud.json", &error);
    // This has to be an ASSERT: the template is dereferenced on the next line, and the parser's
    // own message explains a failure.
    ASSERT_TRUE(t) << error;
    GameObject* hud = world.instantiate(*t);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getComponent<Canvas>()->sortingOrder, 5);

    Transform& root = hud->transform();
    auto* power = root.find("Power")->gameObject().getComponent<Image>();
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(power->fillAmount(), 0.4f);
    // The hex pairs ff, 88 and 00 are 255, 136 and 0.
    EXPECT_EQ(power->color, Color::rgba8(255, 136, 0));
    RectF bar = power->rectTransform()->worldRect();
    // The 400-wide bar is centred on a 1280-wide canvas: (1280 - 400) / 2 = 440. In the next check
    // the template's y counts up from the bottom, while worldRect's y grows downward and marks the
    // top edge, giving 650.
    EXPECT_FLOAT_EQ(bar.x, 440);
    EXPECT_FLOAT_EQ(bar.y, 720 - 40 - 30) << "bottom anchor, 40 up";

    auto* play = root.find("Play")->gameObject().getComponent<Button>();
    ASSERT_NE(play, nullptr);
    // The template gives just a name, looked up from the button's own object; the reference holds
    // the Image found there, not the object itself.
    EXPECT_EQ(play->targetGraphic.get(), root.find("Play/Face")->gameObject().getComponent<Image>());
    EXPECT_FLOAT_EQ(play->pressedScale, 0.9f);
    RectF button = play->gameObject().getComponent<RectTransform>()->worldRect();
    // With the pivot at x = 1 and no position given, the right edge lies exactly on the
    // bottom-right anchor.
    EXPECT_FLOAT_EQ(button.x + button.w, 1280);
    auto* label = root.find("Play/Label")->gameObject().getComponent<Text>();
    EXPECT_EQ(label->text(), "PLAY");
    EXPECT_EQ(label->hAlign, Text::HAlign::Center);
    EXPECT_EQ(label->vAlign, Text::VAlign::Bottom);
    EXPECT_TRUE(label->bold());

    auto* list = root.find("List")->gameObject().getComponent<ScrollRect>();
    EXPECT_EQ(list->content.get(), root.find("List/Content")->gameObject().getComponent<RectTransform>());
    EXPECT_FALSE(list->inertia);
    // The message leads from file to object to component field, then lists the accepted words. The
    // checks on List above show that the bad field did not stop its neighbours from being filled
    // in.
    EXPECT_TRUE(log.contains("hud.json: List: Image.fillMethod: expected one of \"none\", \"horizontal\", \"vertical\", \"radial360\", got \"sideways\"")) << "a bad choice is reported";

    auto* field = root.find("Name")->gameObject().getComponent<InputField>();
    // All five characters are valid for an integer field, so it is the limit of 3 that cuts
    // "12345" to "123". The linked Text must show the shortened value, not the raw one.
    EXPECT_EQ(field->text(), "123") << "filtered by the limit";
    EXPECT_EQ(field->textComponent->text(), "123");
    auto* sound = root.find("Sound")->gameObject().getComponent<Toggle>();
    EXPECT_TRUE(sound->isOn());
    EXPECT_NE(sound->graphic.get(), nullptr);
    auto* stick = root.find("Stick")->gameObject().getComponent<VirtualJoystick>();
    EXPECT_NE(stick->knob.get(), nullptr);
    EXPECT_FLOAT_EQ(stick->handleRange, 0.8f);
}

// Covers two ways a reference can fail: no object at the path, and an object that lacks the needed
// component. "/Plain" is a sibling of S, so the leading slash makes the search start at the
// template's root instead of at S.
TEST_F(UiTemplateTest, AMissingReferenceIsReportedAndLeftEmpty) {
    LogCapture log;
    auto t = Template::fromText(R"({"name": "P", "components": [{"type": "Canvas"}],
      "children": [{"name": "B", "components": [{"type": "Button", "targetGraphic": "Nowhere"}]},
                   {"name": "Plain"},
                   {"name": "S", "components": [{"type": "ScrollRect", "content": "/Plain"}]}]})",
                                "p.json");
    // Bad references do not make parsing fail; the template is still valid and can be
    // instantiated.
    ASSERT_TRUE(t);
    GameObject* p = world.instantiate(*t);
    EXPECT_TRUE(log.contains("no object at \"Nowhere\""));
    EXPECT_TRUE(log.contains("p.json: S: ScrollRect.content: \"/Plain\" has no RectTransform"));
    // The reference stays null instead of pointing at an object of the wrong kind, so code that
    // uses content has to allow for null.
    EXPECT_EQ(p->transform().find("S")->gameObject().getComponent<ScrollRect>()->content.get(), nullptr);
}

} // namespace
