#include "data/SkillDataSaveManager.h"

#include <limits>

#include "data/DataError.h"
#include "data/FileManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/os/Debug.h"
#include "platform/os/Files.h"

namespace bw {

namespace {

using Json = nlohmann::ordered_json;

bool IsInt32(const Json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    int64_t v = value.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

std::string Serialize(const SkillDataSaves& saves) {
    Json file = Json::object();
    for (const auto& [key, save] : saves) file[key] = Json{{"Id", save.Id}, {"Lv", save.Lv}};
    return file.dump();
}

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
    if (!files.WriteTextAtomic(_localName, ""))
        throw DataError("cannot create the talent file \"" + _localName + "\"");
    Debug::Log("创建一个");
}

void SkillDataSaveManager::ReadDataJson() {
    Init();
    FileManager& fileManager = FileManager::Instance();
    if (!fileManager.IsFileExists(_localName)) {
        Debug::Log("找不到存档文件");
        CreateFile();
        if (!fileManager.IsFileExists(_localName))
            throw DataError("the talent file \"" + _localName + "\" could not be created");
    }
    std::optional<std::string> text = fileManager.ReadTextFile(_localName);
    if (!text) throw DataError("the talent file \"" + _localName + "\" cannot be read");
    Debug::Log("读取的数据为:" + *text);
    if (text->empty()) {
        Debug::Log("数据为空,初始化數據");
        InitData();
        return;
    }
    Debug::Log("数据不为空");
    std::string problem;
    if (auto saves = Parse(*text, problem)) {
        SkillDataContainer::Instance().SetDataSavesDic(std::move(*saves));
        return;
    }
    // A damaged file must not stop every launch: keep it for inspection and start
    // the talents over.
    KeepDamagedFile(problem);
    SkillDataContainer::Instance().SetDataSavesDic(SkillDataSaves{});
    InitData();
}

std::optional<SkillDataSaves> SkillDataSaveManager::Parse(const std::string& text, std::string& problem) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        problem = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    SkillDataSaves saves;
    for (const auto& [key, entry] : document.items()) {
        if (!entry.is_object() || !entry.contains("Id") || !entry.contains("Lv") || !IsInt32(entry["Id"]) ||
            !IsInt32(entry["Lv"])) {
            problem = "the entry \"" + key + "\" is not {\"Id\":<integer>,\"Lv\":<integer>}";
            return std::nullopt;
        }
        saves[key] = SkillDataSave{entry["Id"].get<int>(), entry["Lv"].get<int>()};
    }
    return saves;
}

void SkillDataSaveManager::KeepDamagedFile(const std::string& problem) {
    std::string keptAs;
    if (DataFiles().MoveAside(_localName, keptAs)) {
        Debug::LogError("the talent file \"" + _localName + "\" is damaged (" + problem +
                        "); it is kept as \"" + keptAs + "\" and the talents start again at level 0");
        return;
    }
    Debug::LogError("the talent file \"" + _localName + "\" is damaged (" + problem +
                    ") and could not be moved aside; it is replaced by the default talents");
}

void SkillDataSaveManager::InitData() {
    for (int i = 0; i < 3; ++i) {
        SkillDataSave save{100 + 100 * i, 0};
        SkillDataSaves one;
        one[std::to_string(save.Id)] = save;
        if (!SaveDataJson(one))
            throw DataError("cannot write the default talent file \"" + _localName + "\"");
    }
}

bool SkillDataSaveManager::SaveDataJson(const SkillDataSaves& value) {
    if (value.empty()) {
        Debug::LogError("SaveDataJson was given no talent to store");
        return false;
    }
    if (_localName.empty()) Init();
    const auto& [key, save] = *value.begin();
    Debug::Log("传入的id = " + key);
    std::optional<SkillDataSaves>& saves = SkillDataContainer::Instance().DataSavesDic();
    if (!saves) saves.emplace();
    if (auto it = saves->find(key); it != saves->end()) {
        Debug::Log("修改");
        it->second = save;
    } else {
        Debug::Log("新增");
        (*saves)[key] = save;
    }
    std::string text = Serialize(*saves);
    if (!FileManager::Instance().SaveTextToFile(_localName, text)) {
        Debug::LogError("the talent level was kept in memory but could not be saved to \"" + _localName +
                        "\"");
        return false;
    }
    Debug::Log("新数据为：" + text);
    Debug::Log("保存成功");
    return true;
}

void SkillDataSaveManager::Inspect(FieldList& out) const {
    Files* files = Engine::Current().files();
    out.Field("file",
              files && !_localName.empty() ? (files->DataFolder() / _localName).string() : _localName);
    const auto& saves = SkillDataContainer::Instance().DataSavesDic();
    out.Field("saved", saves ? Json::parse(Serialize(*saves)) : Json());
}

}  // namespace bw
