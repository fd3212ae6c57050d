// Coin and gift pickups as levels hold them, against a real ragdoll body part: a coin pays once,
// through the coin rule (saved at once), and flies to the HUD's coin place; a gift box tells the
// HUD once; the magnet booster pulls coins in; the pickup field collects what each pickup's own
// query would, on the same step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinAnim.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GiftGamePlay.h"
#include "game/economy/PickupField.h"
#include "game/economy/PanelGift.h"
#include "game/levels/LevelBounds.h"
#include "game/levels/MapManager.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerMovement.h"
#include "game/economy/EconomyFixture.h"

using economytest::EconomyFixture;

namespace {

struct PickupTest : EconomyFixture {
    void SetUp() override {
        EconomyFixture::SetUp();
        engine::GameObject* cam = w.world->createGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 0, -10});
        camera = cam->addComponent<engine::Camera>();
        camera->orthographicSize = 5;
    }

    /// A pickup as the level generator writes it, from a one-object template.
    engine::GameObject* place(const std::string& json, engine::Vector3 at) {
        auto t = engine::Template::fromText(json, "pickup");
        EXPECT_TRUE(t) << json;
        return t ? w.world->instantiate(*t, at, {}) : nullptr;
    }
    engine::GameObject* coin(engine::Vector3 at, int value = 5) {
        return place(R"({"version": 1, "name": "Coin", "components": [
            {"type": "SpriteRenderer", "sprite": "level/coin"},
            {"type": "AudioSource", "clip": "coin"},
            {"type": "CoinAnim", "radius": 0.35, "NumberCoinGet": )" + std::to_string(value) +
                         R"(, "time": 0.5, "ease": "inQuad", "coin": "coin"}]})",
                     at);
    }
    /// A weightless box on the ragdoll's layer, moved by hand through the pickups.
    engine::Rigidbody2D* bodyPart(engine::Vector3 at, const char* name = "arm") {
        engine::GameObject* go = w.world->createGameObject(name);
        go->setLayer(8);
        go->transform().setPosition(at);
        auto* rb = go->addComponent<engine::Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setSleepingAllowed(false);
        go->addComponent<engine::BoxCollider2D>()->setSize({0.3f, 0.3f});
        return rb;
    }

    /// The HUD with its coin counter's place at the top left.
    void hudWithCoinPlace() {
        buildHud(false);
        engine::GameObject* place = w.world->createGameObject("CoinPlace", &canvas->transform());
        place->addComponent<engine::RectTransform>()->setPreset("top-left");
        place->getComponent<engine::RectTransform>()->setSizeDelta({40, 40});
        place->transform().setLocalPosition({60, -50, 0});
        gui->CoinPlace = place;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(PickupTest, ACoinPaysOnceAtOnceAndFliesToTheCoinCounter) {
    hudWithCoinPlace();
    CoinManager::coin = 10;
    CoinManager::UpCoin();

    engine::GameObject* c = coin({2, 0, 0}, 7);
    w.run(0.1);
    bodyPart({-2, 0, 0}, "arm");
    bodyPart({-2, 0.2f, 0}, "leg");
    for (engine::GameObject* part : {w.world->find("arm"), w.world->find("leg")}) part->transform().setPosition({2, 0, 0});
    w.run(0.05);
    EXPECT_EQ(CoinManager::coin, 17) << "two body parts entering pay one coin's worth";
    EXPECT_EQ(stored("COIN"), 17) << "saved before the attempt ends";

    const engine::Vector3 target = CoinAnim::coinPlaceInWorld({});
    EXPECT_LT(target.x, -5) << "the counter sits at the top left of the view";
    EXPECT_GT(target.y, 3);
    w.run(0.3);
    EXPECT_TRUE(c->activeSelf());
    engine::Vector3 midway = c->transform().position();
    EXPECT_LT(midway.x, 2);
    w.run(0.3);
    EXPECT_FALSE(c->activeSelf()) << "gone once its flight of `time` seconds is over";
    EXPECT_EQ(stored("COIN"), 17);
}

TEST_F(PickupTest, APaidCoinsFlightIsNoLongerWatched) {
    // The moves of watched transforms make the field and the physics' static colliders look
    // again: a coin flying to the counter, which waits for nothing any more, must not.
    hudWithCoinPlace();
    engine::GameObject* c = coin({2, 0, 0}, 7);
    w.run(0.1);
    bodyPart({2, 0, 0});
    w.run(0.05);
    ASSERT_EQ(stored("COIN"), 7);
    const engine::Vector3 paidAt = c->transform().position();
    const std::uint64_t moves = engine::Transform::watchedMoves();
    w.run(0.3);
    EXPECT_NE(c->transform().position(), paidAt) << "the coin is on its way";
    EXPECT_EQ(engine::Transform::watchedMoves(), moves);
}

TEST_F(PickupTest, InAWorldNeverDrawnACoinWaitsOutItsFlightWhereItWas) {
    // The same timings as the flight above: paid at once, gone when `time` has run out.
    w.world->setNeverDrawn(true);
    hudWithCoinPlace();
    engine::GameObject* c = coin({2, 0, 0}, 7);
    w.run(0.1);
    bodyPart({2, 0, 0});
    w.run(0.05);
    EXPECT_EQ(stored("COIN"), 7);
    w.run(0.3);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform().position(), (engine::Vector3{2, 0, 0}));
    w.run(0.3);
    EXPECT_FALSE(c->activeSelf());
}

