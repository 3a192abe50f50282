#include "app/App.h"
#include "app/BrowserRun.h"
#include "app/CommandLine.h"
#include "app/Monkey.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/window/VideoSession.h"

int main(int argc, char** argv) {
    bw::AppOptions options;
    if (auto code = bw::ParseCommandLine(argc, argv, options)) return *code;
    // A player at a terminal reads what went wrong; what went right is in the log file.
    bw::Log::Get().SetEchoLevel(options.verbose ? bw::LogLevel::Info : bw::LogLevel::Warning);
#ifdef __EMSCRIPTEN__
    return bw::RunInBrowser(std::move(options));
#else
    if (options.monkey) return bw::RunMonkey(options);
    if (!options.headless) bw::VideoSession::OfferComposeCache(bw::Files::DefaultCacheFolder());
    bw::App app(options);
    if (int code = app.Start(); code != 0) return code;
    return app.Run();
#endif
}
