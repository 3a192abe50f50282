// An animator controller file.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/render/AnimatorController.h"

// The result and the error text are dropped, so a refused input counts as a normal run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bw::fuzz::Scratch();
    std::string error;
    bw::AnimatorController::Parse(bw::fuzz::Text(data, size), "fuzz", error);
    return 0;
}
