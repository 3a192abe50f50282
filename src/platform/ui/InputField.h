#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace bw {

class Text;
class Graphic;

// A one-line text field. A press focuses it (the window then turns on SDL text
// input and the IME); typed text arrives committed, while an IME composition
// shows after the text until it is committed. Enter or a press elsewhere ends
// the edit (onEndEdit); Esc ends it too. The placeholder shows while empty.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    ContentType contentType = ContentType::Standard;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return _text; }
    // Filtered and cut to the limit like typing; fires onValueChanged on a change.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    bool isFocused() const { return _focused; }
    const std::string& composition() const { return _composition; }

    void LateUpdate() override;
    void OnDisable() override;

    bool WantsText() const override { return _focused; }
    void OnUiSelect() override;
    void OnUiDeselect() override;
    void OnUiTextInput(std::string_view utf8) override;
    void OnUiComposition(std::string_view utf8) override;
    void OnUiKey(UiKey key) override;
    void Inspect(FieldList& out) const override;

private:
    std::string Filter(std::string_view text, size_t room) const;
    size_t CharacterCount() const;
    void EndEdit();
    void Show();

    std::string _text;
    std::string _composition;
    bool _focused = false;
};

}  // namespace bw
