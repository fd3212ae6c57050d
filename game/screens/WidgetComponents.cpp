// Template readers of the widget kit. Every field is optional; unknown keys, wrong kinds and
// paths that lead nowhere are refused by name.
//   CoinPill: txtAmount (path to a Text), followsBalance.
//   RewardRow: txtName, txtValue (paths to Texts), icon (path to an Image).
//   PriceButton: button (path to a Button; default: the button on the same object), txtPrice
//       (path to a Text), price (≥ 0), dimWhenTooPoor.
//   PanelAnimator: anim (path to an Animator; default: the one on the same object, else a new one
//       with the stock popup clips).
#include "game/screens/WidgetComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFieldReader.h"
#include "game/screens/CoinPill.h"
#include "game/screens/PanelAnimator.h"
#include "game/screens/PriceButton.h"
#include "game/screens/RewardRow.h"

using engine::GameObject;
using engine::TemplateContext;
using engine::UiFieldReader;
using nlohmann::json;

void registerWidgetComponents(engine::ComponentRegistry& registry) {
    registry.add("CoinPill", [](GameObject& go, const json& f, TemplateContext& ctx) {
        auto* c = go.addComponent<CoinPill>();
        UiFieldReader in(go, f, ctx, "CoinPill");
        in.only({"txtAmount", "followsBalance"});
        in.ref("txtAmount", *c, c->txtAmount, "Text");
        in.boolean("followsBalance", c->followsBalance);
    });
    registry.add("RewardRow", [](GameObject& go, const json& f, TemplateContext& ctx) {
        auto* r = go.addComponent<RewardRow>();
        UiFieldReader in(go, f, ctx, "RewardRow");
        in.only({"txtName", "txtValue", "icon"});
        in.ref("txtName", *r, r->txtName, "Text");
        in.ref("txtValue", *r, r->txtValue, "Text");
        in.ref("icon", *r, r->icon, "Image");
    });
    registry.add("PriceButton", [](GameObject& go, const json& f, TemplateContext& ctx) {
        auto* p = go.addComponent<PriceButton>();
        UiFieldReader in(go, f, ctx, "PriceButton");
        in.only({"button", "txtPrice", "price", "dimWhenTooPoor"});
        in.ref("button", *p, p->button, "Button");
        in.ref("txtPrice", *p, p->txtPrice, "Text");
        in.integer("price", p->price, 0, 1000000000);
        in.boolean("dimWhenTooPoor", p->dimWhenTooPoor);
    });
    registry.add("PanelAnimator", [](GameObject& go, const json& f, TemplateContext& ctx) {
        auto* p = go.addComponent<PanelAnimator>();
        UiFieldReader in(go, f, ctx, "PanelAnimator");
        in.only({"anim"});
        in.ref("anim", *p, p->anim, "Animator");
    });
}
