#pragma once

#include <stdexcept>
#include <string>

namespace bw {

// Answers "why did reading content fail?": thrown by the JSON helpers and the
// table managers for a member of the wrong kind, a duplicate key or an absent
// document. The message names the table and the place where known.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace bw
