// Where the game's parts plug into the app. Each part adds its own line.
#include "app/App.h"
#include "app/Driver.h"
#include "app/Extensions.h"
#include "platform/engine/Templates.h"

namespace bw {

void RegisterGameTemplates(Templates& templates) {
    (void)templates;
}

void InstallGame(App& app) {
    (void)app;
}

void RegisterGameCommands(Driver& driver) {
    (void)driver;
}

}  // namespace bw
