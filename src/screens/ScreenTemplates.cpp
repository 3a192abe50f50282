/*
 * Ties each screen's template path to the function that builds its object tree. The toast and the
 * startup error are built by local functions here, while the other screens bring their own Build
 * functions. Screens later ask Templates for a copy by path, as RoundBanner does, so Register has
 * to run before the first such request. Paths come from the constants the screen classes declare,
 * which keeps registration and lookup on the same string.
 */
#include "screens/ScreenTemplates.h"

#include "data/Texts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/HudPanel.h"
#include "screens/ItemPop.h"
#include "screens/LoseAdsPop.h"
#include "screens/LosePop.h"
#include "screens/RoundBanner.h"
#include "screens/StartupErrorScreen.h"
#include "screens/ToastManager.h"
#include "screens/BossBanner.h"
#include "screens/WinPop.h"

namespace bw {

namespace {

constexpr Color kToastBackground{0.08f, 0.08f, 0.12f, 0.82f};
// Nearly opaque, at 0.94, so little of what lies behind the notice shows through.
constexpr Color kNoticeShade{0.02f, 0.02f, 0.05f, 0.94f};
constexpr Color kNoticePanel{0.16f, 0.13f, 0.22f, 1};
constexpr Color kNoticeTitle{1, 0.78f, 0.35f, 1};
constexpr Color kNoticeMessage{0.93f, 0.91f, 0.97f, 1};

// Creates the label without a position, size or text. The caller must place its rect, and the
// colour is also left to the caller.
Text& AddLabel(GameObject& parent, const char* name, int fontSize, TextAnchor alignment) {
    GameObject& object = parent.world().Create<RectTransform>(name, &parent);
    Text& text = object.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    return text;
}

// A dark rounded strip across the lower middle of the screen with one line of text.
void BuildToast(GameObject& root) {
    // Created before the text, and as its sibling, so the strip is drawn beneath the line.
    GameObject& background = root.world().Create<RectTransform>("Bg", &root);
    background.transformAs<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, ToastManager::kBasePosition,
                                                   ToastManager::kSize);
    background.AddComponent<Image>().color = kToastBackground;
    // The strip itself must not catch touches meant for what lies under it.
    background.GetComponent<Image>()->raycastTarget = false;

    Text& text = AddLabel(root, "Text", 44, TextAnchor::MiddleCenter);
    // Uses the same anchor, pivot and base position as the strip, which centres the line on it. A
    // change to one placement needs the same change in the other.
    text.gameObject().transformAs<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f},
                                                          ToastManager::kBasePosition, {820, 100});
    text.color = Color::White();
}

// Covers the whole screen and swallows the pointer: there is nothing to play.
void BuildStartupError(GameObject& root) {
    root.AddComponent<StartupErrorScreen>();
    World& world = root.world();
    // First child, so the panel is drawn over it. Its raycast target is left as it is, unlike the
    // toast's strip, because this screen is meant to hold the pointer.
    GameObject& shade = world.Create<RectTransform>("Shade", &root);
    shade.transformAs<RectTransform>()->Stretch();
    shade.AddComponent<Image>().color = kNoticeShade;

    GameObject& panel = world.Create<RectTransform>("Panel", &root);
    panel.transformAs<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 480});
    panel.AddComponent<Image>().color = kNoticePanel;

    Text& title = AddLabel(panel, "Title", 64, TextAnchor::MiddleCenter);
    // Anchor and pivot are at the panel's top centre, so y counts down from the upper edge. The
    // title takes 50 to 160 and the message 190 to 440 of the panel's 480 units, so a taller title
    // would run into the message.
    title.gameObject().transformAs<RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0, -50}, {820, 110});
    title.color = kNoticeTitle;
    title.bold = true;
    // The title is fixed when the template is built; the message below gets no text here.
    title.text = Texts::Get(TextId::CannotStart);

    Text& message = AddLabel(panel, "Message", 42, TextAnchor::UpperCenter);
    message.gameObject().transformAs<RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0, -190}, {820, 250});
    message.lineSpacing = 1.3f;
    message.color = kNoticeMessage;
}

}  // namespace

void ScreenTemplates::Register(Templates& templates) {
    // These two registrations pass no root factory, while the ones below pass
    // RectTransform::TemplateRoot. Their builders therefore place child rects and leave the root
    // alone.
    templates.Register(ToastManager::kTemplatePath, BuildToast);
    templates.Register(StartupErrorScreen::kTemplatePath, BuildStartupError);
    templates.Register(LosePop::kTemplatePath, LosePop::Build, RectTransform::TemplateRoot);
    templates.Register(WinPop::kTemplatePath, WinPop::Build, RectTransform::TemplateRoot);
    templates.Register(LoseAdsPop::kTemplatePath, LoseAdsPop::Build, RectTransform::TemplateRoot);
    templates.Register(HudPanel::kTemplatePath, HudPanel::Build, RectTransform::TemplateRoot);
    templates.Register(BossBanner::kTemplatePath, BossBanner::Build, RectTransform::TemplateRoot);
    // The HUD's repeated slots are templates of their own, so they can be instantiated apart from
    // the panel.
    templates.Register(HudPanel::kHpSlotPath, HudPanel::BuildHpSlot, RectTransform::TemplateRoot);
    // The path belongs to HudPanel but the builder to ProgressSlot; changing the slot's children
    // means editing the latter.
    templates.Register(HudPanel::kProgressSlotPath, ProgressSlot::Build, RectTransform::TemplateRoot);
    templates.Register(ItemPop::kTemplatePath, ItemPop::Build, RectTransform::TemplateRoot);
    // A second toast template with its own path and builder, separate from the one built by
    // BuildToast above.
    templates.Register(ItemPop::kToastPath, ItemPop::BuildToast, RectTransform::TemplateRoot);
    templates.Register(RoundBanner::kTemplatePath, RoundBanner::Build, RectTransform::TemplateRoot);
}

}  // namespace bw
