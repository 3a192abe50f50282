// The saved run's keys in the preferences store, read back by the resume flow: every key
// may hold anything (a number of any size, a text, the wrong kind).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/App.h"
#include "platform/engine/Prefs.h"
#include "platform/os/SafeJson.h"
#include "round/SavedGameProgress.h"

using namespace bw;

namespace {

// The input is one JSON object of key -> value; whole numbers that fit go in as integers,
// other numbers as floats, texts as texts.
void Store(const std::string& key, const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            Prefs::SetInt(key, static_cast<int>(n));
        else
            Prefs::SetFloat(key, static_cast<float>(n));
    } else if (value.is_number()) {
        Prefs::SetFloat(key, value.get<float>());
    } else if (value.is_string()) {
        Prefs::SetString(key, value.get<std::string>());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made first, so the log and the scratch folder outlive the game at exit.
    static const std::filesystem::path& scratch = fuzz::Scratch();
    static std::unique_ptr<App> app;
    static std::vector<std::string> written;
    if (!app) {
        AppOptions options;
        options.headless = true;
        options.dataDir = scratch / "data";
        options.assets = BW_FUZZ_ASSETS;
        app = std::make_unique<App>(options);
        if (app->Start() != 0) std::abort();
    }
    for (const std::string& key : written) Prefs::DeleteKey(key);
    written.clear();
    SafeJson::Error fault;
    auto record = SafeJson::Parse(fuzz::Text(data, size), fault);
    if (!record || !record->is_object()) return 0;
    for (const auto& [key, value] : record->items()) {
        Store(key, value);
        written.push_back(key);
    }
    Prefs::SetInt(SavedGameProgress::kFlag, 1);
    written.emplace_back(SavedGameProgress::kFlag);
    SavedGameProgress::Resume();
    app->RunFrames(3);
    return 0;
}
