#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace bw {

// The game's Chinese font (WenQuanYi Micro Hei, Debian package
// fonts-wqy-microhei), opened once per pixel size. Owns the fonts it opens.
class FontLibrary {
public:
    static constexpr const char* kFamily = "WenQuanYi Micro Hei";
    static constexpr const char* kDebianPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // The font file the build bundles (BW_BUNDLED_FONT: the browser's, cut to the
    // game's glyphs), else at its Debian path, else through fontconfig; nullopt
    // with a message that says what to install.
    static std::optional<std::filesystem::path> Locate(std::string& error);

    // Opens nothing yet; fails (false, error set) when the font is missing.
    bool Open(std::string& error);
    ~FontLibrary();
    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at a pixel size (clamped to 4..512), or null when it cannot open.
    TTF_Font* Get(int pixels, bool bold);
    const std::filesystem::path& file() const { return _file; }
    // Tells apart the font files and SDL_ttf versions that text was rendered
    // with, for caches kept across starts.
    uint64_t identity() const { return _identity; }

private:
    std::filesystem::path _file;
    uint64_t _identity = 0;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    bool _ttfStarted = false;
    bool _failedOnce = false;
};

}  // namespace bw
