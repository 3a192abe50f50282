#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/os/Log.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; echoing every line would bury failures.
    bw::Log::Get().SetEcho(false);
    // Rasterised art of the tests (and of the game runs they start) stays out
    // of the player's cache folder.
    bw::test::TempDir cache;
    setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    // The game speaks the system's language until the player picks one; the
    // tests (and the game runs they start) read its default texts.
    setenv("LC_ALL", "C.UTF-8", 1);
    return RUN_ALL_TESTS();
}
