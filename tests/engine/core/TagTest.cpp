// Tags are interned: equal names give equal tags however they were made (a template, a string, a
// constant made before any world), the text stays readable for content and logs, and finding by
// tag sees the same tags.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

const Tag kEarly{"EarlyConstant"};  // built during static initialisation

TEST(TagTest, EqualNamesAreOneTagAndTheTextStaysReadable) {
    EXPECT_EQ(Tag().name(), "Untagged");
    EXPECT_EQ(Tag().id(), 0u);
    EXPECT_EQ(Tag("Untagged"), Tag());
    EXPECT_EQ(Tag(std::string("EarlyConstant")), kEarly);
    EXPECT_NE(Tag("earlyconstant"), kEarly);  // case matters, as in content
    EXPECT_NE(Tag("Early"), kEarly);
    // Many more tags later, the first ones still read and compare the same.
    std::vector<Tag> many;
    for (int i = 0; i < 2000; ++i) many.emplace_back("Generated" + std::to_string(i));
    EXPECT_EQ(kEarly.name(), "EarlyConstant");
    EXPECT_EQ(many[7], Tag("Generated7"));
    EXPECT_EQ(many[7].name(), "Generated7");
}

TEST(TagTest, ObjectsCompareAndAreFoundByTag) {
    World world;
    GameObject* a = world.createGameObject("A");
    GameObject* b = world.createGameObject("B");
    a->tag = std::string("PLATFORM");
    b->tag = "Other";
    const Tag platform{"PLATFORM"};
    EXPECT_TRUE(a->compareTag(platform));
    EXPECT_TRUE(a->compareTag("PLATFORM"));
    EXPECT_FALSE(b->compareTag(platform));
    EXPECT_TRUE(world.createGameObject("C")->compareTag(Tag()));
    EXPECT_EQ(world.findWithTag("PLATFORM"), a);
    EXPECT_EQ(world.findGameObjectsWithTag("Other"), std::vector<GameObject*>{b});
    EXPECT_EQ(world.findWithTag("NoSuchTag"), nullptr);
}

} // namespace
