/*
 * Fills one list row from the caller's values, skipping parts that are not set.
 */
#include "game/screens/RewardRow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RewardRow::set(const std::string& name, const std::string& value) {
    if (txtName) txtName->setText(name);
    if (txtValue) txtValue->setText(value);
}

void RewardRow::setValueColor(engine::Color color) {
    if (txtValue) txtValue->color = color;
}

void RewardRow::setIcon(bool shown, engine::Color color) {
    if (!icon) return;
    // Written even when hiding; a call without a colour resets the icon to white.
    icon->color = color;
    icon->gameObject().setActive(shown);
}
