/*
 * Keeps rendered pictures on disk, one file each, named by the hash of their source and the size
 * asked for. Store writes a header and the raw pixels through a temporary file, then Trim holds
 * the folder to its byte limit, dropping the least recently used. Load returns a surface only if
 * ReadEntry found the file whole and matching. The names used before KeepOpening are saved as a
 * list; at the next start ReadOpeningAhead reads those entries on background threads, and Load
 * takes them from memory. The mutexes in Ahead and Usage guard what these steps share.
 */
#include "platform/render/RasterCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

namespace bw {

namespace {

namespace fs = std::filesystem;

// Bump when the entry layout, the hash or the rasteriser's output changes.
constexpr uint32_t kFormat = 4;
constexpr char kMagic[8] = {'B', 'W', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr const char* kEntrySuffix = ".raster";
// Lacks kEntrySuffix, so Trim neither counts nor removes the list.
constexpr const char* kOpeningFile = "opening";
constexpr size_t kMaxOpeningEntries = 512;
constexpr unsigned kReadAheadThreads = 4;

// Written and read as raw memory, so the order and size of the fields are the file layout; a
// change here needs a new kFormat. The fields fill 64 bytes without padding, the last four of them
// through `unused`.
struct Header {
    char magic[8];
    uint32_t format;
    uint32_t width;
    uint32_t height;
    uint32_t pixelFormat;  // SDL's, always 4 bytes a pixel
    uint64_t sourceHash;
    uint64_t pixelHash;  // of the pixels and the facts
    int32_t inkX, inkY, inkWidth, inkHeight;
    uint32_t opaque;
    uint32_t unused;
};

constexpr uint64_t kPrime = 0x100000001b3ULL;
constexpr uint64_t kBasis = 0xcbf29ce484222325ULL;

// The multiplier is odd, so for a given h two different values of v never give the same result.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * kPrime; }

// FNV-1a over 8-byte words in four independent lanes, so that a full-screen
// raster is checked at memory speed rather than at the pace of one chain of
// multiplications; any flipped byte still shows.
uint64_t HashBytes(const unsigned char* p, size_t n) {
    // The length goes into the seed, so it counts as well as the content. With n = 70, two rounds
    // of the loop take bytes 0 to 63 and the last six go singly into lane 0.
    uint64_t lane[4] = {kBasis ^ n, kBasis + 1, kBasis + 2, kBasis + 3};
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            // Copied rather than read through a cast pointer, as p need not be aligned to 8 bytes.
            std::memcpy(&w, p + i + 8 * k, 8);
            lane[k] = Mix(lane[k], w);
        }
    for (; i < n; ++i) lane[0] = Mix(lane[0], p[i]);
    return Mix(Mix(Mix(lane[0], lane[1]), lane[2]), lane[3]);
}

// The box of texels whose alpha is not zero; the whole surface where the
// format has no alpha to read.
void FindInk(const SDL_Surface& s, int& x, int& y, int& w, int& h) {
    x = y = 0, w = s.w, h = s.h;
    const SDL_PixelFormat& f = *s.format;
    if (f.BytesPerPixel != 4 || f.Amask == 0 || SDL_MUSTLOCK(&s)) return;
    int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
    for (int row = 0; row < s.h; ++row) {
        const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + row * s.pitch);
        for (int col = 0; col < s.w; ++col) {
            if (!(p[col] & f.Amask)) continue;
            x0 = std::min(x0, col), x1 = std::max(x1, col);
            y0 = std::min(y0, row), y1 = row;
        }
    }
    // Nothing but clear texels: the box is empty at 0, 0, which FactsFit accepts.
    if (x1 < 0) {
        w = h = 0;
        return;
    }
    x = x0, y = y0, w = x1 - x0 + 1, h = y1 - y0 + 1;
}

// Whether every texel is fully opaque; false where a colour key, a palette or
// a layout this cannot read might hide transparency.
bool AllOpaque(const SDL_Surface& s) {
    const SDL_PixelFormat& f = *s.format;
    // Ruled out before the mask is looked at, because a surface with a colour key or a palette can
    // have no alpha mask and still show transparency.
    if (SDL_HasColorKey(const_cast<SDL_Surface*>(&s)) || SDL_ISPIXELFORMAT_INDEXED(f.format)) return false;
    if (f.Amask == 0) return true;
    if (f.BytesPerPixel != 4 || SDL_MUSTLOCK(&s)) return false;
    for (int row = 0; row < s.h; ++row) {
        const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + row * s.pitch);
        for (int col = 0; col < s.w; ++col)
            if ((p[col] & f.Amask) != f.Amask) return false;
    }
    return true;
}

