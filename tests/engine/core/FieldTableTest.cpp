// Field tables: what a template may say about a component, and what is refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
    int count = 3;
    Ref<Transform> target;
};

struct FieldTableTest : ::testing::Test {
    // Runs once before the suite's tests. The registry is a single shared instance, so the table
    // added here stays in force until the same name is added again.
    static void SetUpTestSuite() {
        FieldTable<Counter> t;
        t.field("count", &Counter::count, {0, 100}).ref("target", &Counter::target);
        ComponentRegistry::instance().add("Counter", t);
    }
    // Returns the Thing object, or null when the template does not load. That failure is non-fatal
    // here, so callers assert on the result before using it. Each call replaces root, while
    // earlier trees stay in the world.
    GameObject* build(const std::string& components, const std::string& extraChildren = "") {
        // Both arguments are pasted in as JSON text: components is a comma-separated list of
        // objects, and extraChildren must begin with its own comma because it follows Thing in the
        // array.
        std::string text = R"({"name": "Root", "children": [{"name": "Thing", "components": [)" + components + "]}" +
                           extraChildren + "]}";
        std::string error;
        auto tmpl = Template::fromText(text, "t.json", &error);
        EXPECT_TRUE(tmpl) << error;
        root = tmpl ? world.instantiate(*tmpl) : nullptr;
        return root ? &root->transform().find("Thing")->gameObject() : nullptr;
    }
    World world;
    GameObject* root = nullptr;
};

TEST_F(FieldTableTest, BadFieldsAreRefusedByNameAndTheDefaultStays) {
    struct Case {
        const char* component;
        const char* logged;
    };
    // Each row pairs component JSON with a fragment of the expected message. The values single out
    // one rule: 2.5 lies within 0..100 and fails only for not being whole, and 1e38 still fits a
    // float, so only the range can refuse it. 1e30 does not fit an int, so count has to be
    // range-checked before it is converted.
    const Case cases[] = {
        {R"({"type": "Rigidbody2D", "mass": "5"})", "t.json: Thing: Rigidbody2D.mass: expected a number, got \"5\""},
        {R"({"type": "Rigidbody2D", "gravityScal": 0.5})", "t.json: Thing: Rigidbody2D: unknown field \"gravityScal\""},
        {R"({"type": "Rigidbody2D", "simulated": 1})", "Rigidbody2D.simulated: expected true or false, got 1"},
        {R"({"type": "BoxCollider2D", "size": [1e20, 1]})", "BoxCollider2D.size: 1e+20 is outside -1000..1000"},
        {R"({"type": "BoxCollider2D", "edgeRadius": 1e38})", "BoxCollider2D.edgeRadius: 1e+38 is outside 0..10"},
        {R"({"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "anchor": [1000, 0]})", "HingeJoint2D.anchor: 1000 is outside -100..100"},
        {R"({"type": "Counter", "count": 1e30})", "Counter.count: 1e+30 is outside 0..100"},
        {R"({"type": "Counter", "count": 2.5})", "Counter.count: expected a whole number, got 2.5"},
        {R"({"type": "Counter", "target": "Nowhere"})", "Counter.target: no object at \"Nowhere\""},
        {R"({"type": "EdgeCollider2D", "points": [[0, 0], [1, 1e30]]})", "EdgeCollider2D.points: point [1,1e+30]"},
        {R"({"type": "SpriteRenderer", "color": [1, 0.5, 1e39]})", "SpriteRenderer.color: expected \"#rrggbb\""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GameObject* thing = build(c.component);
        ASSERT_TRUE(thing) << c.component;
        // This check can fail with no errors logged at all, hence the empty test before
        // errors()[0].
        EXPECT_TRUE(log.contains(c.logged)) << c.component << " logged:\n" << (log.errors().empty() ? "" : log.errors()[0]);
        // One bad field gives one error: no second report for the same value and none for the rest
        // of the component.
        EXPECT_EQ(log.errors().size(), 1u) << c.component;
    }
    // Every refused value left the documented default in place.
    LogCapture log;
    GameObject* thing = build(R"({"type": "Rigidbody2D", "mass": "5", "gravityScale": "2"},
                                 {"type": "BoxCollider2D", "size": [1e20, 1]}, {"type": "Counter", "count": 1e30})");
    ASSERT_TRUE(thing);
    EXPECT_FLOAT_EQ(thing->getComponent<Rigidbody2D>()->gravityScale(), 1);
    EXPECT_EQ(thing->getComponent<BoxCollider2D>()->size(), Vector2(1, 1));
    EXPECT_EQ(thing->getComponent<Counter>()->count, 3);
    for (int i = 0; i < 5; ++i) world.frame(1.0f / 60);  // and the world steps
}

