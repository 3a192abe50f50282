#include "services/MainMenuHandoff.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/UIManager.h"

namespace bw {

namespace {

bool MenuIsOpen(const GameObject& dlg) {
    for (const auto& child : dlg.children())
        if (!child->dying() &&
            (child->name().starts_with("OpenDlg") || child->name() == MainMenuHandoff::kPlaceholderName))
            return true;
    return false;
}

void ShowPlaceholder(GameObject& dlg) {
    GameObject& root = UiFactory::Stretched(dlg, MainMenuHandoff::kPlaceholderName);
    root.AddComponent<Image>().color = {0.16f, 0.20f, 0.34f, 1};
    UiFactory::Label(root, "Title", "主菜单", 96, {0.5f, 0.5f}, {0, 160}, {900, 160},
                     TextAnchor::MiddleCenter, {1, 0.85f, 0.4f, 1})
        .bold = true;
    UiFactory::Label(root, "Text", "主菜单还在制作中，登录已完成。", 48, {0.5f, 0.5f}, {0, -20}, {960, 120},
                     TextAnchor::MiddleCenter, {0.92f, 0.93f, 1, 1});
}

}  // namespace

void MainMenuHandoff::GoOn(World& world) {
    GameObject* dlg = world.Find("Canvas/Dlg");
    if (!dlg || MenuIsOpen(*dlg)) return;
    if (Engine::Current().templates().Has(kMenuTemplate) && UIManager::Instance().LoadDlg("OpenDlg")) return;
    ShowPlaceholder(*dlg);
}

}  // namespace bw
