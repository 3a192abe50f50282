/*
 * Builds the start-up scene for tests and imitates closing and reopening the game. Launch installs
 * the scene and runs one frame; Relaunch first removes every object and singleton but leaves the
 * opened stores alone, so saved data carries over.
 */
#include "StartupFixture.h"

#include <fstream>
#include <sstream>

#include "app/StartupScene.h"
#include "app/GameStart.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "screens/ScreenTemplates.h"

namespace bw::test {

namespace fs = std::filesystem;

StartupTest::StartupTest() {
    // Clears singletons left by an earlier test before the stores are opened.
    SingletonRegistry::ResetAll();
    OpenStores();
    SetClock("2026-05-10 08:00:00");
    ScreenTemplates::Register(engine().templates());
}

StartupTest::~StartupTest() {
    SingletonRegistry::ResetAll();
    // The path is empty unless UseAssetCopy was called. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    if (!_assetCopy.empty()) {
        std::error_code ec;
        fs::remove_all(_assetCopy, ec);
    }
}

void StartupTest::BuildScene() {
    BuildStartupScene(world());
    GameStart::Install(world());
}

void StartupTest::Launch() {
    BuildScene();
    Frames(1);
}

void StartupTest::Relaunch() {
    // Objects go first, with a frame to finish, so that none of them outlives the singletons.
    for (GameObject* root : world().Roots()) DestroyImmediate(*root);
    Frames(1);
    SingletonRegistry::ResetAll();
    Launch();
}

void StartupTest::SetClock(const std::string& isoTime) {
    auto time = LocalDateTime::ParseIso(isoTime);
    ASSERT_TRUE(time) << isoTime;
    engine().simulatedClock()->Set(time->Ticks());
}

void StartupTest::AdvanceClock(double seconds) { engine().simulatedClock()->Advance(seconds); }

LocalDateTime StartupTest::Now() { return engine().clock().Now(); }

fs::path StartupTest::UseAssetCopy() {
    // Placed beside the data folder and named after it, so it never mixes with saved files.
    _assetCopy = dataDir.path().parent_path() / (dataDir.path().filename().string() + "-assets");
    fs::create_directories(_assetCopy);
    fs::copy(BW_TEST_ASSETS "/Jsons", _assetCopy / "Jsons",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    engine().resources() = Resources(_assetCopy);
    return _assetCopy;
}

// Needs UseAssetCopy first, as the path is relative to that copy.
void StartupTest::WriteAsset(const std::string& relative, const std::string& text) {
    std::ofstream(_assetCopy / relative, std::ios::binary) << text;
}

// A missing file reads as an empty string.
std::string StartupTest::ReadDataFile(const std::string& relative) const {
    std::ifstream in(dataDir.path() / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace bw::test
