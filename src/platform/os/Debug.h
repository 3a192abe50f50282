#pragma once

#include <string_view>

namespace bw {

// The calls game code logs with; they go to bw::Log.
struct Debug {
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
};

}  // namespace bw
