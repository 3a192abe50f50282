#include "platform/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#ifdef BW_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "platform/os/Debug.h"
#include "platform/render/RasterCache.h"

namespace bw {

namespace {

#ifdef BW_HAVE_FONTCONFIG
// Loading fontconfig's configuration and caches costs more than the rest of a
// start-up, so it is asked only where the Debian file is not there.
std::optional<std::filesystem::path> AskFontconfig(const char* family) {
    std::optional<std::filesystem::path> found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* file = nullptr;
        // fontconfig always answers with something: take it only when it is our family.
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(matchedFamily)) == family)
            found = std::filesystem::path(reinterpret_cast<char*>(file));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}
#else
// Without fontconfig (a browser, a phone) the font comes with the game.
std::optional<std::filesystem::path> AskFontconfig(const char*) { return std::nullopt; }
#endif

}  // namespace

std::optional<std::filesystem::path> FontLibrary::Locate(std::string& error) {
    std::error_code ec;
    std::optional<std::filesystem::path> found;
#ifdef BW_BUNDLED_FONT
    if (std::filesystem::is_regular_file(BW_BUNDLED_FONT, ec)) return std::filesystem::path(BW_BUNDLED_FONT);
#endif
    if (std::filesystem::is_regular_file(kDebianPath, ec))
        found = std::filesystem::path(kDebianPath);
    else
        found = AskFontconfig(kFamily);
    if (!found)
        error = std::string("the Chinese font \"") + kFamily +
                "\" is not installed; install the package fonts-wqy-microhei (apt-get install "
                "fonts-wqy-microhei)";
    return found;
}

bool FontLibrary::Open(std::string& error) {
    auto file = Locate(error);
    if (!file) return false;
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    _ttfStarted = true;
    _file = *file;
    std::error_code ec;
    auto bytes = std::filesystem::file_size(_file, ec);
    // As a whole number of the clock's ticks (libc++ counts them in 128 bits). A bundled
    // font's file is new at every start of a page: its build is told by its size alone.
    long long changed = 0;
#ifdef BW_BUNDLED_FONT
    if (_file != BW_BUNDLED_FONT)
#endif
        changed = static_cast<long long>(std::filesystem::last_write_time(_file, ec).time_since_epoch().count());
    const SDL_version* ttf = TTF_Linked_Version();
    _identity = RasterCache::Hash(_file.string() + "|" + std::to_string(bytes) + "|" +
                                  std::to_string(changed) + "|" + std::to_string(ttf->major) + "." +
                                  std::to_string(ttf->minor) + "." + std::to_string(ttf->patch));
    return true;
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit. Null entries are sizes that failed to open.
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_ttfStarted) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixels, bool bold) {
    if (!_ttfStarted) return nullptr;
    // Clamped before the key is made, so that requests for 600 and 512 share one font.
    pixels = std::clamp(pixels, 4, 512);
    auto key = std::make_pair(pixels, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(_file.c_str(), pixels, 0);
    if (!font && !_failedOnce) {
        _failedOnce = true;
        Debug::LogError("font " + _file.string() + " cannot be opened: " + TTF_GetError());
    }
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A failure is stored as null too, so the same size is not tried again on each call.
    _fonts[key] = font;
    return font;
}

}  // namespace bw
