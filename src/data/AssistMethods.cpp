/*
 * Reads typed values out of parsed JSON. The scalar readers share one path: Present finds the
 * member or yields null for the default, a kind check follows, and WrongKind throws with the key
 * and the offending value. The list readers build on each other, ReadIntList converting the pieces
 * that ReadStringList splits. Nothing is cached, so each call looks its member up again.
 */
#include "data/AssistMethods.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "data/DataError.h"
#include "data/FileManager.h"
#include "platform/os/Debug.h"
#include "platform/os/SafeJson.h"

namespace bw {

namespace {

using nlohmann::json;

// Missing and null both come back as a null pointer. Otherwise the pointer leads into `data`
// itself, so it is valid only while `data` lives unchanged.
const json* Present(const json& data, std::string_view key) {
    if (!data.is_object())
        throw DataError("expected a JSON object when reading \"" + std::string(key) + "\"");
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void WrongKind(std::string_view key, std::string_view expected, const json& value) {
    throw DataError("member \"" + std::string(key) + "\" should be " + std::string(expected) + " but is " +
                    value.dump());
}

// The unsigned test must come first: the library counts unsigned values as integers too, and one
// above the int64_t range would turn negative in the signed branch. Reals give false, even 3.0.
bool FitsInt32(const json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return false;
}

// Yields one piece more than there are bars: "a||b" gives "a", "" and "b", and "a|" ends with an
// empty piece.
std::vector<std::string> SplitAtBars(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        // Without a further bar the length is huge, and substr cuts it to the rest of the text.
        pieces.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos) return pieces;
        start = bar + 1;
    }
}

}  // namespace

std::optional<json> AssistMethods::ReadData(std::string_view address) {
    std::optional<std::string> text = FileManager::Instance().ReadResourceText(address);
    if (!text) return std::nullopt;
    SafeJson::Error fault;
    std::optional<json> data = SafeJson::Parse(*text, fault);
    if (!data) Debug::LogError("\"" + std::string(address) + "\" is not valid JSON: " + fault.Describe());
    return data;
}

int AssistMethods::ReadInt(const json& data, std::string_view key) {
    const json* value = Present(data, key);
    if (!value) return 0;
    if (!FitsInt32(*value)) WrongKind(key, "a 32-bit integer", *value);
    return value->get<int>();
}

double AssistMethods::ReadDouble(const json& data, std::string_view key) {
    const json* value = Present(data, key);
    if (!value) return 0;
    if (value->is_number_float()) return value->get<double>();
    // An integer outside 32 bits is refused here too, although a double could hold it.
    if (FitsInt32(*value)) return value->get<int>();
    WrongKind(key, "a number", *value);
}

std::optional<std::string> AssistMethods::ReadString(const json& data, std::string_view key) {
    const json* value = Present(data, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) WrongKind(key, "a string", *value);
    return value->get<std::string>();
}

bool AssistMethods::ReadBool(const json& data, std::string_view key) {
    const json* value = Present(data, key);
    if (!value) return false;
    // Logged before the kind check, so a value that is about to throw still shows up in the log.
    Debug::Log(std::string(key) + " = " + value->dump());
    if (!value->is_boolean()) WrongKind(key, "true or false", *value);
    return value->get<bool>();
}

std::optional<std::vector<std::string>> AssistMethods::ReadStringList(const json& data,
                                                                      std::string_view key) {
    if (!data.is_object())
        throw DataError("expected a JSON object when reading \"" + std::string(key) + "\"");
    // Present is not used here because it would merge the two cases this reader separates: a
    // missing member throws, a null one gives nullopt.
    auto it = data.find(key);
    if (it == data.end()) throw DataError("member \"" + std::string(key) + "\" is missing");
    if (it->is_null()) return std::nullopt;
    if (!it->is_string()) WrongKind(key, "a string", *it);
    return SplitAtBars(it->get<std::string>());
}

std::optional<std::vector<int>> AssistMethods::ReadIntList(const json& data, std::string_view key) {
    auto pieces = ReadStringList(data, key);
    if (!pieces) return std::nullopt;
    std::vector<int> numbers;
    numbers.reserve(pieces->size());
    for (const std::string& piece : *pieces) {
        int number = 0;
        const char* end = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(piece.data(), end, number);
        // from_chars stops at the first character it cannot use, so "12x" is caught by ptr != end;
        // ec catches pieces without digits and values beyond int.
        if (piece.empty() || ec != std::errc() || ptr != end)
            throw DataError("member \"" + std::string(key) + "\" holds \"" + piece +
                            "\", not a decimal integer");
        numbers.push_back(number);
    }
    return numbers;
}

json AssistMethods::GetJsonDataByKey(const json& data, std::string_view key, int keyWord) {
    if (!data.is_array())
        throw DataError("expected a JSON array when selecting by \"" + std::string(key) + "\"");
    Debug::Log("元素数量: " + std::to_string(data.size()));
    json selected = json::array();
    for (const json& element : data) {
        if (!element.is_object() || !element.contains(key))
            throw DataError("an element has no member \"" + std::string(key) + "\"");
        const json& value = element[std::string(key)];
        // A null, real or out-of-range value merely fails to match and is passed over; with no
        // match the result is an empty array.
        if (!value.is_null() && FitsInt32(value) && value.get<int>() == keyWord) selected.push_back(element);
    }
    return selected;
}

}  // namespace bw
