/*
 * Keeps rendered text rasters, line breaks and line heights in one binary file and serves them
 * from memory. The constructor starts ReadFile on a worker; the first lookup, or the first Keep
 * call that passes its checks, runs Read, which waits for the result and moves it into the maps.
 * Lookups answer from _stored, _layouts and _skips, while rasters from this run gather apart in
 * _kept. New entries set _stale, without which Save does nothing. Save and ReadFile must agree on
 * field order and widths, since the format carries no tags.
 */
#include "platform/render/TextLineStore.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/render/RasterCache.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'B', 'W', 'L', 'I', 'N', 'E', 'S', '2'};
constexpr uint32_t kMaxText = 4096;
// Also bounds the pixel size worked out in ReadFile: 16384 * 16384 * 4 is 2^30 bytes, which still
// fits a 32-bit size_t.
constexpr uint32_t kMaxSide = 16384;

template <typename T>
void Put(std::string& out, T value) {
    // Writes the value's bytes as they lie in memory, so callers cast to a fixed-width type that
    // the matching Reader::Get names too.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads fields off the front of a buffer; once anything is short, every
// later read fails too.
struct Reader {
    std::string_view rest;
    bool ok = true;

    template <typename T>
    T Get() {
        T value{};
        if (!ok || rest.size() < sizeof value) {
            ok = false;
            return value;
        }
        // Copied rather than cast, because a field after a text of odd length is not aligned for
        // its type.
        std::memcpy(&value, rest.data(), sizeof value);
        rest.remove_prefix(sizeof value);
        return value;
    }
    std::string_view Bytes(size_t n) {
        if (!ok || rest.size() < n) {
            ok = false;
            return {};
        }
        // The view points into the caller's buffer, so whatever must outlive that buffer is copied
        // into a std::string.
        std::string_view out = rest.substr(0, n);
        rest.remove_prefix(n);
        return out;
    }
};

}  // namespace

// The whole file in one read; empty when it cannot be read.
std::string ReadWhole(const fs::path& file) {
    // Opened at its end so that tellg gives the size; a failed tellg gives -1, which the size
    // check below treats like an empty file.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size <= 0) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return {};
    return bytes;
}

TextLineStore::TextLineStore(fs::path file, uint64_t font) : _file(std::move(file)), _font(font) {
    // Read beside whatever the first frame does before it needs its first line.
    if (!_file.empty()) _reading = std::async(std::launch::async, ReadFile, _file, _font);
}
// A future from std::async waits in its destructor, so a store destroyed before its first lookup
// still blocks until the worker is done.
TextLineStore::~TextLineStore() = default;

void TextLineStore::Read() {
    // Set even when there is no file, so later calls skip this; get() may be called just once on a
    // future.
    _read = true;
    if (!_reading.valid()) return;
    Contents read = _reading.get();
    // These assignments replace whole maps, which is why the Keep methods call Read before they
    // insert: entries added earlier would be lost.
    _stored = std::move(read.lines);
    _layouts = std::move(read.layouts);
    _skips = std::move(read.skips);
}

