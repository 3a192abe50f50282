#pragma once

namespace bw {

class World;

// Answers "where does the player go once logged in?": to the main menu, opened
// unless it is already there. A build without the menu shows a notice in its
// place that says so.
struct MainMenuHandoff {
    static constexpr const char* kMenuTemplate = "Prefabs/UI/Dlg/OpenDlg";
    static constexpr const char* kPlaceholderName = "MainMenuPlaceholder";
    static void GoOn(World& world);
};

}  // namespace bw
