#pragma once

#include <string>

#include "data/SkillDataContainer.h"
#include "platform/engine/SceneSingleton.h"

namespace bw {

// Answers "load / store the learned talent levels": the file "JsonData/SkillData.json"
// in the data folder, one compact JSON object plus a line feed, rewritten whole on
// every save:  {"100":{"Id":100,"Lv":0},"200":{"Id":200,"Lv":0},...}
//     SkillDataSaveManager::Instance().SaveDataJson({{"200", {200, 3}}});
class SkillDataSaveManager : public SceneSingleton<SkillDataSaveManager> {
public:
    static constexpr const char* kFolder = "JsonData";
    static constexpr const char* kFileName = "SkillData.json";
    // Beside the file: a copy of the last content written, restored when the file is found
    // empty or damaged.
    static constexpr const char* kBackupSuffix = ".bak";

    // Start-up: fills SkillDataContainer from the file, creating the folder, the
    // file and the default content (talents 100, 200, 300 at level 0) as needed.
    // A file that is not a talent object is kept beside it under a new name and
    // replaced by the default content. Throws DataError when the file cannot be
    // created or written.
    void ReadDataJson();
    // Stores one talent: `value` holds exactly one entry keyed by its base id.
    // Replaces that entry in place or appends it, then rewrites the file.
    // False (logged) when the file could not be written; memory holds the new level.
    bool SaveDataJson(const SkillDataSaves& value);
    // Creates the folder and an empty file if they are missing.
    void CreateFile();

    void Inspect(FieldList& out) const override;
    // The talents of a file text, or nullopt (with `problem`) when it is not of the file's form.
    static std::optional<SkillDataSaves> Parse(const std::string& text, std::string& problem);
    // True once ReadDataJson restored the talents from the backup copy.
    bool RestoredFromBackup() const { return _restoredFromBackup; }

private:
    void Init();
    void InitData();
    void KeepDamagedFile(const std::string& problem);
    std::string BackupName() const;
    bool RestoreBackup();

    std::string _path;  // relative to the data folder
    std::string _fileName;
    std::string _localName;
    bool _restoredFromBackup = false;
};

}  // namespace bw
