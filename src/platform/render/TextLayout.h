#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Breaks a UTF-8 text into lines: at "\r\n", "\n" or "\r", and, when wrapping,
// wherever the next character would pass the width. Latin words move whole to
// the next line when they can; Chinese breaks between any two characters, but no
// line opens with a closing mark (，。！？、）): the character before it comes
// along (on a line too short to give one away, the mark hangs past the width).
// A wrapped text never ends in a line of one Chinese character.
class TextLayout {
public:
    using Measure = std::function<float(std::string_view line)>;
    static std::vector<std::string> BreakLines(std::string_view text, float maxWidth, bool wrap,
                                               const Measure& measure);
    // Byte length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
    static size_t SequenceLength(unsigned char lead);
};

}  // namespace bw
