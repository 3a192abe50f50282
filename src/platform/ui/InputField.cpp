/*
 * Edits one line of UTF-8 text held in _text, with uncommitted IME text kept apart in
 * _composition. Typed and assigned text both pass through Filter, which applies the content type
 * and the character limit. Key, text and composition events count only while _focused is set;
 * OnUiSelect sets it and EndEdit clears it. Show rebuilds the visible string from this state after
 * each change, and every frame while focused.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace bw {

namespace {
// ch is one whole UTF-8 sequence and must not be empty, since ch[0] is read. first permits a
// leading minus: "-5-3" entered into an empty integer field becomes "-53".
bool Allowed(InputField::ContentType type, std::string_view ch, bool first) {
    if (ch == "\r" || ch == "\n" || ch == "\t") return false;  // one line
    unsigned char c = static_cast<unsigned char>(ch[0]);
    switch (type) {
        case InputField::ContentType::Standard:
            return c >= 0x20 || ch.size() > 1;
        case InputField::ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (first && c == '-');
        case InputField::ContentType::Alphanumeric:
            return ch.size() == 1 &&
                   ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    }
    return false;
}
}  // namespace

size_t InputField::CharacterCount() const {
    size_t n = 0;
    for (size_t i = 0; i < _text.size();
         i += TextLayout::SequenceLength(static_cast<unsigned char>(_text[i])))
        ++n;
    return n;
}

// Room counts accepted characters, so rejected ones use none of it: with room 2, "a1b2c3" in an
// integer field gives "12". The length is cut at the end of the input so that a broken last
// sequence is not read past it.
std::string InputField::Filter(std::string_view text, size_t room) const {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < text.size() && count < room;) {
        size_t len =
            std::min(TextLayout::SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        std::string_view ch = text.substr(i, len);
        i += len;
        if (!Allowed(contentType, ch, _text.empty() && out.empty())) continue;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    // Emptied first because Filter allows a leading minus only while _text is empty.
    _text.clear();
    _text = Filter(text, characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX);
    Show();
}

void InputField::SetText(std::string_view text) {
    std::string before = _text;
    SetTextWithoutNotify(text);
    // Compares the filtered result, so input that leaves the text as it was fires nothing.
    if (_text != before) onValueChanged.Invoke(_text);
}

void InputField::OnUiSelect() {
    _focused = IsInteractable();
    Show();
}

void InputField::OnUiDeselect() { EndEdit(); }

void InputField::EndEdit() {
    if (!_focused) return;
    // Cleared before the event, so a later call, such as OnDisable after a deselect, returns early
    // and onEndEdit fires once per edit. Pending composition is dropped, not committed.
    _focused = false;
    _composition.clear();
    Show();
    onEndEdit.Invoke(_text);
}

void InputField::OnUiTextInput(std::string_view utf8) {
    if (!_focused) return;
    _composition.clear();
    // The min stops the unsigned subtraction from wrapping when the text is already over the
    // limit: limit 5 with 7 characters leaves room 0.
    size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) -
                                           std::min(CharacterCount(), static_cast<size_t>(characterLimit))
                                     : SIZE_MAX;
    std::string add = Filter(utf8, room);
    // Needed even if nothing was accepted, because the composition has just been cleared.
    Show();
    if (add.empty()) return;
    _text += add;
    Show();
    onValueChanged.Invoke(_text);
}

void InputField::OnUiComposition(std::string_view utf8) {
    if (!_focused) return;
    _composition = utf8;
    Show();
}

void InputField::OnUiKey(UiKey key) {
    if (!_focused) return;
    switch (key) {
        case UiKey::Backspace: {
            if (_text.empty()) return;
            // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a
            // three-byte character goes as a whole.
            size_t at = _text.size() - 1;
            while (at > 0 && (static_cast<unsigned char>(_text[at]) & 0xC0) == 0x80) --at;
            _text.erase(at);
            Show();
            onValueChanged.Invoke(_text);
            return;
        }
        case UiKey::Enter:
        case UiKey::Escape:
            // While this field is selected, only the selection is cleared here and OnUiDeselect
            // ends the edit; otherwise it ends directly.
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == &gameObject())
                es->SetSelectedGameObject(nullptr);
            else
                EndEdit();
            return;
        default:
            return;
    }
}

void InputField::Show() {
    bool empty = _text.empty() && _composition.empty();
    if (Graphic* p = placeholder.Get()) p->gameObject().SetActive(empty && !_focused);
    Text* t = textComponent.Get();
    if (!t) return;
    // Composition and caret are added to a copy, so neither gets into _text or the events.
    std::string shown = _text + _composition;
    // The caret blinks on real time, twice a second.
    if (_focused && std::fmod(Time::realtimeSinceStartup(), 1.0f) < 0.5f) shown += "|";
    t->text = shown;
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (_focused) Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void InputField::Inspect(FieldList& out) const {
    Selectable::Inspect(out);
    out.Field("text", _text);
    out.Field("isFocused", _focused);
}

}  // namespace bw
