#include <gtest/gtest.h>

#include "platform/os/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; echoing every line would bury failures.
    bw::Log::Get().SetEcho(false);
    return RUN_ALL_TESTS();
}
