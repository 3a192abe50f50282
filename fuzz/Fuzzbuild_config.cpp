// assets/config/build.json.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/config/BuildConfig.h"

// Scratch() runs first for its side effect, turning the log echo off; its path goes unused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::fuzz::Scratch();
    std::string error;
    bw::BuildConfig::Parse(bw::fuzz::Text(data, size), error);
    return 0;
}
