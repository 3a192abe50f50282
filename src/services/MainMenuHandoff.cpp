#include "services/MainMenuHandoff.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "round/FieldManager.h"
#include "data/ScreenPort.h"

namespace bw {

void MainMenuHandoff::GoOn(World& world) {
    // A level started before the login finished (`--layer`) is where the player
    // already is; the menu would cover the board under its HUD.
    if (FieldManager* field = FieldManager::Existing(); field && field->lvObj) return;
    GameObject* dlg = world.Find("Canvas/Dlg");
    if (!dlg) return;
    for (const auto& child : dlg->children())
        if (!child->dying() && child->name().starts_with("OpenDlg")) return;
    if (ScreenPort* screens = ScreenPort::Get()) screens->LoadDlg("OpenDlg");
}

}  // namespace bw