TEST_F(PickupTest, OnlyTheRagdollsLayerCollectsACoin) {
    engine::GameObject* c = coin({0, 0, 0});
    w.run(0.1);
    engine::Rigidbody2D* other = bodyPart({0, 3, 0});
    other->gameObject().setLayer(0);
    other->gameObject().transform().setPosition({0, 0, 0});
    w.run(0.2);
    EXPECT_EQ(stored("COIN"), -1);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->getComponent<CoinAnim>()->collected);
}

TEST_F(PickupTest, TheMagnetFieldCollectsTheCoinsWithinIt) {
    // The field is a trigger on the ragdoll's layer around the body: a coin inside it is reached
    // as if a bone had touched it, and flies to the counter.
    buildHud();
    PlayerMovement* body = control->playerMovement.get();
    const float reach = body->magnetCollider->transform().position().x;
    engine::GameObject* nearCoin = coin({reach + 3, 2, 0});
    engine::GameObject* farCoin = coin({reach + 9, 2, 0});
    w.run(0.5);
    EXPECT_FALSE(nearCoin->getComponent<CoinAnim>()->collected) << "nothing happens without the magnet";
    BadLogic::magnet = true;
    body->CheckMagnet();
    w.run(0.1);
    EXPECT_TRUE(nearCoin->getComponent<CoinAnim>()->collected);
    EXPECT_FALSE(farCoin->getComponent<CoinAnim>()->collected) << "outside the field";
    EXPECT_EQ(stored("COIN"), 5);
    w.run(1);
    EXPECT_FALSE(nearCoin->activeSelf());
}

TEST_F(PickupTest, AGiftBoxIsCollectedOnceAndOpensTheGiftPanelAtTheEnd) {
    buildHud(false);
    engine::GameObject* giftGo = place(R"({"version": 1, "name": "Gift", "components": [
        {"type": "SpriteRenderer", "sprite": "level/gift"},
        {"type": "AudioSource", "clip": "coin"},
        {"type": "GiftGamePlay", "size": [0.8, 0.66]}]})",
                                       {0, 0, 0});
    GiftGamePlay* box = giftGo->getComponent<GiftGamePlay>();
    w.run(0.1);
    engine::Rigidbody2D* part = bodyPart({0, 3, 0});
    part->gameObject().transform().setPosition({0, 0, 0});
    w.run(0.05);
    EXPECT_TRUE(box->c);
    EXPECT_TRUE(gui->GetGift);
    EXPECT_FALSE(box->thisSprite->enabled());
    gui->GetGift = false;
    part->gameObject().transform().setPosition({0, 3, 0});
    w.run(0.05);
    part->gameObject().transform().setPosition({0, 0, 0});
    w.run(0.05);
    EXPECT_FALSE(gui->GetGift) << "a second entry changes nothing";
    w.run(0.3);
    EXPECT_FALSE(giftGo->activeSelf());

    ASSERT_TRUE(gui->PanelGift);
    gui->GetGift = true;
    gui->OnEndGame();
    EXPECT_FALSE(gui->GetGift);
    EXPECT_TRUE(gui->PanelGift->gameObject().activeSelf());
}

