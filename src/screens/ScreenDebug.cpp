/*
 * Opens a screen by name through UIManager and replies with its object path, throwing when the
 * name has no template path or the loader returns null.
 */
#include "screens/ScreenDebug.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "screens/UIManager.h"

namespace bw {

nlohmann::ordered_json ScreenDebug::Open(const std::string& name) {
    std::optional<std::string> path = UIManager::TemplatePathOf(name);
    if (!path) throw std::invalid_argument("\"" + name + "\" is not a screen name");
    UIManager& ui = UIManager::Instance();
    // The folder of the template path picks the loader: Pop, then Dlg, and any other path goes to
    // the HUD.
    GameObject* screen = path->starts_with("Prefabs/UI/Pop/")   ? ui.LoadPop(name)
                         : path->starts_with("Prefabs/UI/Dlg/") ? ui.LoadDlg(name)
                                                                : ui.LoadHud(name);
    if (!screen) throw std::invalid_argument("the screen \"" + name + "\" could not open (see the log)");
    return {{"path", screen->Path()}};
}

}  // namespace bw
