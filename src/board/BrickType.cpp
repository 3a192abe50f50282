/*
 * Converts brick kinds to their saved names and back through one table indexed by the enum's
 * value, so both must keep the same order.
 */
#include "board/BrickType.h"

#include <array>
#include <charconv>

namespace bw {

namespace {
constexpr std::array<std::string_view, 8> kNames = {"EMPTY",        "NORMAL",       "Ice",  "Block",
                                                    "COLUMN_CLEAR", "RAINBOWCANDY", "LVUP", "COUNT"};
}

std::string_view BrickTypeName(BrickType type) {
    auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : "EMPTY";
}

std::optional<BrickType> ParseBrickType(std::string_view text) {
    // Stops before the last entry: COUNT is no brick's kind.
    for (size_t i = 0; i + 1 < kNames.size(); ++i)
        if (text == kNames[i]) return static_cast<BrickType>(i);
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "3" gives Block, "7" and "3x" give nothing.
    if (ec == std::errc() && end == text.data() + text.size() && value >= 0 &&
        value < static_cast<int>(BrickType::COUNT))
        return static_cast<BrickType>(value);
    return std::nullopt;
}

}  // namespace bw