TEST_F(PickupTest, ATurnedGiftBoxIsReachedExactlyWhereItsBoxIs) {
    // Body parts around the corners of turned boxes, from just inside to just outside: the box
    // is collected exactly when its area overlaps a part, however the step is answered.
    const std::string gift = R"({"version": 1, "name": "Gift", "components": [
        {"type": "GiftGamePlay", "size": [0.8, 0.66]}]})";
    const engine::Vector2 size{0.8f, 0.66f};
    struct Case {
        GiftGamePlay* box;
        bool overlaps;
    };
    std::vector<Case> cases;
    int i = 0;
    for (float angle : {0.0f, 30.0f, 45.0f, 100.0f})
        for (float reach : {0.55f, 0.6f, 0.64f, 0.68f, 0.75f}) {
            const engine::Vector3 at{10.0f * static_cast<float>(i++), 0, 0};
            engine::GameObject* go = place(gift, at);
            go->transform().setRotation(engine::Quaternion::euler(0, 0, angle));
            // Out along the diagonal of the turned box, towards one corner.
            const float toCorner = (angle + 39.5f) * engine::kDeg2Rad;
            bodyPart(at + engine::Vector3{std::cos(toCorner), std::sin(toCorner), 0} * reach);
            const bool overlaps = engine::Physics2D::overlapBoxAny({at.x, at.y}, size, angle, 1u << 8);
            cases.push_back({go->getComponent<GiftGamePlay>(), overlaps});
        }
    w.frame();
    w.run(0.05);
    int collected = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.box->c, c.overlaps) << c.box->transform().position().x;
        collected += c.box->c;
    }
    EXPECT_GT(collected, 0);
    EXPECT_LT(collected, static_cast<int>(cases.size()));
}

// Asks, before the pickups are tested in each step, what each waiting coin's own overlap query
// says of the same physics state, and notes the step at which it first meets the body.
struct CoinOracle : engine::Behaviour {
    std::vector<CoinAnim*> coins;
    std::vector<int> meets, collectedBy;
    int step = 0;
    void fixedUpdate() override {
        meets.resize(coins.size(), -1);
        collectedBy.resize(coins.size(), -1);
        for (std::size_t i = 0; i < coins.size(); ++i) {
            CoinAnim& c = *coins[i];
            // Collected by the last step's pickup test, after this hook ran.
            if (c.collected && collectedBy[i] < 0) collectedBy[i] = step - 1;
            const engine::Vector3 at = c.transform().position();
            if (!c.collected && meets[i] < 0 && engine::Physics2D::overlapCircleAny({at.x, at.y}, c.radius, 1u << 8))
                meets[i] = step;
        }
        ++step;
    }
};

