#pragma once

#include <optional>
#include <string_view>

namespace bw {

// The kinds of brick. The names are written into saved progress exactly as here.
enum class BrickType {
    EMPTY = 0,
    NORMAL = 1,
    Ice = 2,
    Block = 3,
    COLUMN_CLEAR = 4,  // declared only: nothing creates these three
    RAINBOWCANDY = 5,
    LVUP = 6,
    COUNT = 7,  // the number of kinds, never a brick's kind
};

std::string_view BrickTypeName(BrickType type);
// The kind whose exact (case-sensitive) name, or decimal number, is `text`.
std::optional<BrickType> ParseBrickType(std::string_view text);

}  // namespace bw
