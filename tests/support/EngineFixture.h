#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "support/TempDir.h"

namespace bw::test {

// A headless engine over the shipped assets and a temporary data folder, with a
// fixed frame step. One per test.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineTest();
    ~EngineTest() override;
    // Shuts the engine down (OnDisable/OnDestroy of everything) while the
    // derived fixture's members still exist.
    void TearDown() override;

    // Opens the preferences store and the data folder files on the temp folder.
    void OpenStores();
    void Frames(int count, float step = kFrame);
    // Runs frames until `seconds` of real time have passed.
    void Seconds(float seconds, float step = kFrame);

    Engine& engine() { return *_engine; }
    World& world() { return _engine->world(); }

    TempDir dataDir;

private:
    std::unique_ptr<Engine> _engine;
};

}  // namespace bw::test
