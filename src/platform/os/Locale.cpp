/*
 * Reads the environment afresh on each call and passes over variables set to nothing.
 */
#include "platform/os/Locale.h"

#include <cstdlib>

namespace bw {

std::string Locale::Preferred() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

}  // namespace bw
