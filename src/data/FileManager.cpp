/*
 * Reads, writes, lists and removes text files under the data folder, and loads resource texts.
 * Data-folder calls first ask the running engine for its Files object; with no folder open they
 * log an error and report failure or do nothing. Some then hand the path straight to Files, others
 * turn it into a real location with Resolve for the std::filesystem calls. Resource texts take
 * their own route and do not need the data folder.
 */
#include "data/FileManager.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/os/Debug.h"
#include "platform/os/Files.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

Files* DataFiles() {
    Files* files = Engine::Current().files();
    if (!files) Debug::LogError("the data folder is not open; file access refused");
    return files;
}

// Empty both when the folder is not open and when Files gives no location for the path, so callers
// need only one check.
std::optional<fs::path> Resolve(std::string_view path) {
    Files* files = DataFiles();
    return files ? files->Resolve(path) : std::nullopt;
}

// With an empty dir the name stays bare; a leading slash would make it an absolute path.
std::string Joined(std::string_view dir, std::string_view file) {
    if (dir.empty()) return std::string(file);
    return std::string(dir) + "/" + std::string(file);
}

}  // namespace

std::optional<std::string> FileManager::ReadResourceText(std::string_view file) const {
    std::optional<std::string> text = Engine::Current().resources().LoadText(file);
    if (!text)
        Debug::LogError("读取资源失败: \"" + std::string(file) + "\" was not found among the resources");
    return text;
}

std::optional<std::string> FileManager::ReadTextFile(std::string_view path) const {
    Files* files = DataFiles();
    return files ? files->ReadText(path) : std::nullopt;
}

bool FileManager::SaveTextToFile(std::string_view path, std::string_view value) const {
    Files* files = DataFiles();
    if (!files) return false;
    // The line feed goes onto a copy, in the same single write as the text, so the file is not
    // replaced without it.
    std::string text(value);
    text += '\n';
    return files->WriteTextAtomic(path, text);
}

bool FileManager::SaveText(std::string_view dir, std::string_view file, std::string_view value) const {
    Files* files = DataFiles();
    if (!files || !files->CreateDirectories(dir)) return false;
    return SaveTextToFile(Joined(dir, file), value);
}

void FileManager::RemoveFile(std::string_view path) const {
    if (Files* files = DataFiles(); files && files->Exists(path)) files->Delete(path);
}

void FileManager::RemoveDirector(std::string_view path) const {
    auto folder = Resolve(path);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return;
    // The error_code overloads return false on failure instead of throwing, so a folder that
    // cannot be examined is reported like one that still has content.
    if (!fs::is_empty(*folder, ec) || !fs::remove(*folder, ec))
        Debug::LogError("cannot remove the folder " + folder->string() + " (it must be empty)");
}

std::optional<std::vector<std::string>> FileManager::CheckFilesInDirector(std::string_view path,
                                                                          std::string_view type) const {
    auto folder = Resolve(path);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return std::nullopt;
    std::string suffix = "." + std::string(type);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(*folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        // The strict size test skips a file named just ".json", which would leave an empty name;
        // with type "json", "a.json" gives "a".
        if (name.size() > suffix.size() && name.ends_with(suffix))
            names.push_back(name.substr(0, name.size() - suffix.size()));
    }
    return names;
}

bool FileManager::IsFileExists(std::string_view path) const {
    auto file = Resolve(path);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

bool FileManager::IsDirectorExists(std::string_view path) const {
    auto folder = Resolve(path);
    std::error_code ec;
    return folder && fs::is_directory(*folder, ec);
}

}  // namespace bw
