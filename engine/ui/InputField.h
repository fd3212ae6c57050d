#pragma once
// A one-line text entry. A tap focuses it (a tap elsewhere ends the edit); while focused it takes
// the text typed this frame (Input::inputString), Backspace deletes the last character (with key
// repeat), Return ends the edit. The text shows in `textComponent`, the placeholder while empty.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField final : public Selectable {
public:
    /// Standard: any character. Integer: digits with an optional leading '-'. Name: letters,
    /// digits, spaces, '-', '_' and '.', no leading or doubled space.
    enum class ContentType { Standard, Integer, Name };

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    ContentType contentType = ContentType::Standard;
    /// Most characters (code points) the text may hold; 0: no limit.
    int characterLimit = 0;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text (filtered and cut to the limit); onValueChanged fires if it changed.
    void setText(const std::string& value);
    bool isFocused() const { return focused_; }
    /// Takes the focus as a tap would.
    void activate();
    /// Ends the edit (onEndEdit fires when it was focused).
    void deactivate();

    void pointerClick(const PointerEventData& e) override;
    void onSelect() override;
    void onDeselect() override;
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    /// Appends what the content type and the limit allow; true if anything was added.
    bool append(const std::string& utf8);
    void refreshTexts();

    std::string text_;
    bool focused_ = false;
    float focusTime_ = 0;
};

} // namespace engine
