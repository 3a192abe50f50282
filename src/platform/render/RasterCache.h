#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace bw {

// Rasterised vector art on disk, one file per picture and pixel size, named by
// a hash of the picture's source text. Rasterising a full board of art takes
// far longer than reading it back, so a second start at the same size is
// quick. An entry that does not check out (cut short, bytes flipped, written
// by another version) is ignored, and the caller's fresh raster replaces it.
// Safe to use from several threads at once.
class RasterCache {
public:
    // An empty folder turns the cache off.
    explicit RasterCache(std::filesystem::path folder);

    bool enabled() const { return !_folder.empty(); }
    const std::filesystem::path& folder() const { return _folder; }

    // The cached raster of `source` asked for at width × height, or null. The
    // rasteriser keeps the picture's proportions, so the raster may be smaller
    // than asked in one direction; it is found by the size it was asked for.
    SDL_Surface* Load(std::string_view source, int width, int height) const;
    // Keeps the raster asked for at width × height; failures only cost the
    // next start its speed.
    void Store(std::string_view source, int width, int height, const SDL_Surface& surface) const;

    std::filesystem::path EntryFile(std::string_view source, int width, int height) const;
    static uint64_t Hash(std::string_view bytes);

private:
    std::filesystem::path _folder;
};

}  // namespace bw
