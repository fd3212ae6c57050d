// Field tables of the economy (every field optional; unknown keys, wrong kinds and paths that
// lead nowhere are refused by name).
//   PanelBuyItems: txtTitle, txtContent, txtStock (paths to Texts), BtnBuyByCoin (a Button, with
//       the kit's PriceButton to pay), BtnBuyByVideo, btnClose (Buttons), imgItem (an Image);
//       titleMagnet, titleFlyer, titleX2, textMagnet, textFlyer, textX2, spriteMagnet,
//       spriteFlyer, spriteX2 (texts and sprite names per booster kind).
//   EffectAddCoin: anim (a PanelAnimator), imgItem (an Image), textCoin (a Text), AnimCoin (an
//       object), itemSprites (up to 8 sprite names: coin, flyer, magnet, double coins).
//   PanelGift: animatorGift (an Animator), btnGift, btnGiftVideo (Buttons), txtGift, txtTake,
//       txtTakeDouble (Texts written from the gift), gift (coins, 0..1e6).
//   CoinAnim: NumberCoinGet (1..1e6), radius (units, 0.05..10), time (seconds, 0.05..10), ease (a
//       curve name), coin (a clip name), audioSource (an AudioSource; default: its own), rigid2D
//       (a Rigidbody2D; default: its own, if any).
//   GiftGamePlay: size (units, 0.05..10 each), thisSprite (a SpriteRenderer; default: its own),
//       effGift (a ParticleSystem), audioSource (an AudioSource; default: its own).
#include "game/economy/EconomyComponents.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinAnim.h"
#include "game/economy/EffectAddCoin.h"
#include "game/economy/GiftGamePlay.h"
#include "game/economy/PanelBuyItems.h"
#include "game/economy/PanelGift.h"
#include "game/screens/BoosterBar.h"
#include "game/screens/PanelAnimator.h"

void registerEconomyComponents(engine::ComponentRegistry& registry) {
    engine::FieldTable<PanelBuyItems> buy;
    buy.ref("txtTitle", &PanelBuyItems::txtTitle)
        .ref("txtContent", &PanelBuyItems::txtContent)
        .ref("txtStock", &PanelBuyItems::txtStock)
        .ref("BtnBuyByCoin", &PanelBuyItems::BtnBuyByCoin)
        .ref("BtnBuyByVideo", &PanelBuyItems::BtnBuyByVideo)
        .ref("btnClose", &PanelBuyItems::btnClose)
        .ref("imgItem", &PanelBuyItems::imgItem)
        .field("titleMagnet", &PanelBuyItems::titleMagnet)
        .field("titleFlyer", &PanelBuyItems::titleFlyer)
        .field("titleX2", &PanelBuyItems::titleX2)
        .field("textMagnet", &PanelBuyItems::textMagnet)
        .field("textFlyer", &PanelBuyItems::textFlyer)
        .field("textX2", &PanelBuyItems::textX2)
        .field("spriteMagnet", &PanelBuyItems::spriteMagnet)
        .field("spriteFlyer", &PanelBuyItems::spriteFlyer)
        .field("spriteX2", &PanelBuyItems::spriteX2);
    registry.add("PanelBuyItems", buy);

    engine::FieldTable<EffectAddCoin> popup;
    popup.ref("anim", &EffectAddCoin::anim)
        .ref("imgItem", &EffectAddCoin::imgItem)
        .ref("textCoin", &EffectAddCoin::textCoin)
        .ref("AnimCoin", &EffectAddCoin::AnimCoin)
        .custom("itemSprites", [](EffectAddCoin& e, const nlohmann::json& v, engine::FieldIssues& issues) {
            if (!v.is_array() || v.size() > 8) return issues.error("expected a list of up to 8 sprite names");
            std::vector<std::string> names;
            for (const nlohmann::json& n : v) {
                if (!n.is_string()) return issues.error("expected sprite names, got " + n.dump());
                names.push_back(n.get<std::string>());
            }
            e.itemSprites = std::move(names);
        });
    registry.add("EffectAddCoin", popup);

    engine::FieldTable<PanelGift> gift;
    gift.ref("animatorGift", &PanelGift::animatorGift)
        .ref("btnGift", &PanelGift::btnGift)
        .ref("btnGiftVideo", &PanelGift::btnGiftVideo)
        .ref("txtGift", &PanelGift::txtGift)
        .ref("txtTake", &PanelGift::txtTake)
        .ref("txtTakeDouble", &PanelGift::txtTakeDouble)
        .field("gift", &PanelGift::gift, {0, 1e6});
    registry.add("PanelGift", gift);

    engine::FieldTable<CoinAnim> coin;
    coin.field("NumberCoinGet", &CoinAnim::NumberCoinGet, {1, 1e6})
        .field("radius", &CoinAnim::radius, {0.05, 10})
        .field("time", &CoinAnim::time, {0.05, 10})
        .custom("ease",
                [](CoinAnim& c, const nlohmann::json& v, engine::FieldIssues& issues) {
                    if (!v.is_string() || !engine::parseEase(v.get<std::string>(), c.ease))
                        issues.error("unknown ease " + v.dump() + "; the default stays");
                })
        .custom("coin",
                [](CoinAnim& c, const nlohmann::json& v, engine::FieldIssues& issues) {
                    if (!v.is_string()) return issues.error("expected a clip name, got " + v.dump());
                    c.coin = engine::AudioLibrary::get(v.get<std::string>());
                    if (!c.coin) issues.error("no clip \"" + v.get<std::string>() + "\"");
                })
        .ref("audioSource", &CoinAnim::audioSource)
        .ref("rigid2D", &CoinAnim::rigid2D);
    registry.add("CoinAnim", coin);

    engine::FieldTable<GiftGamePlay> box;
    box.field("size", &GiftGamePlay::size, {0.05, 10})
        .ref("thisSprite", &GiftGamePlay::thisSprite)
        .ref("effGift", &GiftGamePlay::effGift)
        .ref("audioSource", &GiftGamePlay::audioSource);
    registry.add("GiftGamePlay", box);
}

void registerEconomyMethods(engine::MethodRegistry& r) {
    const char* buy = "PanelBuyItems";
    r.add(buy, "BuyByCoin", &PanelBuyItems::BuyByCoin);
    r.add(buy, "WatchVideoToGetItems", &PanelBuyItems::WatchVideoToGetItems);
    r.add(buy, "Close", &PanelBuyItems::Close);
    r.add("PanelGift", "SetGift", &PanelGift::SetGift);
    r.add("PanelGift", "VideoGift", &PanelGift::VideoGift);
    r.add("BoosterBar", "OpenBuyMagnet", &BoosterBar::OpenBuyMagnet);
    r.add("BoosterBar", "OpenBuyFlyer", &BoosterBar::OpenBuyFlyer);
    r.add("BoosterBar", "OpenBuyX2", &BoosterBar::OpenBuyX2);
}
