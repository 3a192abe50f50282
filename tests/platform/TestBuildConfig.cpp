/*
 * Checks that the shipped build configuration loads and that malformed ones are refused with a
 * precise message. The field cases take a fresh copy of the shipped document, spoil one field and
 * pass the text to BuildConfig::Parse, so the remaining fields stay valid and the error concerns
 * the spoiled one. Errors come back through the string argument. They must carry the build.json
 * prefix and must not repeat a rejected value, since some of the fields are keys and tokens.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/config/BuildConfig.h"

namespace bw {
namespace {

using nlohmann::json;

const std::string ShippedFile = std::string(BW_TEST_ASSETS) + "/config/build.json";

// Parses the file again on each call, so a caller may edit its copy without touching the next
// case. An unreadable file makes json::parse throw, which fails the calling test.
json ShippedDocument() {
    std::ifstream in(ShippedFile);
    return json::parse(in);
}

TEST(BuildConfig, TheShippedFileLoads) {
    std::string error;
    auto config = BuildConfig::Load(ShippedFile, error);
    // Fatal on failure, because the checks below dereference config.
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->ads.placement.size(), 14u);
    EXPECT_EQ(config->account.clientToken.size(), 40u);
    EXPECT_EQ(config->links.qqGroupKey.size(), 32u);
    EXPECT_EQ(config->codes.third.size(), 7u);
    // Compared with the document itself, so a new ID in the shipped file needs no change here.
    EXPECT_EQ(config->store.appId, ShippedDocument()["store"]["appId"]);
}

struct Broken {
    const char* pointer;  // the field to spoil, as a JSON pointer
    json value;           // null = remove the field
    const char* message;  // after "build.json: "
};

TEST(BuildConfig, EachBrokenFieldIsNamed) {
    // The values miss their rule narrowly, so length and alphabet are tested apart: ads.placement
    // has the right 14 digits but in upper case, ads.appKey has 31 digits instead of 32, and
    // ads.staminaScenarioId has 14 characters of which the last, g, is not hexadecimal.
    const std::vector<Broken> cases = {
        {"/ads/placement", "1CDD4751E8C6D2", "ads.placement must be 14 lower-case hexadecimal digits"},
        {"/ads/appId", nullptr, "ads.appId is missing"},
        {"/ads/appKey", "0123456789abcdef0123456789abcde",
         "ads.appKey must be 32 lower-case hexadecimal digits"},
        {"/ads/reviveScenarioId", 12345678901234, "ads.reviveScenarioId must be a string"},
        {"/ads/staminaScenarioId", "0123456789abcg",
         "ads.staminaScenarioId must be 14 lower-case hexadecimal digits"},
        {"/ads", json::array(), "ads must be an object"},
        {"/account", nullptr, "account is missing"},
        {"/account/clientId", "ABCDEFGHIJ01234567",
         "account.clientId must be 18 lower-case letters and digits"},
        {"/account/clientToken", std::string(39, 'a'), "account.clientToken must be 40 letters and digits"},
        {"/account/clientToken", std::string(39, 'a') + "-",
         "account.clientToken must be 40 letters and digits"},
        {"/account/serverUrl", "http://accounts.example/api",
         "account.serverUrl must be an HTTPS address (https://host/...) of at most 2048 characters"},
        {"/account/serverUrl", "https://user:pw@accounts.example/",
         "account.serverUrl must be an HTTPS address (https://host/...) of at most 2048 characters"},
        {"/links/privacyPolicyUrl", "https://example.com/privacy policy",
         "links.privacyPolicyUrl must be an HTTPS address (https://host/...) of at most 2048 characters"},
        {"/links/privacyPolicyUrl", "https:///privacy",
         "links.privacyPolicyUrl must be an HTTPS address (https://host/...) of at most 2048 characters"},
        {"/links/privacyPolicyUrl", "https://example.com/" + std::string(100'000, 'p'),
         "links.privacyPolicyUrl must be an HTTPS address (https://host/...) of at most 2048 characters"},
        {"/links/qqGroupKey", std::string(31, 'k') + "-",
         "links.qqGroupKey must be 32 letters, digits and underscores"},
        {"/links/qqDeepLinkAuthority", "bad/host",
         "links.qqDeepLinkAuthority must be a host name (letters, digits, hyphens and dots)"},
        {"/links/qqGroupLinkHost", "",
         "links.qqGroupLinkHost must be a host name (letters, digits, hyphens and dots)"},
        {"/store/appId", 123456, "store.appId must be a string"},
        {"/store/appId", "12345", "store.appId must be 6 digits"},
        {"/codes/first", "ab12cd", "codes.first must be 6 capital letters and digits"},
        {"/codes/second", "ABCDE", "codes.second must be 4 capital letters"},
        {"/codes/third", "ABCDEF1", "codes.third must be 7 capital letters"},
    };
    for (const Broken& broken : cases) {
        json document = ShippedDocument();
        json::json_pointer pointer(broken.pointer);
        if (broken.value.is_null()) {
            // A key is erased through its parent object: for /ads/appId the parent is /ads and the
            // key appId, for /account the parent is the whole document.
            document[pointer.parent_pointer()].erase(pointer.back());
        } else {
            document[pointer] = broken.value;
        }
        std::string error;
        EXPECT_FALSE(BuildConfig::Parse(document.dump(), error)) << broken.pointer;
        EXPECT_EQ(error, std::string("build.json: ") + broken.message);
        // Only text can be searched for in the message, and an empty value is left out because
        // find reports an empty string at position 0 of any text.
        if (broken.value.is_string() && !broken.value.get<std::string>().empty()) {
            EXPECT_EQ(error.find(broken.value.get<std::string>()), std::string::npos)
                << "the value is not repeated";
        }
    }
}

TEST(BuildConfig, BadSyntaxIsReportedWithoutQuotingTheText) {
    // The third text is valid JSON but not an object. The parser's own errors quote the last token
    // read, which for the unterminated string would put the token into the message.
    const std::vector<std::string> documents = {
        "",
        "{",
        "[1, 2]",
        "{\"account\": {\"clientToken\": \"SecretToken0123",
        "{\"account\": {\"clientToken\": SecretToken0123}}",
    };
    for (const std::string& text : documents) {
        std::string error;
        EXPECT_FALSE(BuildConfig::Parse(text, error)) << text;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(error.rfind("build.json: ", 0), 0u) << error;
        EXPECT_EQ(error.find("SecretToken"), std::string::npos) << error;
    }
}

TEST(BuildConfig, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(BuildConfig::Load("/nonexistent/config/build.json", error));
    // The exact text tells an unreadable file apart from an empty one, which fails as a document.
    EXPECT_EQ(error, "build.json: cannot read /nonexistent/config/build.json");
}

}  // namespace
}  // namespace bw
