// The character shop against a real settings file: buying with coins (exactly enough, too few),
// the video road, entries not for sale, selecting (saved, body rebuilt at once), the catalogue
// and its loader, and the profile avatars.
#include <algorithm>
#include <fstream>
#include <set>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "game/characters/AvatarItems.h"
#include "game/characters/CharacterCatalog.h"
#include "game/characters/CharacterSelectManager.h"
#include "game/characters/ItemCharacter.h"
#include "game/characters/ShopItemView.h"
#include "game/characters/ShopPicture.h"
#include "game/characters/ShopFixture.h"
#include "game/scenes/PoseCatalog.h"

using shoptest::ShopFixture;

namespace {

// Adds an opened character shop to the shared fixture. The base SetUp has to run first, since it
// creates the canvas, the HUD controller and the world used here, and the shop is opened through
// the HUD because tap() refuses a button that is not on screen.
class CharacterShopTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        shop = CharacterSelectManager::create(*canvas);
        ASSERT_NE(shop, nullptr);
        gui->characterSelect = shop;
        gui->OnClick_Character();
        w->run(0.5);
    }
    // A key that is not in the shop records a test failure and yields null, so pass only keys the
    // shipped catalogue contains.
    ItemCharacter* item(const std::string& key) { return entry(shop->itemCharacters, key); }
    std::string headSprite() const {
        return control->playerMovement ? control->playerMovement->body[0]->spriteName() : std::string("(no body)");
    }
    CharacterSelectManager* shop = nullptr;
};

} // namespace

TEST_F(CharacterShopTest, ExactlyEnoughCoinsBuysAndLeavesZeroAndTheUnlockSurvivesARestart) {
    ItemCharacter* fat = item("FatMan");
    // The price is read from the entry, so the test still sits exactly on the boundary if the
    // catalogue's prices change.
    coins(fat->price);
    tap(fat->btnUnlock);
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_FALSE(fat->btnUnlock->gameObject().activeSelf()) << "the cover goes once bought";
    auto again = reopened();
    // The check reads a second store opened on the same file, so a purchase held only in memory
    // would fail here.
    EXPECT_EQ(storedInt(*again, Keys::unlocked("FatMan")), 1);
    EXPECT_EQ(storedInt(*again, Keys::COIN), 0);
    EXPECT_FALSE(hudShaking());
}

TEST_F(CharacterShopTest, TooFewCoinsChangeNothingAndShakeTheBalance) {
    ItemCharacter* soldier = item("SoldierMan");
    // One coin below the price is the nearest balance that must be refused; for a price of 500
    // that is 499.
    coins(soldier->price - 1);
    tap(soldier->btnUnlock);
    EXPECT_EQ(CoinManager::coin, soldier->price - 1);
    EXPECT_TRUE(hudShaking());
    EXPECT_TRUE(soldier->btnUnlock->gameObject().activeSelf());
    auto again = reopened();
    // storedInt returns the key's own fallback if nothing was written, so this accepts both an
    // absent key and a stored 0.
    EXPECT_EQ(storedInt(*again, Keys::unlocked("SoldierMan")), 0);
    EXPECT_EQ(storedInt(*again, Keys::COIN), soldier->price - 1);
    w->run(0.5);
    EXPECT_FALSE(gui->Hud->enabled()) << "the shake stops after 0.45 s";
}

TEST_F(CharacterShopTest, PricesShowWhetherTheBalanceCoversThemWhenTheShopOpens) {
    // A shop made before the balance was known paints its prices when it is opened.
    coins(0);
    // This second shop is built at 0 coins and shown only after the balance reaches 600. Prices
    // painted once at creation would leave the 500-coin entry looking unaffordable.
    CharacterSelectManager* later = CharacterSelectManager::create(*canvas);
    coins(600);
    later->ShowCharacterSelect();
    w->run(0.5);
    auto pillOf = [&](const std::string& key) {
        for (auto& i : later->itemCharacters)
            if (i && i->keyName == key) return i->gameObject().getComponent<ShopItemView>()->pill->color;
        return engine::Color::clear();
    };
    EXPECT_EQ(pillOf("SoldierMan"), engine::theme::green.face) << "500 <= 600";
    EXPECT_EQ(pillOf("RacerMan"), engine::theme::slate.face) << "800 > 600";
}

