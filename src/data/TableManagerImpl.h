/*
 * Turns a table's JSON array into the records of dataDic. LoadJson reads the document and LoadData
 * checks and adds it row by row, naming the table and the row counted from 1 in its errors. Row
 * order is only checked, since the map sorts by itself.
 */
#pragma once

// Definitions of TableManager, included by the four manager sources only.

#include <string>

#include "data/AssistMethods.h"
#include "data/DataError.h"
#include "data/TableManager.h"
#include "platform/os/Debug.h"

namespace bw {

namespace table_detail {
// The order rows are expected in: numeric ids by value (101 ... 905, 1001), other
// keys as text.
inline bool KeyBefore(const std::string& a, const std::string& b) {
    auto numeric = [](const std::string& k) {
        return !k.empty() && k.find_first_not_of("0123456789") == std::string::npos;
    };
    // Among ids without leading zeros the shorter is the smaller number: "905" comes before
    // "1001", which plain text order would reverse.
    if (numeric(a) && numeric(b) && a.size() != b.size()) return a.size() < b.size();
    return a < b;
}
}  // namespace table_detail

template <class Derived, class Record>
void TableManager<Derived, Record>::LoadJson() {
    data = AssistMethods::ReadData(Derived::kResourcePath);
    LoadData();
}

template <class Derived, class Record>
void TableManager<Derived, Record>::LoadData() {
    const std::string table = Derived::kResourcePath;
    if (!data) throw DataError("table \"" + table + "\" is missing or is not valid JSON");
    if (!data->is_array()) throw DataError("table \"" + table + "\" should hold one JSON array of rows");
    std::string previousKey;
    bool inKeyOrder = true;
    for (size_t i = 0; i < data->size(); ++i) {
        const nlohmann::json& row = (*data)[i];
        const std::string where = "table \"" + table + "\", row " + std::to_string(i + 1) + ": ";
        if (!row.is_object()) throw DataError(where + "a row should be a JSON object");
        Record record;
        try {
            record = Derived::ReadRecord(row);
        } catch (const DataError& e) {
            // ReadRecord sees a single row, so the table name and row number are put in front of
            // its message here.
            throw DataError(where + e.what());
        }
        std::string key = Derived::KeyOf(record);
        // On a duplicate key emplace leaves the earlier record as it was. The key is copied in, so
        // it can still be used for the message and for previousKey.
        if (!dataDic.emplace(key, std::move(record)).second)
            throw DataError(where + "the key \"" + key + "\" is already used by an earlier row");
        if (i > 0 && table_detail::KeyBefore(key, previousKey)) inKeyOrder = false;
        previousKey = std::move(key);
    }
    if (!inKeyOrder)
        Debug::LogWarning("table \"" + table +
                          "\" lists its rows out of id order; screens show them in id order");
}

}  // namespace bw