TEST_F(FieldTableTest, GoodFieldsAreSetAndReferencesResolve) {
    LogCapture log;
    // The path ../Other goes from Thing up to Root and down to its second child. Other is listed
    // after Thing, so the reference can only resolve once the siblings exist.
    GameObject* thing = build(R"({"type": "Rigidbody2D", "mass": 5, "gravityScale": 0.5, "bodyType": "kinematic"},
                                 {"type": "Counter", "count": 7, "target": "../Other", "enabled": false})",
                              R"(, {"name": "Other"})");
    ASSERT_TRUE(thing);
    // The streamed message is evaluated only when the check fails, that is when errors is not
    // empty, so the [0] is in range.
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    auto* rb = thing->getComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    auto* counter = thing->getComponent<Counter>();
    EXPECT_EQ(counter->count, 7);
    // The key enabled is not in Counter's table, yet it is accepted and applied.
    EXPECT_FALSE(counter->enabled());
    ASSERT_TRUE(counter->target);
    EXPECT_EQ(counter->target->gameObject().name, "Other");
}

TEST_F(FieldTableTest, WrittenBackFieldsReadBackToTheSameComponent) {
    GameObject* thing = build(R"({"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "anchor": [0.25, -0.5], "breakForce": 900,
                                  "motor": {"motorSpeed": 90, "maxMotorTorque": 40}, "useMotor": true})");
    ASSERT_TRUE(thing);
    const FieldList* table = ComponentRegistry::instance().fields("HingeJoint2D");
    ASSERT_TRUE(table);
    nlohmann::json written = writeFieldTable(*table, thing->getComponent<HingeJoint2D>());
    // 0.25 and -0.5 are exact as floats, so comparing with JSON doubles needs no tolerance; 0.1
    // stored as a float would not equal the double 0.1.
    EXPECT_EQ(written["anchor"], nlohmann::json::array({0.25, -0.5}));
    EXPECT_EQ(written["motor"]["maxMotorTorque"], 40.0);
    written["type"] = "HingeJoint2D";
    LogCapture log;
    GameObject* copy = build(R"({"type": "Rigidbody2D"}, )" + written.dump());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    auto* h = copy->getComponent<HingeJoint2D>();
    EXPECT_EQ(h->anchor(), Vector2(0.25f, -0.5f));
    EXPECT_FLOAT_EQ(h->breakForce(), 900);
    EXPECT_TRUE(h->useMotor());
    EXPECT_FLOAT_EQ(h->motor().motorSpeed, 90);
}

