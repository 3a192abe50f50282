#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bw {

// JSON that comes from outside the program (driver lines, data files, the talent file, the
// configuration): parsing never throws and never recurses without bound, and text that goes
// back out never fails on bytes that are not UTF-8.
struct SafeJson {
    // Deeper than any file the game ships, far below what would exhaust the stack when a
    // document is copied or written out again.
    static constexpr int kMaxDepth = 64;

    struct Error {
        std::string reason;          // "syntax error", "number out of range", "nested deeper than 64 levels"
        std::optional<size_t> byte;  // where the parser stopped, when it says
        // "<reason> at byte <n>": quotes none of the text, which may hold a secret.
        std::string Describe() const;
    };

    // Any kind of bad input gives `error`, never an exception.
    static std::optional<nlohmann::json> Parse(std::string_view text, Error& error, int maxDepth = kMaxDepth);

    // Numbers from data files, checked before they are narrowed: the member `key` of `object`
    // (`def` when absent) must be a number inside [lo, hi], and for Int a whole one; else
    // std::runtime_error names the key and the range.
    static int Int(const nlohmann::json& object, const char* key, int def, int lo, int hi);
    static float Float(const nlohmann::json& object, const char* key, float def, float lo, float hi);
    // The same for one value already in hand (an array element); `what` names it.
    static float FloatValue(const nlohmann::json& value, const std::string& what, float lo, float hi);

    // Compact text (or indented); bytes that are not UTF-8 become U+FFFD.
    template <typename JsonType>
    static std::string Dump(const JsonType& value, int indent = -1) {
        return value.dump(indent, ' ', false, JsonType::error_handler_t::replace);
    }
    // The text with every byte that is not part of valid UTF-8 replaced by U+FFFD.
    static std::string ValidUtf8(std::string_view text);
};

}  // namespace bw
