#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/WallClock.h"
#include "support/EngineFixture.h"

namespace bw::test {

// The start-up scene as the game builds it (canvas layers, field, "DontDestroy"
// with the profile, the stamina timer and the start-up component) on a headless
// engine with a temporary data folder, and a wall clock the test sets.
// Plain singletons (tables, file helper, talent container) are fresh per test.
class StartupTest : public EngineTest {
protected:
    StartupTest();
    ~StartupTest() override;

    // Builds the scene; the start-up runs in the next frame.
    void BuildScene();
    // BuildScene plus the frame in which the start-up runs.
    void Launch();
    // Ends this launch (scene and singletons gone, stores kept) and launches again.
    void Relaunch();

    void SetClock(const std::string& isoTime);
    void AdvanceClock(double seconds);
    LocalDateTime Now();

    // Serves resources from a copy of the shipped assets that the test may change.
    std::filesystem::path UseAssetCopy();
    void WriteAsset(const std::string& relative, const std::string& text);

    std::string ReadDataFile(const std::string& relative) const;

private:
    std::filesystem::path _assetCopy;
};

}  // namespace bw::test
