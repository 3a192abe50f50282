#include "services/MainMenuHandoff.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "screens/UIManager.h"

namespace bw {

void MainMenuHandoff::GoOn(World& world) {
    GameObject* dlg = world.Find("Canvas/Dlg");
    if (!dlg) return;
    for (const auto& child : dlg->children())
        if (!child->dying() && child->name().starts_with("OpenDlg")) return;
    UIManager::Instance().LoadDlg("OpenDlg");
}

}  // namespace bw
