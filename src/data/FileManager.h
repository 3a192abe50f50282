#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Singleton.h"

namespace bw {

// Answers "read this resource text / this data file": the game's one file helper.
// File paths are relative to the player's data folder (the engine refuses paths
// that leave it); resource paths have no extension ("Jsons/Bricks").
class FileManager : public Singleton<FileManager> {
public:
    // nullopt (logged) when there is no such resource.
    std::optional<std::string> ReadResourceText(std::string_view file) const;
    // nullopt when the file does not exist.
    std::optional<std::string> ReadTextFile(std::string_view path) const;
    // Replaces the file with `value` and one line feed (UTF-8, no byte-order
    // mark). Written beside and renamed over, so a crash keeps the old or the new
    // text. False (logged) on failure.
    bool SaveTextToFile(std::string_view path, std::string_view value) const;
    // Creates `dir` with its parents as needed, then SaveTextToFile(dir/file).
    bool SaveText(std::string_view dir, std::string_view file, std::string_view value) const;
    void RemoveFile(std::string_view path) const;
    // Deletes the folder if it exists and is empty.
    void RemoveDirector(std::string_view path) const;
    // Names (without ".type") of the files directly in the folder that end in
    // ".type"; nullopt when the folder does not exist.
    std::optional<std::vector<std::string>> CheckFilesInDirector(std::string_view path,
                                                                 std::string_view type) const;
    bool IsFileExists(std::string_view path) const;
    bool IsDirectorExists(std::string_view path) const;
};

}  // namespace bw
