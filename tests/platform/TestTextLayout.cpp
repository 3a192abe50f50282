// Line breaking as the player sees it: no line opens with a closing mark, no
// wrapped text ends with one character left alone, Latin words stay whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/TextLayout.h"

namespace bw::test {
namespace {

// Every character is one unit wide, whatever its byte length.
float Characters(std::string_view line) {
    float n = 0;
    for (size_t i = 0; i < line.size(); i += TextLayout::SequenceLength(static_cast<unsigned char>(line[i])))
        ++n;
    return n;
}

struct BreakCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

class TextLayoutBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextLayoutBreaks, GivesTheExpectedLines) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(TextLayout::BreakLines(c.text, c.width, true, Characters), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextLayoutBreaks,
    ::testing::Values(
        BreakCase{"FitsOnOneLine", "金币不足", 8, {"金币不足"}},
        BreakCase{"HardBreaksKept", "连消!\r\n+3", 8, {"连消!", "+3"}},
        BreakCase{"ChineseBreaksAnywhere", "一二三四五六七八", 4, {"一二三四", "五六七八"}},
        BreakCase{"LoneLastCharacterTakesOneAlong", "一二三四五", 4, {"一二三", "四五"}},
        BreakCase{"ClosingMarkTakesItsCharacterAlong", "一二三四，五六", 4, {"一二三", "四，五六"}},
        BreakCase{"RunOfClosingMarksTakesOneCharacter", "一二三四！）五", 4, {"一二三", "四！）五"}},
        BreakCase{"MarkHangsWhenTheLineIsTooShort", "一二，三四", 2, {"一二，", "三四"}},
        BreakCase{"LoneMarkNeverEndsTheText", "一二三四。", 4, {"一二三", "四。"}},
        BreakCase{"LatinWordsMoveWhole", "tap to play", 8, {"tap to", "play"}},
        BreakCase{"LatinCommaStaysWithItsWord", "one two, three", 6, {"one", "two,", "three"}},
        BreakCase{"LatinLetterIsNotSplitOffItsWord", "abcd e", 4, {"abcd", "e"}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(TextLayout, WithoutWrappingOnlyHardBreaksCount) {
    EXPECT_EQ(TextLayout::BreakLines("一二三四五\n六", 2, false, Characters),
              (std::vector<std::string>{"一二三四五", "六"}));
}

}  // namespace
}  // namespace bw::test
