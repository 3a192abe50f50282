// One automation driver line against a running headless game.
#include <cstdint>
#include <memory>
#include <set>

#include "FuzzSupport.h"
#include "app/App.h"
#include "app/Driver.h"
#include "platform/os/SafeJson.h"

using namespace bw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made first, so the log and the scratch folder outlive the game at exit.
    static const std::filesystem::path& scratch = fuzz::Scratch();
    static std::unique_ptr<App> app;
    static std::unique_ptr<Driver> driver;
    if (!app) {
        AppOptions options;
        options.headless = true;
        options.drive = true;
        options.dataDir = scratch / "data";
        options.assets = BW_FUZZ_ASSETS;
        app = std::make_unique<App>(options);
        if (app->Start() != 0) std::abort();
        driver = std::make_unique<Driver>(*app);
    }
    std::string_view line = fuzz::Text(data, size);
    // Commands that only cost time or leave the run (long frame runs, files written,
    // quitting) are left out; their arguments are checked by the same helpers.
    static const std::set<std::string> skipped = {"frames", "advance", "screenshot", "quit", "layer.start"};
    SafeJson::Error fault;
    if (auto command = SafeJson::Parse(line, fault); command && command->is_object()) {
        auto cmd = command->find("cmd");
        if (cmd != command->end() && cmd->is_string() && skipped.count(cmd->get<std::string>())) return 0;
    }
    std::string answer = driver->HandleLine(line);
    SafeJson::Error answerFault;
    if (!SafeJson::Parse(answer, answerFault)) std::abort();  // every answer is one valid JSON line
    return 0;
}
