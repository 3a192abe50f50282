#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Surface;

namespace bw {

// Rendered text lines kept in one file of the cache folder for the next start,
// with how texts were broken into lines and the line height of each font size:
// opening the font, measuring and rendering Chinese glyphs is most of what a
// first frame's text costs, and reading them back is nearly free. Lines are
// kept by font, pixel size, weight and text; a file from another font, or one
// that does not check out, is ignored and written afresh. The file is read on a
// worker thread from the start; the store itself is for one thread.
class TextLineStore {
public:
    // Enough for the first screens of every kind of start.
    static constexpr size_t kMaxLines = 512;
    // Lines of earlier starts are dropped past this, so reading stays quick.
    static constexpr size_t kMaxBytes = 4u << 20;

    // `font` tells apart the font files and renderers the lines came from; an
    // empty file keeps nothing.
    TextLineStore(std::filesystem::path file, uint64_t font);
    ~TextLineStore();
    TextLineStore(const TextLineStore&) = delete;
    TextLineStore& operator=(const TextLineStore&) = delete;

    // The stored raster of a line (the caller owns it), or null. The first call
    // waits for the file to be read.
    SDL_Surface* Find(const std::string& line, int pixels, bool bold);
    // A line shown now, kept for Save; lines not in the file make it stale.
    void Keep(const std::string& line, int pixels, bool bold, const SDL_Surface& surface);
    // The lines a text was broken into, by the caller's key of text, size and width.
    const std::vector<std::string>* FindLayout(const std::string& key);
    void KeepLayout(const std::string& key, const std::vector<std::string>& lines);
    // The distance between lines of a font size, or 0 when not stored.
    int FindLineSkip(int pixels, bool bold);
    void KeepLineSkip(int pixels, bool bold, int skip);
    // Writes the kept lines, then the file's others, when something new was
    // kept; failures only cost the next start its speed.
    void Save();

private:
    using Key = std::tuple<int, bool, std::string>;
    struct Line {
        int width = 0, height = 0;
        uint32_t format = 0;
        std::string pixels;  // rows without padding
    };
    struct Contents {
        std::map<Key, Line> lines;
        std::map<std::string, std::vector<std::string>> layouts;
        std::map<std::pair<int, bool>, int> skips;
    };
    static Contents ReadFile(const std::filesystem::path& file, uint64_t font);
    void Read();

    std::filesystem::path _file;
    uint64_t _font;
    bool _read = false;
    bool _stale = false;
    std::map<Key, Line> _stored;
    std::vector<Key> _keptOrder;
    std::map<Key, Line> _kept;
    std::map<std::string, std::vector<std::string>> _layouts;
    std::map<std::pair<int, bool>, int> _skips;
    std::future<Contents> _reading;
};

}  // namespace bw
