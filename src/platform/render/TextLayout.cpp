/*
 * Splits text into display lines using a width function supplied by the caller. BreakLines cuts at
 * hard breaks first and passes a piece to Wrap only if it is too wide. Wrap adds one UTF-8
 * character at a time, and on overflow decides what moves down: a Latin word, a character that
 * accompanies a closing mark, or just the new character. Each hard line is wrapped by itself, so
 * the rule about a lone last character applies to each of them.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace bw {

namespace {

bool IsClosingMark(std::string_view ch) {
    static const char* marks[] = {"，", "。", "！", "？", "、", "）", "：", "；",
                                  "”",  "!",  "?",  ",",  ".",  ")",  ":",  ";"};
    for (const char* m : marks)
        if (ch == m) return true;
    return false;
}

std::vector<std::string_view> SplitHardBreaks(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        out.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Pushed even when empty: "a\n" gives "a" and "", and an empty text gives one empty line.
    out.push_back(text.substr(start));
    return out;
}

using Chars = std::vector<std::string_view>;

std::string Join(const Chars& chars) {
    std::string out;
    for (std::string_view ch : chars) out += ch;
    return out;
}

// Any one-byte character except a space counts, so digits and ASCII punctuation travel with a
// word.
bool IsWordLetter(std::string_view ch) { return ch.size() == 1 && ch != " "; }

// Moves the tail of `from` to the front of `to` so that `to` does not open with
// a closing mark; `from` keeps at least two characters, or nothing moves.
bool CarryTail(Chars& from, Chars& to) {
    size_t keep = from.size();
    // Steps back over closing marks until an ordinary character can lead the next line. From 甲乙丙！
    // with ， to place, it passes ！ and stops at 丙, leaving 甲乙 above 丙！，.
    do {
        if (keep <= 2) return false;
        --keep;
    } while (IsClosingMark(from[keep]));
    to.insert(to.begin(), from.begin() + static_cast<std::ptrdiff_t>(keep), from.end());
    from.resize(keep);
    return true;
}

void Wrap(std::string_view line, float maxWidth, const TextLayout::Measure& measure,
          std::vector<std::string>& out) {
    std::vector<Chars> lines(1);
    size_t lastSpace = std::string::npos;  // index in the current line
    for (size_t i = 0; i < line.size();) {
        // Clamped to what is left, so a sequence cut off at the end of the text is not read past
        // it.
        size_t len =
            std::min(TextLayout::SequenceLength(static_cast<unsigned char>(line[i])), line.size() - i);
        std::string_view ch = line.substr(i, len);
        i += len;
        Chars& current = lines.back();
        Chars candidate = current;
        candidate.push_back(ch);
        // An empty line takes its first character whatever the width, so the loop advances even
        // when nothing fits. Otherwise the joined line is measured as a whole, not as a sum of
        // characters.
        if (current.empty() || measure(Join(candidate)) <= maxWidth) {
            if (ch == " ") lastSpace = current.size();
            current = std::move(candidate);
            continue;
        }
        if (ch == " ") {  // a space at the break is dropped
            lines.emplace_back();
            lastSpace = std::string::npos;
            continue;
        }
        Chars next{ch};
        // If "ab cd" fits but 'e' does not, lastSpace is 2: "cde" starts the next line, "ab" stays
        // and the space goes. With no space in the line, the word is split at this letter.
        if (lastSpace != std::string::npos && IsWordLetter(ch)) {  // the Latin word moves whole
            next.assign(current.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1, current.end());
            next.push_back(ch);
            current.resize(lastSpace);
        } else if (IsClosingMark(ch) && !CarryTail(current, next)) {
            current.push_back(ch);  // too short to give a character away: the mark hangs
            continue;
        }
        lines.push_back(std::move(next));
        // The index belonged to the line just finished and would point at the wrong place in the
        // new one.
        lastSpace = std::string::npos;
    }
    // A last line of one character reads as a mistake: it takes company from the line above.
    if (lines.size() >= 2 && lines.back().size() == 1 && !IsWordLetter(lines[lines.size() - 2].back())) {
        Chars& above = lines[lines.size() - 2];
        Chars merged = lines.back();
        // Works on copies, so if the merged line turns out too wide both lines stay as they were.
        Chars shorter = above;
        if (CarryTail(shorter, merged) && measure(Join(merged)) <= maxWidth) {
            above = std::move(shorter);
            lines.back() = std::move(merged);
        }
    }
    for (const Chars& chars : lines) out.push_back(Join(chars));
}

}  // namespace

size_t TextLayout::SequenceLength(unsigned char lead) {
    // The lead byte's high bits give the length: 0xE6 >> 4 is 0xE, so three bytes. Continuation
    // bytes match no pattern and count as one, so a scan still moves forward.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::vector<std::string> TextLayout::BreakLines(std::string_view text, float maxWidth, bool wrap,
                                                const Measure& measure) {
    std::vector<std::string> lines;
    for (std::string_view hard : SplitHardBreaks(text)) {
        // A width of zero or less turns wrapping off, leaving only the hard breaks.
        if (!wrap || maxWidth <= 0 || measure(hard) <= maxWidth)
            lines.emplace_back(hard);
        else
            Wrap(hard, maxWidth, measure, lines);
    }
    return lines;
}

}  // namespace bw
