#pragma once

// The places where the other parts of the program plug into the app. Each is
// defined in its own source file, owned by the part that provides it.

namespace bw {

class App;
class Driver;
class Templates;

// The desktop window loop (mouse as finger); returns the exit code.
int RunWindowed(App& app);
// Offscreen rendering of the current frame into a PNG; false after logging why.
bool WriteScreenshot(App& app, const char* file);
// Devices and drawing for headless/offscreen/window runs.
void InstallPresentation(App& app);
// Driver commands for pointer, click, type and screenshot.
void RegisterPresentationCommands(Driver& driver);
// The widget gallery scene.
void BuildGalleryScene(App& app);
// The game's own templates (levels, screens, bricks ...) and start-up components.
void RegisterGameTemplates(Templates& templates);
void InstallGame(App& app);
// Debug and inspection commands of the game.
void RegisterGameCommands(Driver& driver);

}  // namespace bw
