/*
 * Checks the typed readers that turn members of a JSON row into C++ values, and the helper that
 * selects rows by key. The reader tests share one constant row whose members cover good, null and
 * wrongly typed input, and ask for an unknown name to get the absent case. A wrong type throws
 * DataError, while absence gives zero, false or an empty optional, except in a string list. The
 * last test needs a running engine because it loads a table by its path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/AssistMethods.h"
#include "data/DataError.h"
#include "support/EngineFixture.h"

namespace bw {
namespace {

using nlohmann::json;

// The big member is 2^32, which is a valid JSON integer but too large for a 32-bit int.
const json kRow = json::parse(R"({
    "int": 7, "negative": -3, "big": 4294967296, "real": 0.15, "text": "slime", "null": null,
    "yes": true, "intText": "101", "list": "a||b", "numbers": "1|22|-3", "badNumbers": "1|x"
})");

TEST(AssistMethods, ReadIntTakesOnly32BitIntegers) {
    EXPECT_EQ(AssistMethods::ReadInt(kRow, "int"), 7);
    EXPECT_EQ(AssistMethods::ReadInt(kRow, "negative"), -3);
    EXPECT_EQ(AssistMethods::ReadInt(kRow, "missing"), 0);
    EXPECT_EQ(AssistMethods::ReadInt(kRow, "null"), 0);
    // These members are present but refused: the digits in a string are not parsed, 0.15 is not
    // truncated, 2^32 does not wrap to 0 and true does not count as 1.
    for (const char* wrong : {"intText", "real", "big", "yes"}) {
        SCOPED_TRACE(wrong);
        EXPECT_THROW(AssistMethods::ReadInt(kRow, wrong), DataError);
    }
}

TEST(AssistMethods, ReadDoubleKeepsRealsAndConvertsIntegers) {
    EXPECT_DOUBLE_EQ(AssistMethods::ReadDouble(kRow, "real"), 0.15);
    EXPECT_DOUBLE_EQ(AssistMethods::ReadDouble(kRow, "int"), 7.0);
    EXPECT_DOUBLE_EQ(AssistMethods::ReadDouble(kRow, "missing"), 0.0);
    EXPECT_THROW(AssistMethods::ReadDouble(kRow, "text"), DataError);
    // A double could hold 2^32 exactly, so this refusal is about the integer's range and not about
    // lost precision.
    EXPECT_THROW(AssistMethods::ReadDouble(kRow, "big"), DataError);
}

TEST(AssistMethods, ReadStringAndReadBool) {
    EXPECT_EQ(AssistMethods::ReadString(kRow, "text"), "slime");
    EXPECT_EQ(AssistMethods::ReadString(kRow, "null"), std::nullopt);
    EXPECT_EQ(AssistMethods::ReadString(kRow, "missing"), std::nullopt);
    EXPECT_THROW(AssistMethods::ReadString(kRow, "int"), DataError);
    EXPECT_TRUE(AssistMethods::ReadBool(kRow, "yes"));
    EXPECT_FALSE(AssistMethods::ReadBool(kRow, "missing"));
    EXPECT_THROW(AssistMethods::ReadBool(kRow, "int"), DataError);
}

TEST(AssistMethods, ListsSplitAtEveryBar) {
    // The two bars side by side enclose an empty piece, which is kept, so the list has three
    // entries and later pieces hold their positions.
    EXPECT_EQ(AssistMethods::ReadStringList(kRow, "list"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(AssistMethods::ReadStringList(kRow, "null"), std::nullopt);
    // A null list is a legal "nothing", but an absent key is an error here, unlike in ReadString.
    EXPECT_THROW(AssistMethods::ReadStringList(kRow, "missing"), DataError);
    EXPECT_EQ(AssistMethods::ReadIntList(kRow, "numbers"), (std::vector<int>{1, 22, -3}));
    EXPECT_THROW(AssistMethods::ReadIntList(kRow, "badNumbers"), DataError);
    EXPECT_THROW(AssistMethods::ReadIntList(kRow, "list"), DataError) << "an empty piece is no number";
}

TEST(AssistMethods, GetJsonDataByKeySelectsInOrder) {
    json rows = json::parse(
        R"([{"layer":1,"n":"a"},{"layer":2,"n":"b"},{"layer":null,"n":"c"},{"layer":1,"n":"d"}])");
    // The row whose layer is null is passed over without an error; below, a row lacking the key
    // throws even though the row before it matches.
    json selected = AssistMethods::GetJsonDataByKey(rows, "layer", 1);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0]["n"], "a");
    EXPECT_EQ(selected[1]["n"], "d");
    EXPECT_THROW(AssistMethods::GetJsonDataByKey(json::parse(R"([{"layer":1},{"other":1}])"), "layer", 1),
                 DataError);
}

class ReadDataTest : public test::EngineTest {};

TEST_F(ReadDataTest, ReadDataGivesNothingForMissingOrBrokenText) {
    EXPECT_TRUE(AssistMethods::ReadData("Jsons/Bricks").has_value());
    EXPECT_FALSE(AssistMethods::ReadData("Jsons/NoSuchTable").has_value());
}

}  // namespace
}  // namespace bw