TEST_F(CharacterShopTest, VideosCountUpAndUnlockOnTheFourth) {
    // Two numbers are stored for a video entry: characterVideoNum holds how many are needed, and
    // currentVideoNum how many have been watched. The label joins them as "watched/needed".
    ItemCharacter* pixel = item("PixelMan");
    ASSERT_TRUE(pixel->isUnlockByVideo);
    EXPECT_EQ(pixel->txtVideoNum->text(), "0/4");
    EXPECT_EQ(storedInt(*reopened(), Keys::characterVideoNum("PixelMan")), 4) << "seeded on first display";
    // The balance is far above zero so that a coin charge slipped into the video road would show
    // up in the final check.
    coins(100000);
    // Every round needs its own tap and its own finished video. The unlock flag is read from the
    // file after each one, so unlocking early, at 3/4 for example, fails as surely as not
    // unlocking at 4/4.
    for (int watched = 1; watched <= 4; ++watched) {
        tap(pixel->btnUnlock);
        watchVideo();
        EXPECT_EQ(pixel->txtVideoNum->text(), std::to_string(watched) + "/4");
        EXPECT_EQ(storedInt(*reopened(), Keys::unlocked("PixelMan")), watched == 4 ? 1 : 0) << watched;
    }
    EXPECT_EQ(CoinManager::coin, 100000) << "videos cost no coins";
    EXPECT_FALSE(pixel->btnUnlock->gameObject().activeSelf());
}

TEST_F(CharacterShopTest, AVideoNotWatchedToTheEndCountsNothing) {
    ItemCharacter* clown = item("ClowMan");
    tap(clown->btnUnlock);
    // The ad is closed without earnReward(). The same 0.2 s as in watchVideo() then passes, so a
    // reward wrongly sent would have had time to arrive.
    net->closeAd();
    w->run(0.2);
    EXPECT_EQ(clown->txtVideoNum->text(), "0/4");
    EXPECT_EQ(storedInt(*reopened(), Keys::currentVideoNum("ClowMan")), 0);
}

TEST_F(CharacterShopTest, AnEntryNotForSaleShowsItsNoticeAndCannotBeBought) {
    ItemCharacter* rick = item("RickMan");
    // A price of -1 marks an entry that coins cannot buy. With 100000 coins in hand the refusal
    // cannot come from a short balance, and a purchase that subtracted -1 would show as 100001.
    ASSERT_EQ(rick->price, -1);
    coins(100000);
    tap(rick->btnUnlock);
    EXPECT_EQ(CoinManager::coin, 100000);
    EXPECT_EQ(rick->txtPrice->text(), "DAY 7 GIFT");
    EXPECT_EQ(rick->txtPrice->color, engine::Color::rgba8(255, 131, 0, 255));
    EXPECT_FALSE(rick->gameObject().getComponent<ShopItemView>()->imgCoin->activeSelf());
    EXPECT_EQ(storedInt(*reopened(), Keys::unlocked("RickMan")), 0);
}

TEST_F(CharacterShopTest, SelectingSavesTheCharacterAndRebuildsTheBodyInItAtOnce) {
    // Ownership is written straight to the settings, so LoadCharacter() has to run afterwards for
    // the entries to pick it up.
    Saved::set(Keys::unlocked("Worker"), 1);
    shop->LoadCharacter();
    // The handle turns false once its object is destroyed, which is how the test later sees that
    // the old body went away.
    const engine::Ref<PlayerMovement> before = control->playerMovement;
    EXPECT_EQ(headSprite(), "rag_head");
    tap(item("Worker")->btnSelect);
    EXPECT_EQ(reopened()->GetString(Keys::CurrentChar.name), "Worker");
    // No frame has run since the tap, so the new body must be built inside the selection itself.
    // The old one is only required to be gone after the next frame.
    EXPECT_EQ(headSprite(), "skin_worker_head") << "dressed in the same frame";
    w->frame();
    EXPECT_FALSE(before) << "the old body is gone";
    w->run(0.6);
    EXPECT_FALSE(shop->panelCharacterSelect->activeSelf()) << "the shop closes after a selection";

    // The default entry is always owned, reads "RurudAzi", and selecting it stores the empty key.
    ItemCharacter* plain = item("");
    EXPECT_TRUE(plain->unlocked);
    EXPECT_EQ(plain->txtName->text(), "RurudAzi");
    // The shop has closed by now and tap() insists on a visible button, so the selection is called
    // directly.
    plain->SelectCharacter();
    // A key that was never written would read back as "unset", which separates a saved default
    // choice from a missing one.
    EXPECT_EQ(reopened()->GetString(Keys::CurrentChar.name, "unset"), "");
    EXPECT_EQ(headSprite(), "rag_head");
}

