#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/Singleton.h"

namespace bw {

// Answers "how is a content table loaded?" for the four table managers: the
// resource is read once at start-up into `dataDic` (text key -> record), which
// nothing writes afterwards; consumers keep a const reference to it.
//
// Key order: `dataDic` enumerates in key order. The shipped tables list their
// rows in ascending ids (numeric ones by value), so among ids of equal width,
// such as the rows of one layer or the talents, that is also the file order
// the screens build their slots in; a table whose rows are out of that order
// is loaded all the same, with a warning.
template <class Derived, class Record>
class TableManager : public Singleton<Derived> {
public:
    std::map<std::string, Record> dataDic;
    std::optional<nlohmann::json> data;

    // Reads the table resource and fills `dataDic`. Throws DataError (naming the
    // table) for an absent document, an element that is not an object, a member
    // of the wrong kind or a duplicate key; rows read before the fault stay.
    void LoadJson();
    void LoadData();

    const Record* Find(const std::string& key) const {
        auto it = dataDic.find(key);
        return it == dataDic.end() ? nullptr : &it->second;
    }
};

}  // namespace bw
