/*
 * Follows the talent save file through its life: created with defaults, changed by learning, lost
 * or damaged, and recovered at the next launch. The tests plant or harm the file in the data
 * folder, start the game, then check the file's exact text and the levels that SkillDataContainer
 * reports. A save also leaves a .bak copy beside the file, and the start-up falls back from the
 * file to that copy and then to the defaults. The final test carries learned levels on into the
 * values that SkillEffect computes from the skill table.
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
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "JsonData/SkillData.json";
constexpr const char* kDefault =
    "{\"100\":{\"Id\":100,\"Lv\":0},\"200\":{\"Id\":200,\"Lv\":0},\"300\":{\"Id\":300,\"Lv\":0}}\n";

class SkillSaveTest : public StartupTest {
protected:
    void WriteTalentFile(const std::string& text) {
        // Tests call this before the first launch, when the folder may not exist yet, and opening
        // a stream does not create folders.
        fs::create_directories(dataDir.path() / "JsonData");
        // Binary mode keeps line ends as given, which the byte comparisons depend on.
        std::ofstream(dataDir.path() / kFile, std::ios::binary) << text;
    }
    // Passes a set holding one talent; SaveDataJson merges it into the saved ones, so the other
    // talents keep their levels. The map key is the talent id as text.
    bool Learn(int base, int lv) {
        SkillDataSaves one;
        one[std::to_string(base)] = SkillDataSave{base, lv};
        return SkillDataSaveManager::Instance().SaveDataJson(one);
    }
    std::vector<std::string> FilesInTalentFolder() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir.path() / "JsonData"))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, and a test below picks a file by its index.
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
    // Talent 400 is not among the defaults, and an unknown talent reads as level 0.
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(400), 0);
}

TEST_F(SkillSaveTest, LearningAppendsNewTalentsAndReplacesKnownOnesInPlace) {
    Launch();
    ASSERT_TRUE(Learn(400, 1));
    ASSERT_TRUE(Learn(200, 3));
    EXPECT_EQ(ReadDataFile(kFile),
              "{\"100\":{\"Id\":100,\"Lv\":0},\"200\":{\"Id\":200,\"Lv\":3},\"300\":{\"Id\":300,\"Lv\":0},"
              "\"400\":{\"Id\":400,\"Lv\":1}}\n");
    Relaunch();
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(200), 3);
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(400), 1);
    EXPECT_EQ(SkillDataContainer::Instance().DataSavesDic()->begin()->first, "100") << "file order kept";
}

TEST_F(SkillSaveTest, AnEmptyFileGetsTheDefaultsAndADeletedOneIsRecreated) {
    // A file of zero bytes counts as having no save and is not kept aside, whereas one holding a
    // lone newline is treated as damaged in a later test.
    WriteTalentFile("");
    Launch();
    EXPECT_EQ(ReadDataFile(kFile), kDefault);
    Learn(100, 2);
    // Both the file and its copy have to go; with the .bak file left in place, the level 2 just
    // learned would come back.
    fs::remove(dataDir.path() / kFile);
    fs::remove(dataDir.path() / (std::string(kFile) + ".bak"));  // no last good copy either
    Relaunch();
    EXPECT_EQ(ReadDataFile(kFile), kDefault);
    EXPECT_EQ(SkillDataContainer::Instance().LearnedLevel(100), 0);
}

// Whatever happened to the file, the last save comes back from its copy, with a log line.
TEST_F(SkillSaveTest, ALostOrDamagedFileIsRestoredFromItsLastGoodCopy) {
    // Opening an ofstream truncates the file, so the second entry leaves zero bytes. In the third,
    // 1e400 is well-formed JSON but lies above the largest double, about 1.8e308, so it cannot be
    // read as a number.
    const std::pair<const char*, std::function<void(const fs::path&)>> losses[] = {
        {"deleted", [](const fs::path& f) { fs::remove(f); }},
        {"emptied", [](const fs::path& f) { std::ofstream{f}; }},
        {"damaged", [](const fs::path& f) { std::ofstream{f} << "{\"100\":{\"Id\":100,\"Lv\":1e400}}"; }},
    };
    Launch();
    ASSERT_TRUE(Learn(100, 2));
    // The rounds build on each other: each harms the file that the round before restored, so a
    // restore that left no copy behind would fail in the next round.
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
    // A talent key this long would stand out if the start-up wrote the file's content to the log.
    const std::string secret(5000, 'x');
    WriteTalentFile("{\"" + secret + "\":{\"Id\":100,\"Lv\":1}}");
    // Imitates the leftover of a write that was interrupted before its temporary file could
    // replace the real one.
    std::ofstream(dataDir.path() / (std::string(kFile) + ".tmp-123-0")) << "half a write";
    LogCapture log;
    Launch();
    EXPECT_FALSE(fs::exists(dataDir.path() / (std::string(kFile) + ".tmp-123-0")));
    EXPECT_FALSE(log.Contains(secret));
}

// A damaged file must not stop every launch: it is kept aside and the defaults start.
TEST_F(SkillSaveTest, ADamagedFileIsKeptAsideAndTheDefaultsAreUsed) {
    // Covers text without a value, a wrong outer type, a missing Lv, an entry that is no object,
    // an Id given as text, a cut-off object, a number out of range and very deep nesting.
    for (const char* damaged :
         {"\n", "[1,2]", "{\"100\":{\"Id\":100}}", "{\"100\":5}", "{\"100\":{\"Id\":\"a\",\"Lv\":1}}",
          "{\"100\":{\"Id\":100,\"Lv\":2", "{\"100\":{\"Id\":100,\"Lv\":1e400}}",
          "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
          "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"}) {
        SCOPED_TRACE(damaged);
        // Clears the whole folder, because a .bak file from the previous round would be restored
        // instead of the defaults and would upset the file count.
        fs::remove_all(dataDir.path() / "JsonData");
        WriteTalentFile(damaged);
        LogCapture log;
        Relaunch();
        EXPECT_TRUE(world().FindObjectOfType<GameStart>()->Started());
        EXPECT_EQ(ReadDataFile(kFile), kDefault);
        std::vector<std::string> files = FilesInTalentFolder();  // the file, the kept one, the backup
        ASSERT_EQ(files.size(), 3u);
        // Index 1 relies on the sorted names: SkillData.json is a prefix of the others and comes
        // first, and the kept file's name has to sort before the .bak one.
        EXPECT_EQ(ReadDataFile("JsonData/" + files[1]), damaged) << files[1];
        EXPECT_TRUE(log.Contains("is damaged"));
    }
}

TEST_F(SkillSaveTest, AValidFileIsReadAsItIs) {
    // The talents are out of numeric order and 200 is absent, so unchanged text afterwards shows
    // that loading neither sorts the file nor fills in missing defaults.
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
    // A talent's row id is its base plus the level, so level 2 of talent 100 reads row 102. The
    // value is cut to an int before it is added to the base of 5.
    EXPECT_EQ(SkillEffect::HomeHp(), 5 + static_cast<int>(skills.at("102").value));
    Learn(200, 1);
    EXPECT_FLOAT_EQ(SkillEffect::AttackInterval(1.0f), 1.0f - static_cast<float>(skills.at("201").value));
    Learn(300, 3);
    EXPECT_FLOAT_EQ(SkillEffect::MonsterSpeed(2.0f),
                    2.0f * (1.0f - static_cast<float>(skills.at("303").value)));
    Learn(400, 4);
    // The product is formed first and truncated afterwards: a value of 0.5, for example, would
    // give 52.5 and so 52 coins.
    EXPECT_EQ(SkillEffect::CoinReward(35), static_cast<int>((skills.at("404").value + 1) * 35));
    Learn(100, 99);
    EXPECT_EQ(SkillEffect::HomeHp(), 5) << "a level without a row gives no effect";
    // Drops the learned levels altogether; every talent then reads as level 0, and a reward of 35
    // passes through unchanged.
    SkillDataContainer::Instance().SetDataSavesDic(std::nullopt);
    EXPECT_EQ(SkillEffect::LearnedLevel(400), 0);
    EXPECT_EQ(SkillEffect::CoinReward(35), 35);
}

}  // namespace
}  // namespace bw::test
