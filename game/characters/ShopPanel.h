#pragma once
// What the character and vehicle shops share: a full-screen panel (template "ui/ShopPanel": a
// dimmed backdrop, a card with a title, the coin balance, a close button and a grid of entries)
// that pops in and out through its card's animator, and entries made from "ui/ShopItem".
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
class Transform;
}
class ShopItemView;

class ShopPanel : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/ShopPanel";
    static constexpr int kColumns = 7;
    /// Rows shown without scrolling; more scroll.
    static constexpr int kRows = 3;

    engine::Ref<engine::GameObject> panel;
    /// The parent of the entries, in catalogue order.
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> coins;
    /// A hide animation is running.
    bool hide = false;

    /// Places the panel template under `parent` (inactive), titled `title`, with `entries` cards
    /// from "ui/ShopItem" and the card sized to show them; this behaviour goes on the returned
    /// object. Null (logged) when a template is missing.
    static engine::GameObject* build(engine::GameObject& parent, const std::string& name, const std::string& title,
                                     int entries);
    /// Entry i's view, or null.
    ShopItemView* entry(int i) const;
    int entryCount() const;

    /// Activates the panel and pops it in.
    void showPanel();
    /// Pops the panel out; its end deactivates it (DisableAnim).
    void hidePanel();
    /// End of either animation: the animator stops; after a hide the panel goes.
    void DisableAnim();
    /// Shakes the panel's coin balance (too few coins).
    void shakeCoins();

    /// Finds the template's parts (idempotent: the shop fills its entries before it first wakes).
    void bindParts();
    void awake() override;
};
