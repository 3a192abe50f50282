/*
 * Builds sound clips from file bytes and hands them out through one shared cache. The constructor
 * keeps the bytes undecoded, gives the clip its own id and reads the length from the header if the
 * bytes are a WAV.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cstring>

#include "platform/engine/FileLoadCache.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {

// Starts at 1 and is atomic, so clips made on different threads still get distinct ids.
std::atomic<uint64_t> g_nextClipId{1};

uint32_t ReadLe32(const std::string& d, size_t at) {
    uint32_t v = 0;
    // Starts at the highest byte: 10 B1 02 00 in the file becomes 0x0002B110, which is 176400.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<size_t>(i)]);
    return v;
}

// The length of a PCM WAV from its header chunks; 0 when it is not one.
float WavLength(const std::string& d) {
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return 0;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= d.size();) {
        uint32_t size = ReadLe32(d, at + 4);
        if (d.compare(at, 4, "fmt ") == 0 && at + 20 <= d.size()) byteRate = ReadLe32(d, at + 16);
        // With 352800 data bytes at 176400 bytes per second the length is 2 seconds.
        if (d.compare(at, 4, "data") == 0)
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        // Chunks are padded to an even length, so a body of 5 bytes moves on by 14.
        at += 8 + size + (size & 1);
    }
    return 0;
}

}  // namespace

AudioClip::AudioClip(std::string path, std::filesystem::path file, std::string data)
    : _path(std::move(path)), _file(std::move(file)), _data(std::move(data)), _id(g_nextClipId++) {
    _length = WavLength(_data);
}

AudioClipPtr AudioClip::Load(std::string_view path) {
    static FileLoadCache<AudioClip> cache(
        "sound", {".ogg", ".wav"},
        [](std::string path, const std::filesystem::path& file, std::string bytes) {
            return std::make_shared<const AudioClip>(std::move(path), file, std::move(bytes));
        });
    return cache.Load(path);
}

}  // namespace bw
