// Field tables of the widget kit. Every field is optional; unknown keys, wrong kinds and paths
// that lead nowhere are refused by name.
//   CoinPill: txtAmount (path to a Text), followsBalance.
//   RewardRow: txtName, txtValue (paths to Texts), icon (path to an Image).
//   PriceButton: button (path to a Button; default: the button on the same object), txtPrice
//       (path to a Text), price (≥ 0), dimWhenTooPoor.
//   BoosterBar: no fields (its "+" buttons bind to its OpenBuy methods).
//   PanelAnimator: anim (path to an Animator; default: the one on the same object, else a new one
//       with the stock popup clips).
#include "game/screens/WidgetComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/BoosterBar.h"
#include "game/screens/CoinPill.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/PriceButton.h"
#include "game/screens/RewardRow.h"

void registerWidgetComponents(engine::ComponentRegistry& registry) {
    engine::FieldTable<CoinPill> pill;
    pill.ref("txtAmount", &CoinPill::txtAmount).field("followsBalance", &CoinPill::followsBalance);
    registry.add("CoinPill", pill);

    engine::FieldTable<RewardRow> row;
    row.ref("txtName", &RewardRow::txtName).ref("txtValue", &RewardRow::txtValue).ref("icon", &RewardRow::icon);
    registry.add("RewardRow", row);

    engine::FieldTable<PriceButton> price;
    price.ref("button", &PriceButton::button)
        .ref("txtPrice", &PriceButton::txtPrice)
        .field("price", &PriceButton::price, {0, 1e9})
        .field("dimWhenTooPoor", &PriceButton::dimWhenTooPoor);
    registry.add("PriceButton", price);

    engine::FieldTable<BoosterBar> bar;
    registry.add("BoosterBar", bar);

    engine::FieldTable<PanelAnimator> panel;
    panel.ref("anim", &PanelAnimator::anim);
    registry.add("PanelAnimator", panel);
}