TextLineStore::Contents TextLineStore::ReadFile(const fs::path& file, uint64_t font) {
    std::string bytes = ReadWhole(file);
    if (bytes.size() < sizeof(uint64_t)) return {};
    // The last 8 bytes are the hash of all before them: in a 100-byte file, 92 bytes are hashed
    // and compared with the final 8.
    std::string_view body(bytes.data(), bytes.size() - sizeof(uint64_t));
    uint64_t hash;
    std::memcpy(&hash, bytes.data() + body.size(), sizeof hash);
    if (hash != RasterCache::Hash(body)) return {};
    Reader r{body};
    if (r.Bytes(sizeof kMagic) != std::string_view(kMagic, sizeof kMagic) || r.Get<uint64_t>() != font)
        return {};
    Contents read;
    uint32_t count = r.Get<uint32_t>();
    for (uint32_t i = 0; r.ok && i < count && i < kMaxLines; ++i) {
        int pixels = r.Get<int32_t>();
        bool bold = r.Get<uint8_t>() != 0;
        uint32_t textBytes = r.Get<uint32_t>();
        Line line;
        // A stored width above INT_MAX turns negative in the cast and is refused by the check
        // below, as is the 0 that a short read gives.
        line.width = static_cast<int>(r.Get<uint32_t>());
        line.height = static_cast<int>(r.Get<uint32_t>());
        line.format = r.Get<uint32_t>();
        // Must come before the pixels are read, since their length is computed from width and
        // height at four bytes a pixel: 200 by 40 takes 32000 bytes.
        if (textBytes > kMaxText || line.width <= 0 || line.height <= 0 ||
            line.width > static_cast<int>(kMaxSide) || line.height > static_cast<int>(kMaxSide) ||
            SDL_BYTESPERPIXEL(line.format) != 4 || SDL_ISPIXELFORMAT_INDEXED(line.format))
            return {};
        std::string text(r.Bytes(textBytes));
        line.pixels = std::string(r.Bytes(static_cast<size_t>(line.width) * line.height * 4));
        if (r.ok) read.lines.emplace(Key{pixels, bold, std::move(text)}, std::move(line));
    }
    uint32_t layoutCount = r.Get<uint32_t>();
    for (uint32_t i = 0; r.ok && i < layoutCount && i < kMaxLines; ++i) {
        std::string key(r.Bytes(r.Get<uint32_t>()));
        uint32_t count = r.Get<uint32_t>();
        std::vector<std::string> broken;
        // A count larger than the data ends at the first short read, because r.ok turns false.
        for (uint32_t j = 0; r.ok && j < count; ++j) broken.emplace_back(r.Bytes(r.Get<uint32_t>()));
        if (r.ok) read.layouts.emplace(std::move(key), std::move(broken));
    }
    uint32_t skipCount = r.Get<uint32_t>();
    for (uint32_t i = 0; r.ok && i < skipCount && i < kMaxLines; ++i) {
        int pixels = r.Get<int32_t>();
        bool bold = r.Get<uint8_t>() != 0;
        read.skips[{pixels, bold}] = r.Get<int32_t>();
    }
    // All or nothing: a file that does not parse to its end is not ours to trust.
    if (!r.ok || !r.rest.empty()) return {};
    return read;
}

// The pointer leads into _layouts and stays good until KeepLayout clears the full map, so callers
// should not hold it across that call.
const std::vector<std::string>* TextLineStore::FindLayout(const std::string& key) {
    if (!_read) Read();
    auto it = _layouts.find(key);
    return it == _layouts.end() ? nullptr : &it->second;
}

void TextLineStore::KeepLayout(const std::string& key, const std::vector<std::string>& lines) {
    if (_file.empty() || key.size() > kMaxText) return;
    if (!_read) Read();
    if (_layouts.size() >= kMaxLines) _layouts.clear();  // the old starts' give way
    auto [it, added] = _layouts.emplace(key, lines);
    if (added) _stale = true;
}

int TextLineStore::FindLineSkip(int pixels, bool bold) {
    if (!_read) Read();
    auto it = _skips.find({pixels, bold});
    // KeepLineSkip refuses 0 and below, which leaves 0 free to mean not stored.
    return it == _skips.end() ? 0 : it->second;
}

void TextLineStore::KeepLineSkip(int pixels, bool bold, int skip) {
    if (_file.empty() || skip <= 0) return;
    if (!_read) Read();
    if (_skips.size() >= kMaxLines) _skips.clear();
    auto [it, added] = _skips.emplace(std::make_pair(pixels, bold), skip);
    if (added) _stale = true;
}

