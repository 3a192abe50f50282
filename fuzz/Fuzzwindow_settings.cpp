// window.json in the data folder.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/window/WindowSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = bw::fuzz::Scratch() / "window.json";
    bw::fuzz::WriteFile(file, bw::fuzz::Text(data, size));
    auto loaded = bw::WindowSettings::Load(file);
    // A file that does not load is accepted; one that does must have a width from kMinSide to
    // kMaxSide inclusive, or the run aborts.
    if (loaded && (loaded->width < bw::WindowSettings::kMinSide || loaded->width > bw::WindowSettings::kMaxSide))
        std::abort();
    return 0;
}