// Takes in the facts as well, so that a damaged ink box or opaque flag is noticed just like a
// damaged pixel.
uint64_t HashOf(const unsigned char* pixels, size_t bytes, const Header& h) {
    const int32_t facts[5] = {h.inkX, h.inkY, h.inkWidth, h.inkHeight, static_cast<int32_t>(h.opaque)};
    return Mix(HashBytes(pixels, bytes),
               HashBytes(reinterpret_cast<const unsigned char*>(facts), sizeof facts));
}

bool FactsFit(const Header& h) {
    auto w = static_cast<int64_t>(h.width), hh = static_cast<int64_t>(h.height);
    return h.inkX >= 0 && h.inkY >= 0 && h.inkWidth >= 0 && h.inkHeight >= 0 && h.inkX + h.inkWidth <= w &&
           h.inkY + h.inkHeight <= hh && h.opaque <= 1;
}

// Closes its descriptor however the reading ends.
struct OpenFile {
    int fd;
    explicit OpenFile(const fs::path& file) : fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // read may deliver less than asked or be interrupted by a signal, and both go round again.
    // Reaching the end of the file before n bytes is a failure.
    bool ReadAll(void* into, size_t n) const {
        auto* at = static_cast<char*>(into);
        while (n > 0) {
            ssize_t got = ::read(fd, at, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            at += got;
            n -= static_cast<size_t>(got);
        }
        return true;
    }
};

// Looks for the suffix anywhere in the name, so temporary files left by an interrupted ReplaceFile
// of an entry also count towards the limit and can be removed.
bool IsEntry(const fs::path& file) {
    return file.filename().string().find(kEntrySuffix) != std::string::npos;
}

}  // namespace

RasterFacts RasterFacts::Of(const SDL_Surface& surface) {
    RasterFacts f;
    FindInk(surface, f.inkX, f.inkY, f.inkWidth, f.inkHeight);
    f.opaque = AllOpaque(surface);
    return f;
}

// What this process knows of the folder's size, so that a store need not
// list the folder each time.
struct RasterCache::Usage {
    std::mutex mutex;
    bool scanned = false;
    uint64_t bytes = 0;
};

// What the last start's first frame used, read ahead, and what this start uses.
struct RasterCache::Ahead {
    std::mutex mutex;
    std::future<std::map<std::string, Entry>> reading;
    std::map<std::string, Entry> read;  // by file name, once the reading is done
    std::vector<std::string> used;      // in the order first used
    bool noting = true;                 // until KeepOpening

    // Waits for a reading still under way, since its surfaces can only be freed once they have
    // been handed over. Outside the destructor, call it with the mutex held.
    void FreeRead() {
        if (reading.valid()) read = reading.get();
        for (auto& [name, entry] : read) SDL_FreeSurface(entry.surface);
        read.clear();
    }
    ~Ahead() { FreeRead(); }
};

namespace {

// The picture's source hash and asked size from an entry's file name; false
// for a name EntryFile would not have made.
bool ParseEntryName(const std::string& name, uint64_t& sourceHash, int& width, int& height) {
    unsigned long long hash = 0;
    if (std::sscanf(name.c_str(), "%16llx-%dx%d", &hash, &width, &height) != 3 || width <= 0 || height <= 0)
        return false;
    // sscanf is lenient about short hashes and trailing text, so the name is built again and
    // compared. "ab-10x20.raster" parses, but comes back with the hash padded to 16 digits and is
    // refused.
    char again[64];
    std::snprintf(again, sizeof again, "%016llx-%dx%d%s", hash, width, height, kEntrySuffix);
    sourceHash = hash;
    return name == again;
}

}  // namespace

// Usage and Ahead hold mutexes, which cannot be moved; behind pointers they let the cache itself
// move.
RasterCache::RasterCache(fs::path folder, uint64_t maxBytes)
    : _folder(std::move(folder)),
      _maxBytes(maxBytes),
      _usage(std::make_unique<Usage>()),
      _ahead(std::make_unique<Ahead>()) {}
// Defaulted here, where Usage and Ahead are complete types, as deleting them requires.
RasterCache::~RasterCache() = default;
RasterCache::RasterCache(RasterCache&&) noexcept = default;
RasterCache& RasterCache::operator=(RasterCache&&) noexcept = default;