SDL_Surface* TextLineStore::Find(const std::string& text, int pixels, bool bold) {
    if (!_read) Read();
    // Searches just what the file held; a line first kept in this run is found at the next start.
    auto it = _stored.find(Key{pixels, bold, text});
    if (it == _stored.end()) return nullptr;
    const Line& line = it->second;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, line.width, line.height, 32, line.format);
    if (!s) return nullptr;
    // Stored rows are packed while a surface's pitch may be wider, so rows are copied one at a
    // time, row y going to y * pitch.
    size_t row = static_cast<size_t>(line.width) * 4;
    for (int y = 0; y < line.height; ++y)
        std::memcpy(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    line.pixels.data() + y * row, row);
    return s;
}

void TextLineStore::Keep(const std::string& text, int pixels, bool bold, const SDL_Surface& surface) {
    // ReadFile drops the whole file over one line with too long a text or another pixel format, so
    // such lines are turned away here.
    if (_file.empty() || _kept.size() >= kMaxLines || surface.format->BytesPerPixel != 4 ||
        SDL_ISPIXELFORMAT_INDEXED(surface.format->format) || surface.w <= 0 || surface.h <= 0 ||
        text.size() > kMaxText)
        return;
    if (!_read) Read();
    Key key{pixels, bold, text};
    if (_kept.count(key)) return;
    // A line already in the file still enters _kept, which puts it ahead of other old lines in
    // Save, but alone it causes no write.
    if (!_stored.count(key)) _stale = true;
    Line line;
    line.width = surface.w;
    line.height = surface.h;
    line.format = surface.format->format;
    size_t row = static_cast<size_t>(surface.w) * 4;
    for (int y = 0; y < surface.h; ++y)
        line.pixels.append(
            static_cast<const char*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch, row);
    _keptOrder.push_back(key);
    _kept.emplace(std::move(key), std::move(line));
}

void TextLineStore::Save() {
    // _stale is set only after Read has run, so _stored is already loaded whenever the code below
    // merges it.
    if (!_stale || _file.empty()) return;
    _stale = false;
    std::vector<std::pair<const Key*, const Line*>> lines;
    size_t bytes = 0;
    for (const Key& key : _keptOrder) {
        lines.emplace_back(&key, &_kept.at(key));
        bytes += lines.back().second->pixels.size();
    }
    for (const auto& [key, line] : _stored) {
        // Only older lines answer to kMaxBytes, and the first that does not fit ends the merge:
        // with 4190000 bytes taken, one of 32000 would pass 4194304.
        if (lines.size() >= kMaxLines || bytes + line.pixels.size() > kMaxBytes) break;
        if (_kept.count(key)) continue;
        lines.emplace_back(&key, &line);
        bytes += line.pixels.size();
    }
    std::string out(kMagic, sizeof kMagic);
    Put(out, _font);
    Put(out, static_cast<uint32_t>(lines.size()));
    for (const auto& [key, line] : lines) {
        const auto& [pixels, bold, text] = *key;
        Put(out, static_cast<int32_t>(pixels));
        Put(out, static_cast<uint8_t>(bold));
        Put(out, static_cast<uint32_t>(text.size()));
        Put(out, static_cast<uint32_t>(line->width));
        Put(out, static_cast<uint32_t>(line->height));
        Put(out, line->format);
        out += text;
        out += line->pixels;
    }
    Put(out, static_cast<uint32_t>(_layouts.size()));
    for (const auto& [key, broken] : _layouts) {
        Put(out, static_cast<uint32_t>(key.size()));
        out += key;
        Put(out, static_cast<uint32_t>(broken.size()));
        for (const std::string& line : broken) {
            Put(out, static_cast<uint32_t>(line.size()));
            out += line;
        }
    }
    Put(out, static_cast<uint32_t>(_skips.size()));
    for (const auto& [size, skip] : _skips) {
        Put(out, static_cast<int32_t>(size.first));
        Put(out, static_cast<uint8_t>(size.second));
        Put(out, static_cast<int32_t>(skip));
    }
    // The argument is evaluated before Put appends, so the hash covers everything written so far
    // and not itself.
    Put(out, RasterCache::Hash(out));

    std::error_code ec;
    fs::create_directories(_file.parent_path(), ec);
    RasterCache::ReplaceFile(_file, {out});
}

}  // namespace bw