TEST(CharacterCatalogTest, TheShopSellsEveryCharacterTheBodyCanWearOnce) {
    CharacterCatalog catalog = CharacterCatalog::load();
    std::set<std::string> keys;
    // The set drops repeated names, so its size equals the list's size only if no character is
    // listed twice.
    for (const ITEM_CHARACTER& c : catalog.characters) keys.insert(c.name);
    EXPECT_EQ(keys.size(), catalog.characters.size());
    EXPECT_EQ(catalog.characters.size(), 19u) << "the default character and the eighteen skins";
    EXPECT_EQ(catalog.characters.front().name, "") << "the default character comes first";
    for (const std::string& key : keys)
        EXPECT_TRUE(key.empty() || PlayerMovement::skinIndexFor(key) >= 0) << key;
    EXPECT_FALSE(catalog.avatars.empty());
}

TEST(CharacterCatalogTest, ResolvesKeysAndSkinNumbers) {
    // A key must match a name exactly, including case, or be a whole number that indexes the
    // eighteen skins. So "0" and "17" are the two ends, "18" and "-1" fall just outside, and "1x"
    // fails because of the trailing letter.
    struct Case {
        const char* in;
        std::optional<std::string> out;
    } cases[] = {{"SoldierMan", "SoldierMan"}, {"Mr. Magic", "Mr. Magic"}, {"0", "FatMan"}, {"17", "Cell"},
                 {"18", std::nullopt},       {"-1", std::nullopt},       {"", std::nullopt}, {"soldierman", std::nullopt},
                 {"1x", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(CharacterCatalog::resolve(c.in), c.out) << '"' << c.in << '"';
}

TEST(ShopPictureTest, EachSkinGetsItsOwnPictureAndGreyIsGrey) {
    registerGameComponents(engine::ComponentRegistry::instance());
    std::vector<Skins> skins = PoseCatalog::loadSkins();
    ASSERT_EQ(skins.size(), 18u);
    // Each picture is reduced to the fill colours of its parts in order, and equal lists collapse
    // in the set. Shape and alpha are left out, so two skins must differ in colour to count as
    // different.
    std::set<std::vector<std::uint32_t>> looks;
    for (const Skins& s : skins) {
        std::string name = ShopPicture::character("ragdoll/standing", &s, s.skinName);
        auto sprite = engine::SpriteLibrary::shared().find(name);
        ASSERT_TRUE(sprite) << s.skinName;
        std::vector<std::uint32_t> colours;
        for (const auto& part : sprite->parts)
            colours.push_back(static_cast<std::uint32_t>(part.fill.r * 255) << 16 | static_cast<std::uint32_t>(part.fill.g * 255) << 8 |
                              static_cast<std::uint32_t>(part.fill.b * 255));
        looks.insert(colours);
    }
    EXPECT_EQ(looks.size(), skins.size()) << "no two characters are painted alike";
    auto gray = engine::SpriteLibrary::shared().find(ShopPicture::character("ragdoll/standing", &skins[1], "SoldierMan", true, true));
    ASSERT_TRUE(gray);
    // The channels are compared exactly, so the grey version must give red, green and blue the
    // very same value rather than nearly equal ones.
    for (const auto& part : gray->parts) EXPECT_TRUE(part.fill.r == part.fill.g && part.fill.g == part.fill.b);
    // An unknown vehicle gives an empty sprite name instead of a picture.
    EXPECT_EQ(ShopPicture::vehicle("NoSuchVehicle"), "");
}

class AvatarTest : public ShopFixture {};

TEST_F(AvatarTest, ABoughtAvatarIsSavedAndTooFewCoinsChangeNothing) {
    CharacterCatalog catalog = CharacterCatalog::load();
    // Entries 0 and 2 are used below, so at least three must exist before they are indexed.
    ASSERT_GE(catalog.avatars.size(), 3u);
    AvatarItems* free = AvatarItems::place(*canvas, 0, catalog.avatars[0], catalog.picturePose);
    AvatarItems* second = AvatarItems::place(*canvas, 2, catalog.avatars[2], catalog.picturePose);
    ASSERT_TRUE(free && second);
    w->frame();
    EXPECT_TRUE(free->unlock) << "avatar 0 is always owned";
    EXPECT_FALSE(free->ImgPrice->activeSelf());
    EXPECT_FALSE(second->unlock);
    EXPECT_EQ(second->txtPrice->text(), std::to_string(second->price));
    EXPECT_EQ(second->imgAvatar->sprite(), second->spGray);

    int poor = 0;
    // Counts the refusals. The listener captures a local variable by reference, so the button must
    // not be pressed after this test's scope has ended.
    second->onTooPoor.addListener([&] { ++poor; });
    coins(second->price - 1);
    second->button->onClick.invoke();
    EXPECT_EQ(poor, 1);
    EXPECT_EQ(storedInt(*reopened(), Keys::Avatar(2)), 0);

    // Five coins more than the price show that the price is subtracted and the balance not simply
    // cleared: exactly 5 must remain in the file.
    coins(second->price + 5);
    second->button->onClick.invoke();
    EXPECT_TRUE(second->unlock);
    EXPECT_EQ(second->imgAvatar->sprite(), second->spColor);
    auto again = reopened();
    EXPECT_EQ(storedInt(*again, Keys::Avatar(2)), 1);
    EXPECT_EQ(storedInt(*again, Keys::COIN), 5);
}

TEST(CharacterCatalogTest, TheLoaderRefusesWhatItDoesNotUnderstandByName) {
    testsupport::TempFolder dir;
    auto write = [&](const char* file, const char* text) { std::ofstream(dir.path / file) << text; };
    // Six entries go in and four come out. "Batman" and the second "FatMan" are dropped, while the
    // unknown "discount" and the price of -7 cost only that field and leave their entries in
    // place.
    write("characters.json", R"({"version": 1, "colour": "red", "characters": [
        {"name": ""}, {"name": "FatMan", "price": 300, "discount": 5}, {"name": "Batman", "price": 10},
        {"name": "FatMan", "price": 1}, {"name": "RickMan", "price": -1}, {"name": "Cell", "price": -7}]})");
    write("avatars.json", R"({"version": 2, "avatars": []})");
    const std::string previous = engine::Content::root();
    engine::Content::setRoot(dir.path.string());
    engine::LogCapture log;
    CharacterCatalog catalog = CharacterCatalog::load();
    // This test has no fixture to restore the global content root, so it does so itself as soon as
    // loading is done, before the temporary folder disappears.
    engine::Content::setRoot(previous);

    EXPECT_TRUE(log.contains("unknown field \"colour\""));
    EXPECT_TRUE(log.contains("discount"));
    EXPECT_TRUE(log.contains("\"Batman\" is not a character the body can wear"));
    EXPECT_TRUE(log.contains("\"FatMan\" is listed twice"));
    EXPECT_TRUE(log.contains("avatars.json: unsupported version"));
    std::vector<std::string> keys;
    for (const ITEM_CHARACTER& c : catalog.characters) keys.push_back(c.name);
    // The order of the file is kept, which the indexed checks below depend on.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "FatMan", "RickMan", "Cell"}));
    EXPECT_EQ(catalog.characters[1].price, 300) << "the first FatMan stays";
    EXPECT_EQ(catalog.characters[2].notice, "NOT FOR SALE") << "a -1 entry without a notice gets the standard one";
    EXPECT_EQ(catalog.characters[3].price, 0) << "a price below -1 is refused and the default kept";
    EXPECT_TRUE(catalog.avatars.empty());
}
