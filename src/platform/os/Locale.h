#pragma once

#include <string>

namespace bw {

// The language the system asks programs to speak, as a locale name ("en_US.UTF-8",
// "zh_CN", "C"); "" when nothing says. On the desktop it is the first set of
// LC_ALL, LC_MESSAGES and LANG, as the C library reads them; a browser build
// answers the page's navigator.language here.
struct Locale {
    static std::string Preferred();
};

}  // namespace bw
