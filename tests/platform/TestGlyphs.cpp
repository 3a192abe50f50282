// Every character the game can show must exist in the shipped font, or the
// player sees empty boxes. Checks the string literals of the sources (raw ones
// too) and every text of the JSON files under assets/.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// Decodes UTF-8 and collects the code points beyond ASCII. For the bytes E7 82 B9 the length is 3,
// the lead keeps its low four bits (7), and each following byte shifts in six more: 7, then 0x1C2,
// then 0x70B9.
void AddCodepoints(std::string_view s, std::set<uint32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        unsigned char lead = static_cast<unsigned char>(s[i]);
        // Capped at the bytes left, so a sequence cut off at the end of the text is not read past
        // it.
        size_t len = std::min(TextLayout::SequenceLength(lead), s.size() - i);
        uint32_t cp = len == 1 ? lead : lead & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (cp >= 0x80) out.insert(cp);  // ASCII is in every font
        i += len;
    }
}

// The contents of "..." literals (escapes skipped; comments are not literals).
void LiteralsOf(const std::string& code, std::set<uint32_t>& out) {
    // One pass over the source with at most one of these flags set at a time. The comment states
    // are tested first, so that quotes inside a comment open nothing, and comment marks inside a
    // string are plain text.
    bool inString = false, lineComment = false, blockComment = false;
    std::string current;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (lineComment) {
            lineComment = c != '\n';
            continue;
        }
        if (blockComment) {
            if (c == '*' && i + 1 < code.size() && code[i + 1] == '/') {
                blockComment = false;
                ++i;
            }
            continue;
        }
        if (!inString) {
            if (c == '/' && i + 1 < code.size() && code[i + 1] == '/')
                lineComment = true;
            else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*')
                blockComment = true;
            else if (c == '"' && i > 0 && code[i - 1] == 'R') {
                // R"delim( ... )delim": quotes inside are text, not the end.
                size_t open = code.find('(', i);
                if (open == std::string::npos) break;
                // The delimiter is what stands between the opening quote and the parenthesis: for
                // R"x(ab)x" the closing text sought is )x" and the content is ab.
                std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
                size_t end = code.find(close, open);
                if (end == std::string::npos) break;
                AddCodepoints(std::string_view(code).substr(open + 1, end - open - 1), out);
                // Leaves i on the closing quote; the loop's own step then moves past it, so it is
                // not taken for the start of a new string.
                i = end + close.size() - 1;
            } else if (c == '"') {
                inString = true;
                current.clear();
            } else if (c == '\'') {
                // Skips character literals, or a double quote written as one would open a string.
                // The escape step keeps an escaped apostrophe from ending the literal early.
                while (++i < code.size() && code[i] != '\'')
                    if (code[i] == '\\') ++i;
            }
            continue;
        }
        if (c == '\\') {
            // Drops the character after the backslash too, so an escaped quote does not close the
            // string.
            ++i;
            continue;
        }
        if (c == '"') {
            inString = false;
            AddCodepoints(current, out);
            continue;
        }
        current += c;
    }
}

// Walks arrays and objects to every depth. Object keys are collected as well as values; numbers,
// booleans and nulls add nothing.
void StringsOf(const nlohmann::json& j, std::set<uint32_t>& out) {
    if (j.is_string()) AddCodepoints(j.get<std::string>(), out);
    if (!j.is_structured()) return;
    for (auto& v : j) StringsOf(v, out);
    if (j.is_object())
        for (auto& [k, v] : j.items()) AddCodepoints(k, out);
}

TEST(Glyphs, TheFontCoversEveryTextTheGameShips) {
    std::set<uint32_t> codepoints;
    fs::path root = fs::path(BW_TEST_ASSETS).parent_path();
    for (auto& e : fs::recursive_directory_iterator(root / "src")) {
        if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        LiteralsOf(s.str(), codepoints);
    }
    // Tables, template data and configuration: any of them may reach the screen.
    for (auto& e : fs::recursive_directory_iterator(root / "assets")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        // With exceptions turned off, bad JSON comes back as a discarded value, so the failure can
        // name the file and the scan goes on to the rest.
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded())
            ADD_FAILURE() << e.path() << " is not valid JSON, so its texts went unchecked";
        else
            StringsOf(j, codepoints);
    }
    // An empty set would let the loop below pass without checking a single character.
    ASSERT_FALSE(codepoints.empty());

    FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.Open(error)) << error;
    TTF_Font* font = fonts.Get(32, false);
    ASSERT_NE(font, nullptr);
    std::string missing;
    // Gathers all gaps before failing, so one run lists every missing character, once each and in
    // code point order.
    for (uint32_t cp : codepoints) {
        if (cp == 0xFEFF || (cp >= 0xFE00 && cp <= 0xFE0F)) continue;  // byte-order mark, variation selectors
        if (!TTF_GlyphIsProvided32(font, cp)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "U+%04X ", cp);
            missing += buf;
        }
    }
    EXPECT_TRUE(missing.empty()) << "characters without a glyph in " << fonts.file() << ": " << missing;
}

}  // namespace
}  // namespace bw::test
