#pragma once
// One line of a reward or score list: a name on the left, a value on the right, an optional icon
// before the name. The row is laid out by its template (a horizontal group whose name label takes
// the spare width), so lists stack rows in a vertical group. Template: "ui/RewardRow".
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}

class RewardRow : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/RewardRow";

    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtValue;
    engine::Ref<engine::Image> icon;

    void set(const std::string& name, const std::string& value);
    void setValueColor(engine::Color color);
    /// Shows the icon in `color`, or hides it (the name moves up to the row's start).
    void setIcon(bool shown, engine::Color color = engine::Color::white());
};
