/*
 * Builds an engine with a fixed seed and steps it by hand, so a test decides how much time passes.
 */
#include "support/EngineFixture.h"

#include <cmath>

#include "platform/os/Files.h"
#include "platform/store/PrefsStore.h"

namespace bw::test {

EngineTest::EngineTest() {
    Engine::Options options;
    options.assets = BW_TEST_ASSETS;
    options.seed = 12345;
    _engine = std::make_unique<Engine>(options);
}

EngineTest::~EngineTest() { _engine.reset(); }

void EngineTest::TearDown() { _engine.reset(); }

void EngineTest::OpenStores() {
    std::string error;
    auto store = PrefsStore::Open(dataDir.path() / "prefs.sqlite", error);
    ASSERT_TRUE(store) << error;
    _engine->SetPrefs(std::move(store));
    _engine->SetFiles(std::make_unique<Files>(dataDir.path()));
}

void EngineTest::Frames(int count, float step) {
    for (int i = 0; i < count; ++i) _engine->Frame(step);
}

void EngineTest::Seconds(float seconds, float step) {
    // The small subtraction keeps rounding from adding a frame: 2.5 seconds at 1/60 is 150 frames,
    // even if the division gives 150.00001.
    Frames(static_cast<int>(std::ceil(seconds / step - 1e-4f)), step);
}

}  // namespace bw::test
