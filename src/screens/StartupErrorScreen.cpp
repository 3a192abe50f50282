/*
 * Builds the start-up error notice from its template and fills in the name of the part that
 * failed. Show looks for the pop layer first and makes a canvas only when there is none, so it can
 * work before the normal scene exists. The text is kept in the component as well as in the label,
 * which lets Inspect report it.
 */
#include "screens/StartupErrorScreen.h"

#include "data/Texts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bw {

namespace {

// Without the scene's canvas the notice brings a canvas of its own, above all.
GameObject& OwnCanvas(World& world) {
    GameObject& canvas = world.Create<RectTransform>("StartupErrorCanvas");
    canvas.AddComponent<Canvas>().sortingOrder = 1000;
    return canvas;
}

}  // namespace

std::string StartupErrorScreen::MessageFor(const std::string& part) {
    return Texts::Format(TextId::DataDamaged, {part});
}

GameObject* StartupErrorScreen::Show(const std::string& part) {
    Engine& engine = Engine::Current();
    GameObject* layer = engine.world().Find("Canvas/Pop");
    if (!layer) layer = &OwnCanvas(engine.world());
    GameObject* screen = engine.templates().Instantiate(engine.world(), kTemplatePath, layer);
    if (!screen) {
        Debug::LogError("the start-up error screen could not be shown");
        return nullptr;
    }
    // The last sibling is drawn over the others, so pops already on the layer do not cover the
    // notice.
    screen->transform().SetAsLastSibling();
    // A template lacking the component or the label still gives a visible screen, only without the
    // message filled in.
    if (auto* notice = screen->GetComponent<StartupErrorScreen>()) {
        notice->part = part;
        notice->message = MessageFor(part);
        if (GameObject* label = screen->Find("Panel/Message"))
            if (auto* text = label->GetComponent<Text>()) text->text = notice->message;
    }
    return screen;
}

void StartupErrorScreen::Inspect(FieldList& out) const {
    out.Field("part", part);
    out.Field("message", message);
}

}  // namespace bw
