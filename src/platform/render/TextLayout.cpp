#include "platform/render/TextLayout.h"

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
    out.push_back(text.substr(start));
    return out;
}

void Wrap(std::string_view line, float maxWidth, const TextLayout::Measure& measure,
          std::vector<std::string>& out) {
    std::string current;
    size_t lastSpace = std::string::npos;  // in `current`
    for (size_t i = 0; i < line.size();) {
        size_t len = TextLayout::SequenceLength(static_cast<unsigned char>(line[i]));
        std::string_view ch = line.substr(i, len);
        i += len;
        std::string candidate = current + std::string(ch);
        if (current.empty() || measure(candidate) <= maxWidth || IsClosingMark(ch)) {
            if (ch == " ") lastSpace = current.size();
            current = std::move(candidate);
            continue;
        }
        if (ch == " ") {  // a space at the break is dropped
            out.push_back(current);
            current.clear();
            lastSpace = std::string::npos;
            continue;
        }
        if (lastSpace != std::string::npos && ch.size() == 1) {
            out.push_back(current.substr(0, lastSpace));
            current = current.substr(lastSpace + 1) + std::string(ch);
        } else {
            out.push_back(current);
            current = std::string(ch);
        }
        lastSpace = std::string::npos;
    }
    out.push_back(current);
}

}  // namespace

size_t TextLayout::SequenceLength(unsigned char lead) {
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
        if (!wrap || maxWidth <= 0 || measure(hard) <= maxWidth)
            lines.emplace_back(hard);
        else
            Wrap(hard, maxWidth, measure, lines);
    }
    return lines;
}

}  // namespace bw
