// Dressing the body: the saved character picks a skin by the table, each skin sprite dresses its
// bones (bone and status renderer), unknown characters keep the template's look, and the four
// own-colour characters are not tinted by the body colour.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/ragdoll/FileSetup.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/scenes/PoseCatalog.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using namespace ragdolltest;

namespace {

// Dresses real ragdolls through the saved character name and reads back their sprite names and
// tints. SetUp supplies what the tests rely on: a controller holding the loaded skins and claimed
// as the shared instance, a FileSetup with two body colours, and the HUD. Each body is built after
// the character is saved and gets one frame before it is inspected.
struct SkinTest : RagdollFixture {
    void SetUp() override {
        RagdollFixture::SetUp();
        engine::GameObject* go = world->createGameObject("Controller");
        // Switched off before the component is added, so the controller only serves as a holder
        // for the skins. The shared instance is claimed by hand below.
        go->setActive(false);
        control = go->addComponent<PlayerControlManager>();
        control->skins = PoseCatalog::loadSkins();
        PlayerControlManager::Instance.claim(*control);
        setup = world->createGameObject("Setup")->addComponent<FileSetup>();
        // Two clearly different colours, so a bone tinted from the wrong entry shows up.
        setup->colorNormal = {engine::Color::rgba8(250, 240, 230), engine::Color::rgba8(180, 170, 160)};
        // Comes last because addHud also runs a frame, by which time skins and colours must be in
        // place.
        addHud();
    }
    PlayerMovement* dressedAs(const std::string& character) {
        engine::Prefs::SetString("CurrentChar", character);
        PlayerMovement* pm = ragdoll();
        frames(1);
        return pm;
    }
    PlayerControlManager* control = nullptr;
    FileSetup* setup = nullptr;
};

} // namespace

TEST_F(SkinTest, CharacterKeysMapToSkinNumbers) {
    // Keys match exactly, including case and spaces, and -1 means no skin.
    struct Case {
        const char* key;
        int skin;
    } cases[] = {{"FatMan", 0},    {"SoldierMan", 1}, {"ClowMan", 6},     {"Worker", 7},  {"Mr. Magic", 10},
                 {"Vandrel", 14},  {"Cell", 17},      {"", -1},           {"fatman", -1}, {"Mr.Magic", -1},
                 {"ClownMan", -1}, {"Cell ", -1}};
    for (const Case& c : cases) EXPECT_EQ(PlayerMovement::skinIndexFor(c.key), c.skin) << '"' << c.key << '"';
}

TEST_F(SkinTest, ASkinDressesEveryBoneAndItsStatusByTheGroupTable) {
    PlayerMovement* pm = dressedAs("SoldierMan");
    const Skins& skin = control->skins[1];
    for (size_t k = 0; k < PlayerMovement::kBoneNames.size(); ++k) {
        // The table maps fourteen bones onto nine sprites, so several bones share one.
        const std::string& expected = skin.bodysprites[static_cast<size_t>(PlayerMovement::skinSpriteOfBone(static_cast<int>(k)))];
        EXPECT_EQ(pm->body[2 * k]->spriteName(), expected) << PlayerMovement::kBoneNames[k];
        EXPECT_EQ(pm->body[2 * k + 1]->spriteName(), expected);
    }
    EXPECT_EQ(pm->body[2 * 1]->spriteName(), pm->body[2 * 3]->spriteName()) << "both upper arms share sprite 1";
    EXPECT_EQ(pm->body[2 * 12]->spriteName(), skin.bodysprites[8]) << "feet wear sprite 8";
}

TEST_F(SkinTest, UnknownCharactersAndNoControllerKeepTheTemplateLook) {
    PlayerMovement* plain = dressedAs("Nobody");
    EXPECT_EQ(plain->body[0]->spriteName(), "rag_head");
    // SoldierMan is a valid key, so after this reset only the absent controller can explain an
    // undressed head.
    PlayerControlManager::Instance.reset();
    PlayerMovement* intro = dressedAs("SoldierMan");
    EXPECT_EQ(intro->body[0]->spriteName(), "rag_head");
}

TEST_F(SkinTest, OwnColourSkinsAreNotTintedByTheBodyColour) {
    for (auto [character, own] : {std::pair{"Cell", true}, {"Zorvex", true}, {"SoldierMan", false}}) {
        SCOPED_TRACE(character);
        PlayerMovement* pm = dressedAs(character);
        CollisionControl* head = bone(*pm, "head");
        CollisionControl* farArm = bone(*pm, "arm_B");
        // The head takes colour 0 and arm_B colour 1; own-colour skins stay white on both.
        EXPECT_EQ(head->sprMain->color, own ? engine::Color::white() : setup->colorNormal[0]);
        EXPECT_EQ(farArm->sprMain->color, own ? engine::Color::white() : setup->colorNormal[1]) << "HidenBody";
        EXPECT_EQ(head->colorStatus.a, 0) << "no damage tint yet";
    }
}
