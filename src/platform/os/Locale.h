#pragma once

#include <string>

namespace bw {

// The language the system asks programs to speak, as a locale name ("en_US.UTF-8",
// "zh_CN", "C"); "" when nothing says: the first set of LC_ALL, LC_MESSAGES and
// LANG, as the C library reads them. In a browser build Emscripten's C library
// fills LANG from the page's language (navigator.languages); should a build need
// another source, it answers here.
struct Locale {
    static std::string Preferred();
};

}  // namespace bw