TEST_F(PickupTest, EachCoinIsCollectedOnTheStepItsOwnQueryMeetsTheBody) {
    // A body part sweeps along y = 0 past coins beside its path: inside it, on the edge of its
    // reach (radius 0.35 plus the part's half size 0.15), within the margin of the box around
    // the body but clear of it, and well clear. Two coins share a spot and pay in the same step.
    const std::vector<float> offsets{0, 0.3f, 0.45f, 0.49f, 0.5f, 0.51f, 0.55f, 0.58f, 0.62f, 0.8f, 2};
    std::vector<CoinAnim*> coins;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const float side = i % 2 ? -1.0f : 1.0f;
        coins.push_back(coin({1.0f + 0.7f * static_cast<float>(i), side * offsets[i], 0})->getComponent<CoinAnim>());
    }
    const float last = 1.0f + 0.7f * static_cast<float>(offsets.size());
    coins.push_back(coin({last, 0, 0}, 1)->getComponent<CoinAnim>());
    coins.push_back(coin({last, 0, 0}, 10)->getComponent<CoinAnim>());
    auto* oracle = w.world->createGameObject("oracle")->addComponent<CoinOracle>();
    oracle->coins = coins;
    std::vector<int> balances;
    CoinManager::changed.connect(*oracle, [&](int balance) { balances.push_back(balance); });
    w.run(0.1);
    engine::Rigidbody2D* part = bodyPart({-1, 0, 0});
    part->setVelocity({4, 0});
    w.run(2.5);

    ASSERT_EQ(oracle->meets.size(), coins.size());
    int collected = 0;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i < offsets.size() ? "offset " + std::to_string(offsets[i]) : "shared spot");
        EXPECT_EQ(coins[i]->collected, oracle->meets[i] >= 0);
        EXPECT_EQ(oracle->collectedBy[i], oracle->meets[i]);
        collected += coins[i]->collected;
    }
    EXPECT_GE(collected, 5);
    EXPECT_LE(collected, static_cast<int>(coins.size()) - 4) << "coins beside the path stay";
    EXPECT_EQ(oracle->meets[coins.size() - 1], oracle->meets[coins.size() - 2]);
    ASSERT_GE(balances.size(), 2u);
    EXPECT_EQ(balances[balances.size() - 1] - balances[balances.size() - 2], 10) << "paid in the level's order";
}

TEST_F(PickupTest, APickupIsTestedOnlyWhileItsBehaviourIsActiveAndEnabled) {
    // Every coin sits where a resting body part will be; all but the first have started.
    engine::GameObject* late = coin({0, 0, 0}, 1);
    late->setActive(false);
    engine::GameObject* hidden = coin({0, 0, 0}, 10);
    engine::GameObject* switchedOff = coin({0, 0, 0}, 100);
    engine::GameObject* gone = coin({0, 0, 0}, 1000);
    engine::GameObject* holder = w.world->createGameObject("holder");
    coin({0, 0, 0}, 10000)->transform().setParent(&holder->transform());
    w.frame();
    const std::size_t known = PickupField::current().size();
    hidden->setActive(false);
    holder->setActive(false);
    switchedOff->getComponent<CoinAnim>()->setEnabled(false);
    w.world->destroy(gone);
    bodyPart({0, 0, 0});
    w.run(0.1);
    EXPECT_EQ(stored("COIN"), -1) << "nothing is paid by an inactive (itself or under its parent), a disabled or a destroyed coin";
    EXPECT_EQ(PickupField::current().size(), known - 1) << "the destroyed coin is let go";

    late->setActive(true);
    w.run(0.05);
    EXPECT_EQ(stored("COIN"), 1) << "a coin activated later joins once it starts";
    hidden->setActive(true);
    switchedOff->getComponent<CoinAnim>()->setEnabled(true);
    w.run(0.05);
    EXPECT_EQ(stored("COIN"), 111);
    w.run(1);  // the paid coins' flights are over: nothing else changes while the holder comes on
    holder->setActive(true);
    w.run(0.05);
    EXPECT_EQ(stored("COIN"), 10111) << "switched on with its parent";
}

