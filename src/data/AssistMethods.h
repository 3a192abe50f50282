#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Answers "what is member `key` of this JSON object, as the game's types?".
// "Present" means the member exists and is not null. A member of the wrong kind
// throws DataError naming the key; a missing one gives the type's default.
struct AssistMethods {
    // The text resource parsed as JSON; nullopt (and a log line) when the
    // resource is missing or not valid JSON.
    static std::optional<nlohmann::json> ReadData(std::string_view address);

    // 0 when not present; must be a JSON integer that fits in 32 bits.
    static int ReadInt(const nlohmann::json& data, std::string_view key);
    // 0 when not present; a real is taken as is, a 32-bit integer is converted.
    static double ReadDouble(const nlohmann::json& data, std::string_view key);
    // nullopt when not present; must be a JSON string.
    static std::optional<std::string> ReadString(const nlohmann::json& data, std::string_view key);
    // false when not present; logs the value; must be true or false.
    static bool ReadBool(const nlohmann::json& data, std::string_view key);
    // The member must exist; null gives nullopt; a string is split at every "|"
    // (empty pieces kept).
    static std::optional<std::vector<std::string>> ReadStringList(const nlohmann::json& data,
                                                                  std::string_view key);
    // Like ReadStringList, each piece converted from decimal.
    static std::optional<std::vector<int>> ReadIntList(const nlohmann::json& data, std::string_view key);
    // The elements of the array `data` whose member `key` equals `keyWord`, in
    // order; every element must have the member.
    static nlohmann::json GetJsonDataByKey(const nlohmann::json& data, std::string_view key, int keyWord);
};

}  // namespace bw
