// The desktop window loop: the mouse acts as a finger, frames follow real time,
// and an idle game waits on events instead of spinning.
#include "app/App.h"
#include "app/Extensions.h"
#include "app/Presentation.h"
#include "app/WindowLoop.h"
#include "platform/os/Debug.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"

namespace bw {

namespace {

int Fail(const std::string& message) { return App::Fail(2, message); }

}  // namespace

int RunWindowed(App& app) {
    int code = 0;
    auto loop = WindowLoop::Open(app, code);
    if (!loop) return code;
    while (loop->Pass()) {
    }
    return 0;
}

bool WriteScreenshot(App& app, const char* file) {
    Presentation* p = Presentation::Of(app);
    if (!p) {
        Fail("the presentation layer was not installed");
        return false;
    }
    if (!p->fontError().empty()) {
        Fail(p->fontError());
        return false;
    }
    std::string error;
    auto backend = SdlRenderBackend::ForSurface(Screen::width(), Screen::height(), error);
    if (!backend) {
        Fail(error);
        return false;
    }
    DrawList list;
    SceneRenderer::BuildDrawList(app.engine().world(), Screen::width(), Screen::height(), list);
    backend->Draw(list);
    if (!backend->SavePng(file, error)) {
        Fail(error);
        return false;
    }
    return true;
}

}  // namespace bw
