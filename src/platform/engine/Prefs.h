#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bw {

// The preferences store of the running engine, as game code calls it. Reads
// are memory lookups; writes are pending until Flush. Without an open store
// (a test that did not open one) reads answer the default and writes are dropped
// with one log line.
struct Prefs {
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Flush();
    // Values that belong together (stamina and its clock, a reward and its mark): every
    // Set and Delete inside `write` becomes pending at once when it returns, so no flush,
    // from this thread or the system's, commits only part of them. Reads inside see the
    // new values. Flush afterwards to commit them.
    static void Together(const std::function<void()>& write);
};

}  // namespace bw
