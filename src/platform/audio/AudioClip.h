#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace bw {

// A sound resource ("Music/Shoot" -> assets/Music/Shoot.ogg or .wav).
// Immutable and shared; the audio device decodes it on first play.
class AudioClip {
public:
    // The clip at a resource path, or null after logging once that it is missing.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    AudioClip(std::string path, std::filesystem::path file, std::string data);

    const std::string& path() const { return _path; }
    const std::filesystem::path& file() const { return _file; }
    const std::string& data() const { return _data; }
    // Length in seconds when the file says it cheaply (WAV); 0 when unknown.
    float length() const { return _length; }
    uint64_t id() const { return _id; }

private:
    std::string _path;
    std::filesystem::path _file;
    std::string _data;
    float _length = 0;
    uint64_t _id;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace bw
