/*
 * Keeps labels in the player's language. Binding finds or adds the LocalText beside a label,
 * stores the text id and values, and writes the formatted text at once; the settings' change event
 * later repeats that last step from the stored id and values. A Caption holding a name goes
 * through the same binding, while plain text is left as it was written.
 */
#include "screens/LocalText.h"

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace bw {

LocalText& LocalText::Bind(Text& label, TextId id, std::vector<std::string> values) {
    LocalText* local = label.gameObject().GetComponent<LocalText>();
    if (!local) local = &label.gameObject().AddComponent<LocalText>();
    local->Show(id, std::move(values));
    return *local;
}

Text* LocalText::CaptionOf(GameObject& object) {
    if (auto* own = object.GetComponent<Text>()) return own;
    for (const char* name : {"Text", "Label"})
        if (GameObject* child = object.FindChild(name))
            if (auto* label = child->GetComponent<Text>()) return label;
    return nullptr;
}

void LocalText::Show(TextId id, std::vector<std::string> values) {
    _id = id;
    _values = std::move(values);
    // Showing another text reuses a live subscription: the callback reads the stored fields when
    // it runs.
    if (!_settingsSub.Active()) _settingsSub = GameSettings::Instance().changed.Subscribe([this] { Apply(); });
    Apply();
}

void LocalText::Apply() {
    auto* label = GetComponent<Text>();
    if (!label) return;
    label->text = Texts::Format(_id, _values);
}

void LocalText::Inspect(FieldList& out) const {
    out.Field("key", std::string(Texts::Entry(_id).key));
    Component::Inspect(out);
}

std::string Caption::text() const { return _id ? Texts::Get(*_id) : _text; }

void Caption::BindTo(Text* label) const {
    if (_id && label) LocalText::Bind(*label, *_id);
}

}  // namespace bw
