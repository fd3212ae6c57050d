/*
 * Turns JSON text into templates, instantiates them in a world and checks the resulting tree, its
 * components and the messages for bad input. Marker is a test component whose factory is
 * registered once for the suite; it asks the TemplateContext to resolve its link later, and its
 * awake notes whether the link was there in time. Structural mistakes make fromText fail, while
 * bad component fields and dangling links surface in the log during instantiate and leave the rest
 * of the tree standing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

using namespace engine;

namespace {

struct Marker : Behaviour {
    int value = 0;
    Ref<GameObject> link;
    bool awokeWithLink = false;
    void awake() override { awokeWithLink = static_cast<bool>(link); }
};

struct TemplateTest : ::testing::Test {
    // The registry is reached through a static instance, so one registration serves the tests of
    // this suite; it must come before a template that names "Marker" is parsed.
    static void SetUpTestSuite() {
        ComponentRegistry::instance().add("Marker", [](GameObject& go, const nlohmann::json& f, TemplateContext& ctx) {
            auto* m = go.addComponent<Marker>();
            m->value = f.value("value", 0);
            // The link may name an object further down the tree, as the ragdoll root does with its
            // own grandchild, so the factory hands over a path and a callback instead of searching
            // at once.
            if (f.contains("link"))
                ctx.resolveLater(go, f["link"].get<std::string>(), [m](GameObject& target) { m->link = &target; });
        });
    }
    World world;
};

// Link paths start at the object that owns the component: "Hips/Head" goes down from the root, and
// "/" on the head leads back to the root.
constexpr const char* kRagdoll = R"({
  "version": 1, "name": "Ragdoll", "tag": "Player", "layer": "Player", "position": [1, 2],
  "components": [{"type": "Marker", "value": 7, "link": "Hips/Head"}],
  "children": [
    {"name": "Hips", "position": [0, 1], "rotation": 90, "children": [
      {"name": "Head", "position": [0, 1], "active": false, "components": [{"type": "Marker", "value": 3, "link": "/"}]}
    ]}
  ]
})";

TEST_F(TemplateTest, BuildsTheTreeWithComponentsAndResolvedLinks) {
    std::string error;
    auto t = Template::fromText(kRagdoll, "ragdoll.json", &error);
    ASSERT_TRUE(t) << error;
    // The position passed here replaces the template's own [1, 2], which is why the root is
    // expected at x = 5.
    GameObject* root = world.instantiate(*t, Vector3{5, 5, 0});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Ragdoll");
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->layer(), 8);
    EXPECT_NEAR(root->transform().position().x, 5, 1e-5);

    Transform* head = root->transform().find("Hips/Head");
    ASSERT_NE(head, nullptr);
    // Hips stands at (5, 6). Its 90 degree turn takes the head's local (0, 1) to (-1, 0), which
    // gives (4, 6) in the world.
    EXPECT_NEAR(head->position().x, 4, 1e-4) << "Hips is turned 90 degrees";
    EXPECT_NEAR(head->position().y, 6, 1e-4);
    EXPECT_FALSE(head->gameObject().activeInHierarchy());

    auto* m = root->getComponent<Marker>();
    EXPECT_EQ(m->value, 7);
    EXPECT_EQ(m->link.get(), &head->gameObject());
    EXPECT_TRUE(m->awokeWithLink) << "links are resolved before awake";

    auto* headMarker = head->gameObject().getComponent<Marker>();
    EXPECT_EQ(headMarker->link.get(), root);
    EXPECT_FALSE(headMarker->awokeWithLink) << "an inactive copy awakes only when activated";
    head->gameObject().setActive(true);
    EXPECT_TRUE(headMarker->awokeWithLink);
}

TEST_F(TemplateTest, BrokenFilesFailWithTheFileAndTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"name": "x", "components": [{"type": "NoSuchThing"}]})", "unknown component type \"NoSuchThing\""},
        {R"({"name": "x", "components": [{"type": "Marker"}], )", "parse error"},
        {R"({"name": "x", "children": {}})", "\"children\" must be an array"},
        {R"({"name": "x", "layer": "Nope"})", "unknown layer"},
        {R"([1, 2])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Template::fromText(c.text, "levels/broken.json", &error));
        EXPECT_NE(error.find("levels/broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Template::fromFile("/nonexistent/t.json", &error));
    EXPECT_NE(error.find("/nonexistent/t.json"), std::string::npos);
}

TEST_F(TemplateTest, AComponentWithBadFieldsIsLoggedAndSkipped) {
    // at() throws when the key is missing, and it runs before addComponent, so a failed factory
    // leaves no half-built Marker behind.
    ComponentRegistry::instance().add("Strict", [](GameObject& go, const nlohmann::json& f, TemplateContext&) {
        (void)f.at("required").get<int>();
        go.addComponent<Marker>();
    });
    auto t = Template::fromText(R"({"name": "obj", "components": [{"type": "Strict"}], "children": [{"name": "kid"}]})",
                                "strict.json");
    // The missing field is no load error: fields are read by the factory, which runs at
    // instantiate.
    ASSERT_TRUE(t);
    LogCapture log;
    GameObject* go = world.instantiate(*t);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->getComponent<Marker>(), nullptr);
    EXPECT_EQ(go->transform().childCount(), 1) << "the rest of the tree still loads";
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("strict.json: obj: component Strict"), std::string::npos) << log.errors()[0];
}

TEST_F(TemplateTest, UnresolvedLinkIsLogged) {
    auto t = Template::fromText(R"({"name": "obj", "components": [{"type": "Marker", "link": "Missing"}]})", "l.json");
    ASSERT_TRUE(t);
    LogCapture log;
    GameObject* go = world.instantiate(*t);
    // The component survives with an empty link, so code that uses such a link has to test it
    // first.
    EXPECT_FALSE(go->getComponent<Marker>()->link);
    EXPECT_TRUE(log.contains("l.json: obj: no object at \"Missing\""));
}

} // namespace