void RasterCache::ReadOpeningAhead() {
    if (!enabled()) return;
    std::lock_guard lock(_ahead->mutex);
    if (_ahead->reading.valid() || !_ahead->read.empty()) return;
    // The folder is captured by copy, so the task does not touch this object and the cache may be
    // moved while it runs.
    _ahead->reading = std::async(std::launch::async, [folder = _folder] {
        struct Named {
            std::string name;
            uint64_t sourceHash = 0;
            int width = 0, height = 0;
        };
        std::vector<Named> names;
        std::ifstream in(folder / kOpeningFile);
        for (Named n; names.size() < kMaxOpeningEntries && std::getline(in, n.name);)
            if (ParseEntryName(n.name, n.sourceHash, n.width, n.height)) names.push_back(n);
        std::vector<Entry> entries(names.size());
        std::atomic<size_t> next{0};
        // Each worker claims the next free index, so no two write the same element of entries, and
        // one slow file does not hold up the others.
        auto work = [&] {
            for (size_t i = next++; i < names.size(); i = next++)
                entries[i] =
                    ReadEntry(folder / names[i].name, names[i].sourceHash, names[i].width, names[i].height);
        };
        std::vector<std::thread> pool;
        // Counts from 1 because this task works as well: four or more names start three extra
        // threads, a single name starts none.
        for (unsigned i = 1; i < std::min<size_t>(kReadAheadThreads, names.size()); ++i)
            pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
        std::map<std::string, Entry> read;
        // A name listed twice is read twice; the map keeps the first surface and the second is
        // freed here.
        for (size_t i = 0; i < names.size(); ++i)
            if (entries[i].surface && !read.emplace(names[i].name, entries[i]).second)
                SDL_FreeSurface(entries[i].surface);
        return read;
    });
}

void RasterCache::NoteUsed(const fs::path& file) const {
    std::lock_guard lock(_ahead->mutex);
    std::string name = file.filename().string();
    if (_ahead->noting && _ahead->used.size() < kMaxOpeningEntries &&
        std::find(_ahead->used.begin(), _ahead->used.end(), name) == _ahead->used.end())
        _ahead->used.push_back(std::move(name));
}

SDL_Surface* RasterCache::TakeReadAhead(const fs::path& file, RasterFacts* facts) const {
    std::lock_guard lock(_ahead->mutex);
    // Waits for the whole batch, not just for this file, with the mutex held meanwhile.
    if (_ahead->reading.valid()) _ahead->read = _ahead->reading.get();  // what it is reading is asked for now
    auto it = _ahead->read.find(file.filename().string());
    if (it == _ahead->read.end()) return nullptr;
    SDL_Surface* surface = it->second.surface;
    if (facts) *facts = it->second.facts;
    // The surface now belongs to the caller. A second Load of the same picture goes to the file.
    _ahead->read.erase(it);
    return surface;
}

void RasterCache::KeepOpening() {
    if (!enabled()) return;
    std::string names;
    {
        std::lock_guard lock(_ahead->mutex);
        if (!_ahead->noting) return;
        // Ends the opening for good: later uses are not noted, a further call returns above, and
        // pictures read ahead but not asked for are freed. The lock is released before the file is
        // written.
        _ahead->noting = false;
        _ahead->FreeRead();
        for (const std::string& name : _ahead->used) names += name + "\n";
    }
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (!ec) ReplaceFile(_folder / kOpeningFile, {names});
}

uint64_t RasterCache::Hash(std::string_view bytes) {
    return HashBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

fs::path RasterCache::EntryFile(std::string_view source, int width, int height) const {
    // 16 hash digits, two numbers of at most 11 characters, two separators and the suffix make 47
    // characters, so the name is not cut.
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(Hash(source)), width,
                  height, kEntrySuffix);
    return _folder / name;
}

SDL_Surface* RasterCache::Load(std::string_view source, int width, int height, RasterFacts* facts) const {
    if (!enabled() || width <= 0 || height <= 0) return nullptr;
    fs::path file = EntryFile(source, width, height);
    // Noted before the lookup, so a picture that turns out to be missing keeps its place in the
    // order of first use.
    NoteUsed(file);
    if (SDL_Surface* ahead = TakeReadAhead(file, facts)) return ahead;
    Entry entry = ReadEntry(file, Hash(source), width, height);
    if (entry.surface && facts) *facts = entry.facts;
    return entry.surface;
}

// Returns an empty Entry for whatever does not fit, which Load passes on as null, the same as a
// file that is not there.
RasterCache::Entry RasterCache::ReadEntry(const fs::path& file, uint64_t sourceHash, int width, int height) {
    OpenFile in(file);
    if (in.fd < 0) return {};
    Header h{};
    if (!in.ReadAll(&h, sizeof h)) return {};
    // The picture may be smaller than the size asked for, but not larger: the file name carries
    // the asked size, the header the surface's own.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.width == 0 ||
        h.height == 0 || h.width > static_cast<uint32_t>(width) || h.height > static_cast<uint32_t>(height) ||
        h.sourceHash != sourceHash || !FactsFit(h))
        return {};
    if (SDL_BYTESPERPIXEL(h.pixelFormat) != 4 || SDL_ISPIXELFORMAT_INDEXED(h.pixelFormat)) return {};
    // Exactly the header and the rows, nothing after them.
    size_t bytes = static_cast<size_t>(h.width) * h.height * 4;
    // The length is checked before a surface is allocated: a 100 by 50 picture needs exactly 64 +
    // 20000 bytes.
    struct stat info {};
    if (::fstat(in.fd, &info) != 0 || static_cast<uint64_t>(info.st_size) != sizeof h + bytes) return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height),
                                                    32, h.pixelFormat);
    if (!s) return {};
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    // The rows are read in one go, which works only when the surface has no gap between them.
    if (static_cast<size_t>(s->pitch) != static_cast<size_t>(h.width) * 4 || !in.ReadAll(pixels, bytes) ||
        HashOf(pixels, bytes, h) != h.pixelHash) {
        SDL_FreeSurface(s);
        return {};
    }
    ::futimens(in.fd, nullptr);  // used now: the size limit drops it last
    return {s, {h.inkX, h.inkY, h.inkWidth, h.inkHeight, h.opaque != 0}};
}

