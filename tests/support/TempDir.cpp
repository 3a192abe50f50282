/*
 * Makes the folder with mkdtemp and deletes it through the error-code overload, so a failed
 * removal does not throw from the destructor.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bw::test {

TempDir::TempDir() {
    std::string pattern = "/tmp/brickwave-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so pattern must be writable.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder: " + std::string(std::strerror(errno)));
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace bw::test
