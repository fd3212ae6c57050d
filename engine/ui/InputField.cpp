/*
 * Edits one line of UTF-8 text while the field is the event system's selected object. Focus is
 * requested through that system, and `onSelect` and `onDeselect` keep the field's own flag in
 * step. Typed and assigned text pass through the same filter in `append`, one code point at a
 * time. `update` then applies the frame's keys in order: typed text, Backspace, Return.
 */
#include "engine/ui/InputField.h"

#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Reads the length from the top bits of the lead byte: 0xC3 gives 2, 0xE2 gives 3. It is never 0,
// so loops that step by it end.
std::size_t codePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte counts on its own
}

int codePointCount(const std::string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += codePointLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

// Steps back over continuation bytes to the lead byte: for 61 C3 A9 it stops at C3 and leaves 61.
void removeLastCodePoint(std::string& s) {
    if (s.empty()) return;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

// The verdict depends on the text so far, so characters must be offered in order, each after the
// last accepted one is appended. `cp` must not be empty.
bool allowed(InputField::ContentType type, const std::string& current, const std::string& cp) {
    unsigned char c = static_cast<unsigned char>(cp[0]);
    if (cp.size() == 1 && (c < 0x20 || c == 0x7F)) return false;  // control characters never
    switch (type) {
    case InputField::ContentType::Standard: return true;
    case InputField::ContentType::Integer: return std::isdigit(c) || (c == '-' && current.empty());
    case InputField::ContentType::Name:
        if (c >= 0x80) return true;  // letters beyond ASCII
        if (c == ' ') return !current.empty() && current.back() != ' ';
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    }
    return false;
}

} // namespace

void InputField::awake() {
    Selectable::awake();
    refreshTexts();
}

bool InputField::append(const std::string& utf8) {
    bool added = false;
    int count = codePointCount(text_);
    for (std::size_t i = 0; i < utf8.size();) {
        // Text that breaks off inside a character yields a shorter last piece instead of reading
        // past the end.
        std::size_t len = std::min(codePointLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        std::string cp = utf8.substr(i, len);
        i += len;
        if (characterLimit > 0 && count >= characterLimit) break;
        // Refused characters do not use up the limit: an Integer field limited to 3 turns "1a234"
        // into "123".
        if (!allowed(contentType, text_, cp)) continue;
        text_ += cp;
        ++count;
        added = true;
    }
    return added;
}

void InputField::setText(const std::string& value) {
    std::string old = std::move(text_);
    text_.clear();
    append(value);
    refreshTexts();
    if (text_ != old) onValueChanged.invoke(text_);
}

void InputField::activate() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    gameObject().world().system<EventSystem>().setSelected(this);
}

void InputField::deactivate() {
    EventSystem& events = gameObject().world().system<EventSystem>();
    // Leaves the selection alone if another object has it by now.
    if (events.selected() == this) events.setSelected(nullptr);
}

void InputField::pointerClick(const PointerEventData&) { activate(); }

void InputField::onSelect() {
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    refreshTexts();
}

void InputField::onDeselect() {
    if (!focused_) return;
    focused_ = false;
    refreshTexts();
    // Fired last, so a listener finds the field already unfocused and its texts up to date.
    onEndEdit.invoke(text_);
}

void InputField::onDisable() {
    deactivate();
    Selectable::onDisable();
}

void InputField::update() {
    if (!focused_) return;
    if (!isInteractable()) {
        deactivate();
        return;
    }
    bool changed = false;
    if (const std::string& typed = Input::inputString(); !typed.empty()) changed = append(typed);
    if (Input::getKeyRepeat(Key::Backspace) && !text_.empty()) {
        removeLastCodePoint(text_);
        changed = true;
    }
    if (changed) {
        focusTime_ = Time::unscaledTime();  // the caret stays on while typing
        onValueChanged.invoke(text_);
    }
    // Checked after the typed text, so characters arriving in the same frame as Return are kept.
    if (Input::getKeyDown(Key::Return)) {
        deactivate();
        return;
    }
    // Needed even without a change, because the caret blinks with time.
    refreshTexts();
}

void InputField::refreshTexts() {
    if (Text* t = textComponent.get()) {
        t->setText(text_);
        float since = Time::unscaledTime() - focusTime_;
        // On for the first 0.55 of each second since `focusTime_`: 2.3 s shows the caret, 2.7 s
        // hides it.
        t->caretVisible = focused_ && std::fmod(since, 1.0f) < 0.55f;
    }
    if (Text* p = placeholder.get()) p->setEnabled(text_.empty());
}

} // namespace engine
