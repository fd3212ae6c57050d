// Field tables of the economy (every field optional; unknown keys, wrong kinds and paths that
// lead nowhere are refused by name).
//   PanelBuyItems: txtTitle, txtContent, txtStock (paths to Texts), BtnBuyByCoin (a Button, with
//       the kit's PriceButton to pay), BtnBuyByVideo, btnClose (Buttons), imgItem (an Image);
//       titleMagnet, titleFlyer, titleX2, textMagnet, textFlyer, textX2, spriteMagnet,
//       spriteFlyer, spriteX2 (texts and sprite names per booster kind).
#include "game/economy/EconomyComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/PanelBuyItems.h"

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
}

void registerEconomyMethods(engine::MethodRegistry& r) {
    const char* buy = "PanelBuyItems";
    r.add(buy, "BuyByCoin", &PanelBuyItems::BuyByCoin);
    r.add(buy, "WatchVideoToGetItems", &PanelBuyItems::WatchVideoToGetItems);
    r.add(buy, "Close", &PanelBuyItems::Close);
}
