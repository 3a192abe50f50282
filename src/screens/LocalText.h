#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Texts.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace bw {

class GameObject;
class Text;

// Keeps the label beside it in the player's language: shows the string
// table's text of `id` with its values, and shows it again when the language
// changes while the label exists (shown or not).
class LocalText : public Component {
public:
    // The LocalText of the label's object (made on first use), showing `id`.
    static LocalText& Bind(Text& label, TextId id, std::vector<std::string> values = {});
    // The caption of a button, toggle or ribbon built by the screen kit: the
    // object's own label, else its child "Text" or "Label".
    static Text* CaptionOf(GameObject& object);

    void Show(TextId id, std::vector<std::string> values = {});
    TextId id() const { return _id; }

    void Inspect(FieldList& out) const override;

private:
    void Apply();

    TextId _id = TextId::GameTitle;
    std::vector<std::string> _values;
    Subscription _settingsSub;
};

// A text as a screen builder is given it: a string table name, shown in the
// player's language and kept in it, or plain text (a number, a name).
class Caption {
public:
    Caption(TextId id) : _id(id) {}                        // NOLINT
    Caption(std::string text) : _text(std::move(text)) {}  // NOLINT
    Caption(const char* text) : _text(text) {}             // NOLINT

    std::string text() const;
    // Keeps the label in the player's language when the caption is a name.
    void BindTo(Text* label) const;

private:
    std::optional<TextId> _id;
    std::string _text;
};

}  // namespace bw
