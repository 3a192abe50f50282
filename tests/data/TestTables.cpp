/*
 * Feeds small JSON texts, and then the shipped tables, to the data managers and checks the rows,
 * defaults, errors and warnings that come out. The managers are singletons shared by the whole
 * process, so a case that needs an empty table resets the registry first. The small texts are
 * placed in a manager's data and read with LoadData, while the shipped tables go through LoadJson.
 * The checks on the shipped tables hold relations between rows and between tables, such as each
 * level naming a monster that exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "data/BricksDataManager.h"
#include "data/DataError.h"
#include "data/LvDifDataManager.h"
#include "data/MonsterDataManager.h"
#include "platform/engine/SingletonRegistry.h"
#include "data/SkillDataManager.h"
#include "platform/os/LogCapture.h"
#include "support/EngineFixture.h"

namespace bw {
namespace {

using nlohmann::json;

// Resets before and after each test: before, because an earlier test in the process may have
// loaded tables, and after, so that the made-up rows here reach no later one.
class TablesTest : public test::EngineTest {
protected:
    TablesTest() { SingletonRegistry::ResetAll(); }
    ~TablesTest() override { SingletonRegistry::ResetAll(); }

    // Goes round the file and hands the parsed text straight to LoadData. The text must be valid
    // JSON, since json::parse throws its own exception type and not the DataError the tests wait
    // for. After a ResetAll, fetch the manager again instead of using an older reference.
    template <class Manager>
    Manager& LoadFrom(const char* text) {
        Manager& manager = Manager::Instance();
        manager.data = json::parse(text);
        manager.LoadData();
        return manager;
    }
};

TEST_F(TablesTest, RowsReadTheirMembersWithDefaults) {
    auto& bricks = LoadFrom<BricksDataManager>(R"([{"Id":"row_1","Type":"row","Damage":10,"Cd":1,"Lv":1}])");
    const BricksData& brick = bricks.dataDic.at("row_1");
    EXPECT_EQ(brick.Type, "row");
    EXPECT_EQ(brick.Damage, 10);
    EXPECT_DOUBLE_EQ(brick.Cd, 1.0) << "an integer Cd loads as a double";
    EXPECT_DOUBLE_EQ(brick.EffectValue, 0.0);

    auto& monsters = LoadFrom<MonsterDataManager>(R"([{"id":"slime","prefab":"Slime"}])");
    EXPECT_EQ(monsters.dataDic.at("slime").hp, 0) << "a missing hp reads 0";

    // The numeric id 101 becomes the text key "101" in dataDic, which is how the other tables are
    // looked up too.
    auto& skills = LoadFrom<SkillDataManager>(R"([{"id":101,"icon":"HpUp","value":0.15,"cost":300,"lv":1}])");
    const SkillData& skill = skills.dataDic.at("101");
    EXPECT_EQ(skill.value, 0.15);
    EXPECT_EQ(skill.cost, 300);
    // A missing name stays apart from an empty one, unlike a missing number, which reads 0.
    EXPECT_EQ(skill.name, std::nullopt);
}

TEST_F(TablesTest, LoadFailsAtTheFaultyRowAndKeepsTheRowsBefore) {
    // Rows are stored one by one until the first bad one throws, so rowsKept is the count of good
    // rows before it: 1 where the second element is at fault, 0 where the document is not an
    // array.
    struct Case {
        const char* text;
        size_t rowsKept;
    };
    const Case cases[] = {
        {R"([{"id":101,"layer":1,"level":1},{"id":"102"}])", 1},  // id as a string
        {R"([{"id":101,"layer":1,"level":1},{"id":101}])", 1},    // duplicate key
        {R"([{"id":101,"layer":1,"level":1},7])", 1},             // element not an object
        {R"({"id":101})", 0},                                     // not an array
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SingletonRegistry::ResetAll();
        EXPECT_THROW(LoadFrom<LvDifDataManager>(c.text), DataError);
        EXPECT_EQ(LvDifDataManager::Instance().dataDic.size(), c.rowsKept);
    }
    SingletonRegistry::ResetAll();
    // No document at all is an error, whereas an empty array is a valid table with no rows.
    LvDifDataManager::Instance().data.reset();
    EXPECT_THROW(LvDifDataManager::Instance().LoadData(), DataError) << "absent document";
}

TEST_F(TablesTest, ErrorsNameTheTableAndTheRow) {
    try {
        // Rows are counted from 1 in the message, so the second element, with its text id, is row
        // 2. The first one passes although it has no layer or level.
        LoadFrom<LvDifDataManager>(R"([{"id":101},{"id":"102"}])");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Jsons/LvDif"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("row 2"), std::string::npos) << e.what();
    }
}

TEST_F(TablesTest, EmptyTableAndLayerCounting) {
    EXPECT_EQ(LoadFrom<LvDifDataManager>("[]").LayerCount(), 0);
    SingletonRegistry::ResetAll();
    // Two different layers occur, 1 and 2, and two rows belong to layer 1. Asking for a layer
    // without rows gives 0, not an error.
    auto& levels = LoadFrom<LvDifDataManager>(
        R"([{"id":101,"layer":1,"level":1},{"id":102,"layer":1,"level":2},{"id":201,"layer":2,"level":1}])");
    EXPECT_EQ(levels.LayerCount(), 2);
    EXPECT_EQ(levels.LevelCount(1), 2);
    EXPECT_EQ(levels.LevelCount(3), 0);
}

TEST_F(TablesTest, RowsOutOfIdOrderLoadWithAWarning) {
    struct Case {
        const char* rows;
        bool warned;
    } cases[] = {
        {R"([{"id":102},{"id":101}])", true},
        {R"([{"id":905},{"id":1001}])", false},  // ids compare by value, not as text
        {R"([{"id":1001},{"id":905}])", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        SingletonRegistry::ResetAll();
        LogCapture log;
        auto& levels = LoadFrom<LvDifDataManager>(c.rows);
        // Wrong order is only warned about; both rows still load.
        EXPECT_EQ(levels.dataDic.size(), 2u);
        EXPECT_EQ(log.Contains("out of id order"), c.warned);
    }
}

// The shipped content: what the other parts of the game rely on.
class ShippedTablesTest : public TablesTest {
protected:
    // The base constructor has already reset the registry when this body runs, so each table is
    // read into an empty manager.
    ShippedTablesTest() {
        BricksDataManager::Instance().LoadJson();
        LvDifDataManager::Instance().LoadJson();
        MonsterDataManager::Instance().LoadJson();
        SkillDataManager::Instance().LoadJson();
    }
};

TEST_F(ShippedTablesTest, LoadWithoutWarnings) {
    // The fixture loaded the tables before this test could capture the log, so they are dropped
    // and loaded again while it listens.
    SingletonRegistry::ResetAll();
    LogCapture log;
    BricksDataManager::Instance().LoadJson();
    LvDifDataManager::Instance().LoadJson();
    MonsterDataManager::Instance().LoadJson();
    SkillDataManager::Instance().LoadJson();
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, LogLevel::Warning) << entry.text;
}

TEST_F(ShippedTablesTest, LayersHaveLevelsEndingInABossAndKnownMonsters) {
    const auto& levels = LvDifDataManager::Instance().dataDic;
    const auto& monsters = MonsterDataManager::Instance().dataDic;
    ASSERT_EQ(LvDifDataManager::Instance().LayerCount(), 10);
    for (int layer = 1; layer <= 10; ++layer) {
        SCOPED_TRACE(layer);
        int count = LvDifDataManager::Instance().LevelCount(layer);
        EXPECT_GE(count, 5);
        EXPECT_LE(count, 9);
        for (int level = 1; level <= count; ++level) {
            // The key is layer * 100 + level: level 3 of layer 10 is row 1003. With at most 9
            // levels a layer, the numbers of two layers cannot meet.
            auto row = levels.find(std::to_string(layer * 100 + level));
            ASSERT_NE(row, levels.end()) << "levels are numbered 1.." << count;
            EXPECT_GT(row->second.num, 0);
            EXPECT_GT(row->second.goldReward, 0);
            ASSERT_TRUE(row->second.monsterId);
            EXPECT_TRUE(monsters.count(*row->second.monsterId)) << *row->second.monsterId;
        }
        EXPECT_EQ(levels.at(std::to_string(layer * 100 + count)).type, 2) << "the last level is a boss";
    }
    // A row without hp would load as 0, so this also catches a forgotten member.
    for (const auto& [id, monster] : monsters) {
        EXPECT_GT(monster.hp, 0) << id;
        EXPECT_TRUE(monster.prefab && !monster.prefab->empty()) << id;
    }
}

TEST_F(ShippedTablesTest, EveryBrickKindHasTowerRowsForLevelsOneToSix) {
    const auto& bricks = BricksDataManager::Instance().dataDic;
    for (const std::string kind : {"row", "3by3", "column", "slow", "treasure"}) {
        for (int lv = 1; lv <= 6; ++lv) {
            std::string id = kind + "_" + std::to_string(lv);
            SCOPED_TRACE(id);
            auto row = bricks.find(id);
            ASSERT_NE(row, bricks.end());
            EXPECT_EQ(row->second.Type, kind);
            EXPECT_EQ(row->second.Lv, lv);
            if (kind == "slow") {
                EXPECT_GT(row->second.EffectValue, 0);
                EXPECT_LT(row->second.EffectValue, 1);
            } else if (kind == "treasure") {
                // The value is checked as a whole number: 0.9 would be cut to 0 and fail, 1.5
                // counts as 1.
                EXPECT_GE(static_cast<int>(row->second.EffectValue), 1);
            } else {
                EXPECT_GT(row->second.Damage, 0);
                EXPECT_GT(row->second.Cd, 0);
            }
        }
    }
}

// Every level the talent screen lets the player learn has its row, so a paid level
// always has an effect; the icons exist and no two talents share one.
TEST_F(ShippedTablesTest, TalentsHaveARowForEveryLearnableLevel) {
    const auto& skills = SkillDataManager::Instance().dataDic;
    std::map<std::string, int> rowsPerIcon;
    // Counts the rows of all talents by icon; rows without one are counted together under the
    // empty name.
    for (const auto& [id, row] : skills) ++rowsPerIcon[row.icon.value_or("")];
    std::set<std::string> iconsSeen;
    for (int base : {100, 200, 300, 400}) {
        SCOPED_TRACE(base);
        ASSERT_TRUE(skills.count(std::to_string(base)));
        const SkillData& baseRow = skills.at(std::to_string(base));
        EXPECT_EQ(baseRow.lv, 0);
        int level = 0;
        // Learning goes on while the shown row's icon counts more rows than the level.
        while (level < rowsPerIcon[skills.at(std::to_string(base + level)).icon.value_or("")]) {
            ++level;
            ASSERT_TRUE(skills.count(std::to_string(base + level)))
                << "learnable level " << level << " has no row";
        }
        EXPECT_GE(level, 5) << "learnable levels";
        for (int lv = 0; lv <= level; ++lv) {
            const SkillData& row = skills.at(std::to_string(base + lv));
            EXPECT_EQ(row.lv, lv);
            EXPECT_TRUE(row.name && !row.name->empty());
            EXPECT_TRUE(row.des && !row.des->empty());
            // A higher level may equal the one below but never be worse; level 0 has no row below
            // it and need only not be negative.
            EXPECT_GE(row.value, lv == 0 ? 0 : skills.at(std::to_string(base + lv - 1)).value);
            EXPECT_TRUE(
                std::filesystem::exists(std::string(BW_TEST_ASSETS) + "/Art/Skill/" + *row.icon + ".svg"))
                << *row.icon;
            iconsSeen.insert(*row.icon);
        }
        for (const auto& [id, row] : skills) {
            // Whole division gives the talent of a row: 203 / 100 is 2, so it belongs to base 200.
            if (row.id / 100 != base / 100) {
                EXPECT_NE(row.icon, baseRow.icon) << "icons are per talent";
            }
        }
    }
    // Equal sizes mean that each icon in the table was met on a learnable row. An icon used only
    // by rows outside those levels would make the table's count larger.
    EXPECT_EQ(iconsSeen.size(), rowsPerIcon.size());
}

}  // namespace
}  // namespace bw