void RasterCache::Store(std::string_view source, int width, int height, const SDL_Surface& surface,
                        const RasterFacts& facts) const {
    // A surface that ReadEntry would refuse, or whose rows have gaps, is silently left uncached;
    // the caller still has its picture.
    if (!enabled() || surface.format->BytesPerPixel != 4 ||
        SDL_ISPIXELFORMAT_INDEXED(surface.format->format) || surface.w <= 0 || surface.h <= 0 ||
        surface.w > width || surface.h > height || surface.pitch != surface.w * 4)
        return;
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.width = static_cast<uint32_t>(surface.w);
    h.height = static_cast<uint32_t>(surface.h);
    h.pixelFormat = surface.format->format;
    h.sourceHash = Hash(source);
    size_t bytes = static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h) * 4;
    const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
    h.inkX = facts.inkX, h.inkY = facts.inkY, h.inkWidth = facts.inkWidth, h.inkHeight = facts.inkHeight;
    h.opaque = facts.opaque ? 1 : 0;
    if (!FactsFit(h)) return;
    // Has to follow the ink box and the opaque flag, as HashOf reads them from h.
    h.pixelHash = HashOf(pixels, bytes, h);

    auto file = EntryFile(source, width, height);
    NoteUsed(file);
    if (!ReplaceFile(file, {std::string_view(reinterpret_cast<const char*>(&h), sizeof h),
                            std::string_view(reinterpret_cast<const char*>(pixels), bytes)}))
        return;
    Trim(sizeof h + bytes, file);
}

bool RasterCache::ReplaceFile(const fs::path& file, std::initializer_list<std::string_view> parts) {
    // The temporary file lies beside the target so that the rename stays within one filesystem and
    // replaces the old file in one step: a reader opens either the old file or the complete new
    // one.
    auto temp = file;
    temp += ".tmp" + std::to_string(std::random_device{}());
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (std::string_view part : parts) out.write(part.data(), static_cast<std::streamsize>(part.size()));
        // An earlier failed write, for instance on a full disk, also shows here, so an incomplete
        // file is not renamed into place.
        if (!out.flush()) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

void RasterCache::Trim(uint64_t added, const fs::path& kept) const {
    std::lock_guard lock(_usage->mutex);
    struct Entry {
        fs::path file;
        uint64_t bytes;
        fs::file_time_type used;
    };
    std::vector<Entry> entries;
    auto list = [&] {
        entries.clear();
        uint64_t total = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(_folder, ec)) {
            std::error_code fileEc;
            if (!IsEntry(e.path()) || !e.is_regular_file(fileEc)) continue;
            uint64_t bytes = e.file_size(fileEc);
            if (fileEc) continue;
            entries.push_back({e.path(), bytes, e.last_write_time(fileEc)});
            total += bytes;
        }
        return total;
    };
    if (!_usage->scanned) {
        _usage->bytes = list();  // the new entry is among them
        _usage->scanned = true;
    } else {
        // A store that replaced an entry is counted in full again, so the sum can run high. It is
        // taken anew from the folder below before anything is removed.
        _usage->bytes += added;
    }
    if (_usage->bytes <= _maxBytes) return;
    if (entries.empty()) _usage->bytes = list();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // Down to three quarters, so that the next few stores need not list the folder again.
    for (const Entry& e : entries) {
        // With a limit of 100 MB nothing is removed up to 100; above that, the oldest files go
        // until at most 75 remain.
        if (_usage->bytes <= _maxBytes / 4 * 3) break;
        std::error_code ec;
        // The entry just stored is spared, even when it alone exceeds the limit. A file that could
        // not be removed, or was already gone, is not subtracted.
        if (e.file == kept || !fs::remove(e.file, ec)) continue;
        // The min keeps the unsigned sum from wrapping below zero.
        _usage->bytes -= std::min(_usage->bytes, e.bytes);
    }
}

}  // namespace bw
