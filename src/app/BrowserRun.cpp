#include "app/BrowserRun.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Driver.h"
#include "app/Presentation.h"
#include "app/WindowLoop.h"
#include "platform/os/StorageSync.h"

namespace bw {

namespace {

// Everything of the page's one run, on the heap: main returns to the browser while
// the run goes on in its frames.
struct BrowserRun {
    explicit BrowserRun(AppOptions options) : app(std::move(options)) {}
    App app;
    std::unique_ptr<WindowLoop> loop;
    std::unique_ptr<Driver> driver;
    std::string answer;
    uint64_t framesDrawn = 0;
    double passMs = 0;
};

void TellPage(int code) {
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, code);
}

void End(BrowserRun* run, int code) {
    emscripten_cancel_main_loop();
    EM_ASM({
        Module.drive = () => '{"ok":false,"error":"the game has ended"}';
        Module.toBackground = () => {};
    });
    run->driver.reset();
    run->loop.reset();
    code = run->app.Finish(code);
    delete run;
    StorageSync::Request();
    TellPage(code);
}

void Frame(void* self) {
    auto* run = static_cast<BrowserRun*>(self);
    double begin = emscripten_get_now();
    if (!run->loop->Pass() || run->driver->quitRequested()) return End(run, 0);
    run->passMs += emscripten_get_now() - begin;
    // For the page's figures (bench/web_figures.js): when the first frame was shown, in
    // milliseconds since the page began to load, how many frames were drawn and how long
    // the passes took in all.
    auto drawn = Presentation::Of(run->app)->renderer().framesDrawn();
    if (drawn == run->framesDrawn) return;
    if (run->framesDrawn == 0) EM_ASM({ Module.firstFrameAt = performance.now(); });
    run->framesDrawn = drawn;
    EM_ASM({
        Module.framesDrawn = $0;
        Module.passMs = $1;
    }, static_cast<double>(drawn), run->passMs);
}

}  // namespace

int RunInBrowser(AppOptions options) {
    auto run = std::make_unique<BrowserRun>(std::move(options));
    if (int code = run->app.Start(); code != 0) {
        TellPage(code);
        return code;
    }
    int code = 0;
    run->loop = WindowLoop::Open(run->app, code);
    if (!run->loop) {
        TellPage(code);
        return code;
    }
    run->loop->UseBrowserFrames();
    run->driver = std::make_unique<Driver>(run->app);
    EM_ASM(
        {
            const run = $0;
            Module.drive = line => Module.ccall('bw_drive', 'string', ['number', 'string'], [run, line]);
            Module.toBackground = hidden => Module.ccall('bw_background', null, ['number', 'number'], [run, hidden]);
        },
        run.get());
    emscripten_set_main_loop_arg(Frame, run.release(), 0, false);
    return 0;
}

}  // namespace bw

extern "C" {

// One driver line from the page, answered between two frames; the answer lives
// until the next line.
EMSCRIPTEN_KEEPALIVE const char* bw_drive(void* self, const char* line) {
    auto* run = static_cast<bw::BrowserRun*>(self);
    run->answer = run->driver->HandleLine(line);
    return run->answer.c_str();
}

// The page was hidden (true) or shown again: as a phone's app switch, audio pauses
// and the pending preferences are committed, then copied to lasting storage.
EMSCRIPTEN_KEEPALIVE void bw_background(void* self, int hidden) {
    auto* run = static_cast<bw::BrowserRun*>(self);
    bw::Presentation::OnBackground(run->app.engine(), bw::Presentation::Of(run->app), hidden != 0);
    bw::StorageSync::Request();
}
}

#endif
