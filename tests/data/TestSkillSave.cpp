/*
 * Starts the game on a temporary data folder whose talent file is missing, valid, damaged or half
 * written, and checks what the file, the learned levels and the log hold afterwards. Levels are
 * saved through SkillDataSaveManager and read back through SkillDataContainer, SkillEffect or
 * TalentPurchase; a relaunch in between shows that a value came from disk and not from memory. A
 * test that brings its own file must write it before the launch, because start-up fills in the
 * defaults when there is none. The last two tests add the coins, which live in a different store
 * and are tied to the level by a note under kPendingKey.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <filesystem>

#include "StartupFixture.h"
#include "app/GameStart.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"
#include "data/SkillDataSaveManager.h"
#include "data/SkillEffect.h"
#include "data/TalentPurchase.h"
#include "data/GameBaseModel.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "JsonData/SkillData.json";
// Compared byte for byte, so the key order and the closing newline count. Talent 400 is left out
// on purpose of the tests: without an entry it must read as level 0.
constexpr const char* kDefault =
    "{\"100\":{\"Id\":100,\"Lv\":0},\"200\":{\"Id\":200,\"Lv\":0},\"300\":{\"Id\":300,\"Lv\":0}}\n";

class SkillSaveTest : public StartupTest {
protected:
    // The folder is made first because a stream does not create directories. The temporary stream
    // closes at the end of its statement, so the text is in the file before the next launch reads
    // it; binary mode keeps the newlines as given.
    void WriteTalentFile(const std::string& text) {
        fs::create_directories(dataDir.path() / "JsonData");
        std::ofstream(dataDir.path() / kFile, std::ios::binary) << text;
    }
    // Saves a map holding just this one talent. The others must survive that, so the tests lean on
    // SaveDataJson merging the entry into what is stored instead of replacing the file's content.
    bool Learn(int base, int lv) {
        SkillDataSaves one;
        one[std::to_string(base)] = SkillDataSave{base, lv};
        return SkillDataSaveManager::Instance().SaveDataJson(one);
    }
    std::vector<std::string> FilesInTalentFolder() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir.path() / "JsonData"))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified. The damaged-file test takes files[1] as the kept copy,
        // so its name has to sort between the other two.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SkillSaveTest, FirstLaunchCreatesTheDefaultFileByteForByte) {
    LogCapture log;
    Launch();
    EXPECT_EQ(ReadDataFile(kFile), kDefault);
    EXPECT_TRUE(log.Contains("找不到存档文件"));
    EXPECT_TRUE(log.Contains("数据为空,初始化數據"));
    EXPECT_EQ(log.Count("保存成功"), 3) << "rewritten once per default talent";
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(400), 0);
}

TEST_F(SkillSaveTest, LearningAppendsNewTalentsAndReplacesKnownOnesInPlace) {
    Launch();
    ASSERT_TRUE(Learn(400, 1));
    ASSERT_TRUE(Learn(200, 3));
    // 200 changes its level between its old neighbours, while 400, which the defaults do not hold,
    // goes to the end.
    EXPECT_EQ(ReadDataFile(kFile),
              "{\"100\":{\"Id\":100,\"Lv\":0},\"200\":{\"Id\":200,\"Lv\":3},\"300\":{\"Id\":300,\"Lv\":0},"
              "\"400\":{\"Id\":400,\"Lv\":1}}\n");
    Relaunch();
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(200), 3);
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(400), 1);
    EXPECT_EQ(SkillDataContainer::Instance().DataSavesDic()->begin()->first, "100") << "file order kept";
}

TEST_F(SkillSaveTest, AnEmptyFileGetsTheDefaultsAndADeletedOneIsRecreated) {
    WriteTalentFile("");
    Launch();
    EXPECT_EQ(ReadDataFile(kFile), kDefault);
    // A level other than 0, so that the 0 read at the end can only mean that the defaults were
    // written again.
    Learn(100, 2);
    fs::remove(dataDir.path() / kFile);
    fs::remove(dataDir.path() / (std::string(kFile) + ".bak"));  // no last good copy either
    Relaunch();
    EXPECT_EQ(ReadDataFile(kFile), kDefault);
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(100), 0);
}

// Whatever happened to the file, the last save comes back from its copy, with a log line.
TEST_F(SkillSaveTest, ALostOrDamagedFileIsRestoredFromItsLastGoodCopy) {
    // Three ways to lose the content: no file, a file cut to zero bytes by opening it for writing,
    // and text whose number 1e400 is beyond the range of a double.
    const std::pair<const char*, std::function<void(const fs::path&)>> losses[] = {
        {"deleted", [](const fs::path& f) { fs::remove(f); }},
        {"emptied", [](const fs::path& f) { std::ofstream{f}; }},
        {"damaged", [](const fs::path& f) { std::ofstream{f} << "{\"100\":{\"Id\":100,\"Lv\":1e400}}"; }},
    };
    Launch();
    ASSERT_TRUE(Learn(100, 2));
    // Level 2 is learned once, before the loop. Each later loss therefore hits the file that the
    // previous relaunch restored, which also shows that restoring leaves the good copy in place
    // for another time.
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        lose(dataDir.path() / kFile);
        LogCapture log;
        Relaunch();
        EXPECT_TRUE(world().FindObjectOfType<GameStart>()->Started());
        EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(100), 2);
        EXPECT_TRUE(SkillDataSaveManager::Instance().RestoredFromBackup());
        EXPECT_TRUE(log.Contains("restored from its last good copy"));
        EXPECT_EQ(ReadDataFile(kFile),
                  "{\"100\":{\"Id\":100,\"Lv\":2},\"200\":{\"Id\":200,\"Lv\":0},"
                  "\"300\":{\"Id\":300,\"Lv\":0}}\n");
    }
}

TEST_F(SkillSaveTest, TheStartUpRemovesUnfinishedWritesAndLogsOnlyTheFileSize) {
    // The text is used as a key in the file, so a log line that quoted the content would carry it.
    const std::string secret(5000, 'x');
    WriteTalentFile("{\"" + secret + "\":{\"Id\":100,\"Lv\":1}}");
    std::ofstream(dataDir.path() / (std::string(kFile) + ".tmp-123-0")) << "half a write";
    LogCapture log;
    Launch();
    EXPECT_FALSE(fs::exists(dataDir.path() / (std::string(kFile) + ".tmp-123-0")));
    EXPECT_FALSE(log.Contains(secret));
}

// A damaged file must not stop every launch: it is kept aside and the defaults start.
TEST_F(SkillSaveTest, ADamagedFileIsKeptAsideAndTheDefaultsAreUsed) {
    // In turn: a lone newline, an array, a row without Lv, a row that is no object, a text Id,
    // text cut off before its closing braces, a number out of range and very deep nesting. The
    // newline matters because a file of zero bytes is handled as empty, not as damaged.
    for (const char* damaged :
         {"\n", "[1,2]", "{\"100\":{\"Id\":100}}", "{\"100\":5}", "{\"100\":{\"Id\":\"a\",\"Lv\":1}}",
          "{\"100\":{\"Id\":100,\"Lv\":2", "{\"100\":{\"Id\":100,\"Lv\":1e400}}",
          "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
          "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"}) {
        SCOPED_TRACE(damaged);
        // Clears the kept copy and the backup of the previous case. With a backup left, the
        // relaunch would restore it instead of using the defaults, and the count of three files
        // would be off.
        fs::remove_all(dataDir.path() / "JsonData");
        WriteTalentFile(damaged);
        LogCapture log;
        Relaunch();
        EXPECT_TRUE(world().FindObjectOfType<GameStart>()->Started());
        EXPECT_EQ(ReadDataFile(kFile), kDefault);
        std::vector<std::string> files = FilesInTalentFolder();  // the file, the kept one, the backup
        ASSERT_EQ(files.size(), 3u);
        EXPECT_EQ(ReadDataFile("JsonData/" + files[1]), damaged) << files[1];
        EXPECT_TRUE(log.Contains("is damaged"));
    }
}

TEST_F(SkillSaveTest, AValidFileIsReadAsItIs) {
    // 300 stands before 100 and 200 is absent, so the final comparison would show any sorting,
    // filling in or rewriting at start-up.
    WriteTalentFile("{\"300\":{\"Id\":300,\"Lv\":2},\"100\":{\"Id\":100,\"Lv\":1}}\n");
    Launch();
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(300), 2);
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(200), 0);
    EXPECT_EQ(ReadDataFile(kFile), "{\"300\":{\"Id\":300,\"Lv\":2},\"100\":{\"Id\":100,\"Lv\":1}}\n")
        << "unchanged";
}

TEST_F(SkillSaveTest, EffectsFollowTheLearnedLevelsRow) {
    Launch();
    const auto& skills = SkillDataManager::Instance().dataDic;
    EXPECT_EQ(SkillEffect::HomeHp(), 5) << "level 0 row gives value 0";
    Learn(100, 2);
    // The row's key is the talent's base plus its level: base 100 at level 2 reads row 102.
    // Expected values come from the table, so a change of balance does not break the test. The
    // value is cut to a whole number before it is added to the 5.
    EXPECT_EQ(SkillEffect::HomeHp(), 5 + static_cast<int>(skills.at("102").value));
    Learn(200, 1);
    EXPECT_FLOAT_EQ(SkillEffect::AttackInterval(1.0f), 1.0f - static_cast<float>(skills.at("201").value));
    Learn(300, 3);
    EXPECT_FLOAT_EQ(SkillEffect::MonsterSpeed(2.0f),
                    2.0f * (1.0f - static_cast<float>(skills.at("303").value)));
    Learn(400, 4);
    // Here the cut comes last, after the multiplication: a value of 0.5 would give 1.5 * 35 = 52.5
    // and so 52 coins.
    EXPECT_EQ(SkillEffect::CoinReward(35), static_cast<int>((skills.at("404").value + 1) * 35));
    // 100 + 99 asks for row 199, which the table does not have.
    Learn(100, 99);
    EXPECT_EQ(SkillEffect::HomeHp(), 5) << "a level without a row gives no effect";
    // With no saved data at all each talent counts as level 0, and the reward stays the plain 35.
    SkillDataContainer::Instance().SetDataSavesDic(std::nullopt);
    EXPECT_EQ(SkillEffect::LearnedLevel(400), 0);
    EXPECT_EQ(SkillEffect::CoinReward(35), 35);
}

// The coins live in the store and the level in the talent file: whatever
// fails or is killed part-way, the coins and the level go together.
TEST_F(SkillSaveTest, ATalentPurchaseNeverKeepsTheCoinsWithoutTheLevelOrTheReverse) {
    struct Case {
        const char* name;
        // What the purchase got done before it stopped: 0 nothing past the coins,
        // 1 the talent file too; -1 the whole purchase, with the file unwritable.
        int reached;
        int coins;  // afterwards, of 500 (level 1 of talent 100 costs 80)
        int level;
    };
    Launch();
    // A purchase that cannot be saved takes nothing, which leaves 500 and level 0. After either
    // kill the relaunch has to end with the purchase complete: 500 - 80 = 420 and level 1, without
    // charging the 80 twice when the level was already written.
    for (Case c : {Case{"the talent file cannot be written", -1, 500, 0},
                   Case{"a kill after the coins were spent", 0, 420, 1},
                   Case{"a kill after the talent file was written", 1, 420, 1}}) {
        SCOPED_TRACE(c.name);
        // The previous case may have left level 1. This save also renews the last good copy, from
        // which the unwritable case gets level 0 back at its relaunch.
        ASSERT_TRUE(Learn(100, 0));
        GameBaseModel::Instance()->SetCion(500);
        const SkillData& hp = SkillDataManager::Instance().dataDic.at("100");
        if (c.reached < 0) {
            // A folder where the file should be: the rename over it fails.
            fs::remove(dataDir.path() / kFile);
            // The inner folder keeps the outer one from being empty, so a simple remove cannot
            // clear the way for the file either.
            fs::create_directories(dataDir.path() / kFile / "x");
            EXPECT_EQ(TalentPurchase::Learn(hp), TalentPurchase::Outcome::NotSaved);
            EXPECT_EQ(TalentPurchase::LearnedLevel(100), 0) << "nor in memory, for the next save to store";
            fs::remove_all(dataDir.path() / kFile);  // the next start takes the last good copy
        } else {
            // Runs the paying half alone, with talent, level and cost, and leaves the rest of the
            // purchase to the relaunch.
            ASSERT_TRUE(TalentPurchase::Spend(100, 1, 80));
            if (c.reached == 1) {
                ASSERT_TRUE(Learn(100, 1));
            }
        }
        Relaunch();
        EXPECT_EQ(GameBaseModel::Instance()->Cion(), c.coins);
        EXPECT_EQ(TalentPurchase::LearnedLevel(100), c.level);
        EXPECT_NE(ReadDataFile(kFile).find("\"100\":{\"Id\":100,\"Lv\":" + std::to_string(c.level) + "}"),
                  std::string::npos);
        // In all three cases the note must be gone, so that no later start finds a purchase to
        // finish.
        EXPECT_FALSE(Prefs::HasKey(TalentPurchase::kPendingKey));
    }
}

TEST_F(SkillSaveTest, APurchaseNoteOfNoKnownFormIsDropped) {
    Launch();
    GameBaseModel::Instance()->SetCion(500);
    // A usable note has three fields, such as 100:1:80 for talent, level and cost. These have too
    // few or too many, a letter for the level, or level 0; each must be removed without touching
    // coins or level.
    for (const char* note : {"100:1", "100:x:80", "100:0:80", "100:1:80:9", ""}) {
        SCOPED_TRACE(note);
        Prefs::SetString(TalentPurchase::kPendingKey, note);
        TalentPurchase::FinishInterrupted();
        EXPECT_FALSE(Prefs::HasKey(TalentPurchase::kPendingKey));
        EXPECT_EQ(GameBaseModel::Instance()->Cion(), 500);
        EXPECT_EQ(TalentPurchase::LearnedLevel(100), 0);
    }
}

}  // namespace
}  // namespace bw::test
