#pragma once

#include <cstdint>

namespace bw {

// Where text sits in its box: rows top to bottom, columns left to right.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 1 centre, 2 right.
inline int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }
// 0 top, 1 middle, 2 bottom.
inline int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace bw