TEST_F(PickupTest, APickupMovedByCodeIsTestedWhereItNowIs) {
    // The field keeps each pickup's area between steps: moving the pickup, or the object it
    // hangs under, must move the area before the next step, or the pickup is never asked. A
    // resting body part waits at the origin; both coins start far from it.
    engine::GameObject* carrier = w.world->createGameObject("carrier");
    carrier->transform().setPosition({10, 0, 0});
    engine::GameObject* carried = coin({10, 0, 0}, 1);
    carried->transform().setParent(&carrier->transform());
    engine::GameObject* moved = coin({20, 0, 0}, 10);
    bodyPart({0, 0, 0});
    w.run(0.1);
    EXPECT_EQ(stored("COIN"), -1);

    carrier->transform().setPosition({0, 0.1f, 0});
    w.run(0.05);
    EXPECT_EQ(stored("COIN"), 1) << "moved with its parent";
    moved->transform().setPosition({0.2f, 0, 0});
    w.run(0.05);
    EXPECT_EQ(stored("COIN"), 11) << "moved by itself";

    engine::GameObject* parked = coin({30, 0, 0}, 100);
    w.run(0.05);
    parked->setActive(false);
    w.run(0.05);
    parked->transform().setPosition({0, -0.1f, 0});
    w.run(0.05);
    parked->setActive(true);
    w.run(0.05);
    EXPECT_EQ(stored("COIN"), 111) << "moved while switched off";
}

// Whether a level template places `name` anywhere in its tree.
bool places(const nlohmann::json& node, const std::string& name) {
    if (node.value("template", "") == name) return true;
    if (auto children = node.find("children"); children != node.end())
        for (const auto& child : *children)
            if (places(child, name)) return true;
    return false;
}

// A pickup buried in rock or outside the level's box is one no throw can reach. Every level but
// the hazard levels (whose pickups come with their props) holds coins and one gift.
TEST_F(PickupTest, ShippedLevelsHoldCoinsAndAGiftClearOfTheirSolidPieces) {
    auto manager = engine::TemplateLibrary::get(MapManager::kTemplate);
    ASSERT_TRUE(manager);
    const nlohmann::json& maps = manager->data().at("components").at(0).at("Maps");
    ASSERT_GE(maps.size(), 14u);
    const std::uint32_t solid = ~(engine::Layers::mask({"Player", "Ignore Raycast"}));
    const bool hitTriggers = engine::Physics2D::queriesHitTriggers();
    engine::Physics2D::setQueriesHitTriggers(false);
    for (const auto& name : maps) {
        SCOPED_TRACE(name.get<std::string>());
        auto t = engine::TemplateLibrary::get(name.get<std::string>());
        ASSERT_TRUE(t);
        engine::GameObject* root = w.world->instantiate(*t);
        ASSERT_TRUE(root);
        w.frame();
        const LevelBounds* bounds = root->getComponent<LevelBounds>();
        ASSERT_TRUE(bounds);
        auto inside = [&](engine::Vector3 p) {
            return p.x > bounds->min.x && p.x < bounds->max.x && p.y > bounds->min.y && p.y < bounds->max.y;
        };
        const auto coins = root->getComponentsInChildren<CoinAnim>();
        const auto gifts = root->getComponentsInChildren<GiftGamePlay>();
        if (!places(t->data(), "hazards/guns")) {
            EXPECT_GE(coins.size(), 3u);
            EXPECT_EQ(gifts.size(), 1u);
        }
        for (const CoinAnim* c : coins) {
            const engine::Vector3 at = c->transform().position();
            EXPECT_TRUE(inside(at)) << c->gameObject().name;
            EXPECT_FALSE(engine::Physics2D::overlapCircleAny({at.x, at.y}, c->radius, solid))
                << c->gameObject().name << " at " << at.x << ", " << at.y;
        }
        for (const GiftGamePlay* g : gifts) {
            // The box rests on its surface: only its inner part must be clear.
            const engine::Vector3 at = g->transform().position();
            EXPECT_TRUE(inside(at)) << g->gameObject().name;
            EXPECT_FALSE(engine::Physics2D::overlapBoxAny({at.x, at.y + 0.05f}, g->size * 0.8f, 0, solid))
                << g->gameObject().name << " at " << at.x << ", " << at.y;
        }
        w.world->destroy(root);
        w.frame();
    }
    engine::Physics2D::setQueriesHitTriggers(hitTriggers);
}

} // namespace
