/*
 * Loads the learned talents from their JSON file into SkillDataContainer and writes them back
 * after each change. ReadDataJson tries the main file, then the backup, then default entries, and
 * a damaged main file is moved aside first where possible. SaveDataJson merges one talent into the
 * shared dictionary and rewrites the whole file, then its backup. The container is the only copy
 * in memory, so loading must come before the first save, or that save would write a file without
 * the earlier talents.
 */
#include "data/SkillDataSaveManager.h"

#include <limits>

#include "data/DataError.h"
#include "data/FileManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/os/Debug.h"
#include "platform/os/Files.h"
#include "platform/os/SafeJson.h"

namespace bw {

namespace {

using Json = nlohmann::ordered_json;

bool IsInt32(const nlohmann::json& value) {
    // Unsigned values are tested first because is_number_integer is true for them too, and a huge
    // one would wrap when read as int64_t. 2147483647 passes and 2147483648 does not.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    int64_t v = value.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

std::string Serialize(const SkillDataSaves& saves) {
    Json file = Json::object();
    // The ordered JSON type keeps the dictionary's own order; the plain one would sort the keys.
    for (const auto& [key, save] : saves) file[key] = Json{{"Id", save.Id}, {"Lv", save.Lv}};
    return file.dump();
}

// Throws where FileManager would only report failure, because reading the talents cannot go on
// without the folder.
Files& DataFiles() {
    Files* files = Engine::Current().files();
    if (!files) throw DataError("the data folder is not open, so the talent file cannot be read");
    return *files;
}

}  // namespace

void SkillDataSaveManager::Init() {
    _path = kFolder;
    _fileName = kFileName;
    _localName = _path + "/" + _fileName;
}

// The folder must exist before the file can be written. An existing file is left untouched, so
// calling this again loses nothing.
void SkillDataSaveManager::CreateFile() {
    Files& files = DataFiles();
    FileManager& fileManager = FileManager::Instance();
    if (!fileManager.IsDirectorExists(_path)) {
        Debug::Log("创建一个");
        if (!files.CreateDirectories(_path))
            throw DataError("cannot create the talent folder \"" + _path + "\"");
    }
    _localName = _path + "/" + _fileName;
    if (fileManager.IsFileExists(_localName)) return;
    // The new file is empty on purpose: ReadDataJson takes empty text as "no data yet" and not as
    // damage.
    if (!files.WriteTextAtomic(_localName, ""))
        throw DataError("cannot create the talent file \"" + _localName + "\"");
    Debug::Log("创建一个");
}

void SkillDataSaveManager::ReadDataJson() {
    // Sets the names first, since the clean-up, the backup name and all the reads below depend on
    // _localName.
    Init();
    FileManager& fileManager = FileManager::Instance();
    // Left by writes a kill cut short; only this copy of the game writes here.
    DataFiles().RemoveTemporaries(_localName);
    DataFiles().RemoveTemporaries(BackupName());
    if (!fileManager.IsFileExists(_localName)) {
        Debug::Log("找不到存档文件");
        CreateFile();
        if (!fileManager.IsFileExists(_localName))
            throw DataError("the talent file \"" + _localName + "\" could not be created");
    }
    std::optional<std::string> text = fileManager.ReadTextFile(_localName);
    if (!text) throw DataError("the talent file \"" + _localName + "\" cannot be read");
    // A summary only: the file comes from outside and may be of any size.
    Debug::Log("读取的数据为: " + std::to_string(text->size()) + " bytes");
    std::string problem;
    // Empty text skips Parse, which would call it invalid JSON and have a merely new file treated
    // as damaged.
    std::optional<SkillDataSaves> saves = text->empty() ? std::nullopt : Parse(*text, problem);
    if (saves) {
        SkillDataContainer::Instance().SetDataSavesDic(std::move(*saves));
        return;
    }
    // An empty or damaged file must not stop every launch, nor silently reset the talents
    // while a sound copy of the last save exists.
    if (!text->empty()) KeepDamagedFile(problem);
    // Comes after the damaged file is moved aside, because a successful restore writes to that
    // same name. It is also tried for an empty file, so a main file that was lost can still be
    // recovered.
    if (RestoreBackup()) return;
    if (text->empty()) Debug::Log("数据为空,初始化數據");
    // Cleared before InitData, because SaveDataJson merges into whatever the container already
    // holds.
    SkillDataContainer::Instance().SetDataSavesDic(SkillDataSaves{});
    InitData();
}

std::string SkillDataSaveManager::BackupName() const { return _localName + kBackupSuffix; }

bool SkillDataSaveManager::RestoreBackup() {
    std::optional<std::string> text = FileManager::Instance().ReadTextFile(BackupName());
    std::string problem;
    // A missing, empty or unreadable backup all end as no result, and the caller goes on to the
    // defaults.
    std::optional<SkillDataSaves> saves = text && !text->empty() ? Parse(*text, problem) : std::nullopt;
    if (!saves) return false;
    SkillDataContainer::Instance().SetDataSavesDic(std::move(*saves));
    // SaveTextToFile adds a line feed of its own, so the ones read from the backup are dropped to
    // keep them from piling up.
    std::string_view content = *text;
    while (!content.empty() && content.back() == '\n') content.remove_suffix(1);
    if (!FileManager::Instance().SaveTextToFile(_localName, content)) {
        Debug::LogError("the talents were restored from \"" + BackupName() +
                        "\" but could not be written to \"" + _localName + "\"");
        // Still a success: the talents are in memory, and returning false would make the caller
        // replace them with level 0 entries. The restored flag stays unset because the file was
        // not rewritten.
        return true;
    }
    _restoredFromBackup = true;
    Debug::LogWarning("the talent file \"" + _localName + "\" was restored from its last good copy \"" +
                      BackupName() + "\"");
    return true;
}

// All or nothing: one bad entry rejects the whole text, so a partly read set of talents does not
// reach the container. On failure, problem holds the reason for the log.
std::optional<SkillDataSaves> SkillDataSaveManager::Parse(const std::string& text, std::string& problem) {
    SafeJson::Error fault;
    std::optional<nlohmann::json> parsed = SafeJson::Parse(text, fault);
    if (!parsed) {
        problem = "not valid JSON: " + fault.Describe();
        return std::nullopt;
    }
    const nlohmann::json& document = *parsed;
    if (!document.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    SkillDataSaves saves;
    for (const auto& [key, entry] : document.items()) {
        // The order matters: contains must succeed before the const operator[] is used, which is
        // undefined for an absent key. Extra members are ignored, while a value such as 1.0 is
        // refused because it is not an integer.
        if (!entry.is_object() || !entry.contains("Id") || !entry.contains("Lv") || !IsInt32(entry["Id"]) ||
            !IsInt32(entry["Lv"])) {
            problem =
                "the entry \"" + SafeJson::ValidUtf8(key) + "\" is not {\"Id\":<integer>,\"Lv\":<integer>}";
            return std::nullopt;
        }
        saves[key] = SkillDataSave{entry["Id"].get<int>(), entry["Lv"].get<int>()};
    }
    return saves;
}

void SkillDataSaveManager::KeepDamagedFile(const std::string& problem) {
    std::string keptAs;
    // MoveAside fills in keptAs, so the log can tell the player's support where the old content
    // went.
    if (DataFiles().MoveAside(_localName, keptAs)) {
        Debug::LogError("the talent file \"" + _localName + "\" is damaged (" + problem +
                        "); it is kept as \"" + keptAs + "\" and the talents start again at level 0");
        return;
    }
    Debug::LogError("the talent file \"" + _localName + "\" is damaged (" + problem +
                    ") and could not be moved aside; it is replaced by the default talents");
}

void SkillDataSaveManager::InitData() {
    // Writes level 0 for ids 100, 200 and 300, one call each because SaveDataJson takes a single
    // entry. An id without an entry reads as level 0 in LearnedLevel anyway.
    for (int i = 0; i < 3; ++i) {
        SkillDataSave save{100 + 100 * i, 0};
        SkillDataSaves one;
        one[std::to_string(save.Id)] = save;
        if (!SaveDataJson(one))
            throw DataError("cannot write the default talent file \"" + _localName + "\"");
    }
}

// Only the first entry of value is used; others are ignored. Memory changes before the file does,
// so after a failed write the new level counts for this session although the result is false.
bool SkillDataSaveManager::SaveDataJson(const SkillDataSaves& value) {
    if (value.empty()) {
        Debug::LogError("SaveDataJson was given no talent to store");
        return false;
    }
    // Lets a save work before ReadDataJson has set the names.
    if (_localName.empty()) Init();
    const auto& [key, save] = *value.begin();
    Debug::Log("传入的id = " + key);
    std::optional<SkillDataSaves>& saves = SkillDataContainer::Instance().DataSavesDic();
    // The container may hold no dictionary at all; an empty one is created so the entry has
    // somewhere to go.
    if (!saves) saves.emplace();
    if (auto it = saves->find(key); it != saves->end()) {
        Debug::Log("修改");
        it->second = save;
    } else {
        Debug::Log("新增");
        (*saves)[key] = save;
    }
    // The whole dictionary is written, not just the changed talent, because the save replaces the
    // file.
    std::string text = Serialize(*saves);
    // The main file goes first and a failure returns at once, so the backup keeps the last text
    // that was saved successfully. A failed backup only warns, and the save still counts.
    if (!FileManager::Instance().SaveTextToFile(_localName, text)) {
        Debug::LogError("the talent level was kept in memory but could not be saved to \"" + _localName +
                        "\"");
        return false;
    }
    // The last good copy, kept for the start-up to restore when the file is ever found damaged.
    if (!FileManager::Instance().SaveTextToFile(BackupName(), text))
        Debug::LogWarning("the talent file's backup \"" + BackupName() + "\" could not be updated");
    Debug::Log("新数据为：" + text);
    Debug::Log("保存成功");
    return true;
}

void SkillDataSaveManager::Inspect(FieldList& out) const {
    Files* files = Engine::Current().files();
    out.Field("file",
              files && !_localName.empty() ? (files->DataFolder() / _localName).string() : _localName);
    const auto& saves = SkillDataContainer::Instance().DataSavesDic();
    // Starts as null and becomes an object with the first entry, so an empty dictionary is shown
    // the same way as an absent one.
    Json saved;
    if (saves)
        for (const auto& [key, save] : *saves) saved[key] = Json{{"Id", save.Id}, {"Lv", save.Lv}};
    out.Field("saved", saves ? saved : Json());
}

}  // namespace bw
