#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

struct SDL_Surface;

namespace bw {

// What the renderer needs to know of a raster's texels, worked out once with
// the raster and kept beside it.
struct RasterFacts {
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;  // the box of texels with any alpha
    bool opaque = false;                                  // every texel fully opaque

    static RasterFacts Of(const SDL_Surface& surface);
    bool operator==(const RasterFacts&) const = default;
};

// Rasterised art on disk, one file per picture and pixel size, named by a hash
// of the picture's source text. Rasterising a full board of art takes far
// longer than reading it back, so a second start at the same size is quick.
// An entry that does not check out (cut short, bytes flipped, written by
// another version) is ignored, and the caller's fresh raster replaces it. The
// folder is kept under a size limit: past it, the entries used longest ago go.
// Safe to use from several threads at once.
class RasterCache {
public:
    // A few full sets of art at phone sizes.
    static constexpr uint64_t kDefaultMaxBytes = 256ull << 20;

    // An empty folder turns the cache off.
    explicit RasterCache(std::filesystem::path folder, uint64_t maxBytes = kDefaultMaxBytes);
    ~RasterCache();
    RasterCache(RasterCache&&) noexcept;
    RasterCache& operator=(RasterCache&&) noexcept;

    bool enabled() const { return !_folder.empty(); }
    const std::filesystem::path& folder() const { return _folder; }

    // The cached raster of `source` asked for at width × height, or null. The
    // rasteriser keeps the picture's proportions, so the raster may be smaller
    // than asked in one direction; it is found by the size it was asked for.
    // Its facts come back with it when asked.
    SDL_Surface* Load(std::string_view source, int width, int height, RasterFacts* facts = nullptr) const;
    // Keeps the raster asked for at width × height with its facts; failures
    // only cost the next start its speed.
    void Store(std::string_view source, int width, int height, const SDL_Surface& surface,
               const RasterFacts& facts) const;

    // The entries the last start's first frame used (see KeepOpening) are read
    // on worker threads from now on, so that the first frame finds them in
    // memory; Load takes them from there.
    void ReadOpeningAhead();
    // Keeps the names of the entries loaded or stored so far for the next
    // start's ReadOpeningAhead, and frees what was read ahead and not taken.
    void KeepOpening();

    std::filesystem::path EntryFile(std::string_view source, int width, int height) const;
    static uint64_t Hash(std::string_view bytes);
    // Writes the parts one after the other into a file beside `file` and
    // renames it over, so that a reader never sees half of it. Without syncing:
    // whatever is lost is only rebuilt.
    static bool ReplaceFile(const std::filesystem::path& file, std::initializer_list<std::string_view> parts);

private:
    struct Usage;
    struct Ahead;
    struct Entry {
        SDL_Surface* surface = nullptr;
        RasterFacts facts;
    };
    // The checked entry of a picture whose source hashes to `sourceHash`, asked
    // for at width × height; no surface when there is none that checks out.
    static Entry ReadEntry(const std::filesystem::path& file, uint64_t sourceHash, int width, int height);
    void NoteUsed(const std::filesystem::path& file) const;
    SDL_Surface* TakeReadAhead(const std::filesystem::path& file, RasterFacts* facts) const;
    // Drops the least recently used entries until the folder fits, never `kept`.
    void Trim(uint64_t added, const std::filesystem::path& kept) const;

    std::filesystem::path _folder;
    uint64_t _maxBytes;
    std::unique_ptr<Usage> _usage;
    std::unique_ptr<Ahead> _ahead;
};

}  // namespace bw
