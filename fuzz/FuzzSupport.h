/*
 * Gives fuzz targets a temporary folder, a file writer and a text view of the raw input. The first
 * Scratch() call turns the log echo off and creates the folder; later calls return the same path,
 * so files outlive the input that wrote them.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/os/Log.h"

namespace bw::fuzz {

// A scratch folder for the whole run, removed at exit; logging stays quiet.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        Log::Get().SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-fuzz-XXXXXX").string();
        std::filesystem::path made = mkdtemp(pattern.data());
        // Keeps its own copy of the path: it is constructed before `folder`, so at exit it is
        // destroyed after it.
        static struct Remover {
            std::filesystem::path path;
            ~Remover() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } remover{made};
        return made;
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Copies nothing, so the view is valid only as long as `data` is.
inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace bw::fuzz
