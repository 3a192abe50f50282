// Until the presentation layer lands: headless only, no drawing.
#include <cstdio>

#include "app/App.h"
#include "app/Extensions.h"

namespace bw {

int RunWindowed(App&) {
    std::fprintf(stderr, "brickwave: the window is not available in this build; use --headless\n");
    return 2;
}
bool WriteScreenshot(App&, const char*) {
    std::fprintf(stderr, "brickwave: screenshots are not available in this build\n");
    return false;
}
void InstallPresentation(App&) {}
void RegisterPresentationCommands(Driver&) {}
void BuildGalleryScene(App&) {}

}  // namespace bw