// Covers what is refused while the text is read, so no World is needed. A failed load returns an
// empty result and leaves the reason in error.
TEST(TemplateLoad, RefusesUnreadableOrOversizedFilesByName) {
    struct Case {
        std::string text;
        const char* problem;
    };
    // The brackets never close, so the text is invalid as well; the expected message shows that
    // the depth limit of 64 speaks first.
    std::string deep(100000, '[');
    std::string children = R"({"name": "Rag", "children": [)";
    for (int i = 0; i < 1000; ++i) children += std::string(i ? "," : "") + R"({"name": "c"})";
    children += "]}";
    std::string components = R"({"name": "Box", "components": [)";
    for (int i = 0; i < 100; ++i) components += std::string(i ? "," : "") + R"({"type": "Rigidbody2D"})";
    components += "]}";
    // Problems are matched as fragments. 1e999 is too large for a double and fails in the JSON
    // parser, whereas 1e20 and 1e30 parse and are refused by the limits on position and scale.
    const Case cases[] = {
        {"[1e999]", "x.json: not valid JSON: [json.exception.out_of_range.406]"},
        {R"({"name": "a", "position": [1, 1e999]})", "number overflow"},
        {deep, "x.json: nested deeper than 64 levels"},
        {children, "x.json/Rag: 1000 children; at most 256"},
        {components, "x.json/Box: 100 components; at most 64"},
        {R"({"version": 2, "name": "a"})", "x.json: unsupported version 2"},
        {R"({"name": "a", "positon": [1, 2]})", "x.json/a: unknown key \"positon\""},
        {R"({"name": "a", "position": [1e20, 0]})", "x.json/a: \"position\" must be"},
        {R"({"name": "a", "scale": [1e30, 1]})", "x.json/a: \"scale\" must be"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Template::fromText(c.text, "x.json", &error)) << c.problem;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST_F(FieldTableTest, ATemplateBuiltAgainSetsTheSameFieldsInOrderAndReportsItsProblemsEachTime) {
    // Later builds reuse the fields decoded by the first: every copy must still get the same values
    // in the table's order, its own references, and the same reports.
    struct Ordered : Behaviour {
        // The setters append to calls, so the test sees the order of application and not just the
        // final values.
        std::vector<std::string> calls;
        float first = 0, last = 0;
    };
    FieldTable<Ordered> table;
    table.prop<float>("first", [](const Ordered& o) { return o.first; }, [](Ordered& o, const float& v) {
        o.first = v;
        o.calls.push_back("first");
    });
    table.custom("middle", [](Ordered& o, const nlohmann::json& j, FieldIssues&) { o.calls.push_back("middle " + j.dump()); });
    table.prop<float>("last", [](const Ordered& o) { return o.last; }, [](Ordered& o, const float& v) {
        o.last = v;
        o.calls.push_back("last");
    });
    ComponentRegistry::instance().add("Ordered", table);
    std::string error;
    // The Ordered fields are listed as last, middle, first, the reverse of the table, so applying
    // them in JSON order would fail the test. Two fields are bad: the text given for gravityScale
    // and the key sise.
    auto tmpl = Template::fromText(R"({"name": "Root", "children": [
        {"name": "Thing", "components": [
            {"type": "Counter", "count": 7, "target": "../Mark"},
            {"type": "Ordered", "last": 2, "middle": [1], "first": 1},
            {"type": "Rigidbody2D", "gravityScale": "heavy"},
            {"type": "BoxCollider2D", "size": [2, 3], "sise": 1}]},
        {"name": "Mark"}]})", "again.json", &error);
    ASSERT_TRUE(tmpl) << error;
    std::vector<GameObject*> copies;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("build " + std::to_string(i + 1));
        // A new capture for each build makes the two errors expected below a count per copy, not a
        // running total.
        LogCapture log;
        GameObject* copy = world.instantiate(*tmpl);
        copies.push_back(copy);
        GameObject& thing = copy->transform().find("Thing")->gameObject();
        EXPECT_EQ(thing.getComponent<Counter>()->count, 7);
        // A target remembered from the first build would point into another copy's tree; the path
        // has to be resolved again for each one.
        EXPECT_EQ(thing.getComponent<Counter>()->target.get(), copy->transform().find("Mark")) << "its own object";
        EXPECT_EQ(thing.getComponent<Ordered>()->calls, (std::vector<std::string>{"first", "middle [1]", "last"}));
        EXPECT_FLOAT_EQ(thing.getComponent<Rigidbody2D>()->gravityScale(), 1) << "the refused value keeps the default";
        EXPECT_EQ(thing.getComponent<BoxCollider2D>()->size(), Vector2(2, 3));
        EXPECT_TRUE(log.contains("again.json: Thing: Rigidbody2D.gravityScale: expected a number, got \"heavy\""));
        EXPECT_TRUE(log.contains("again.json: Thing: BoxCollider2D: unknown field \"sise\""));
        EXPECT_EQ(log.errors().size(), 2u) << ::testing::PrintToString(log.errors());
    }

    // A type registered again with another table is read with the new one from then on.
    FieldTable<Counter> strict;
    // 7 was accepted under 0..100 but is outside 0..5, so the template already loaded must stop
    // using its earlier decoded fields, and count stays at the default 3.
    strict.field("count", &Counter::count, {0, 5}).ref("target", &Counter::target);
    ComponentRegistry::instance().add("Counter", strict);
    LogCapture log;
    GameObject* copy = world.instantiate(*tmpl);
    EXPECT_EQ(copy->transform().find("Thing")->gameObject().getComponent<Counter>()->count, 3);
    EXPECT_TRUE(log.contains("Counter.count: 7 is outside 0..5"));
    // Puts back the 0..100 table, since the registry outlives this test and others in the same
    // process use Counter.
    SetUpTestSuite();
}

} // namespace
