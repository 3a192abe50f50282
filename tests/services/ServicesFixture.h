/*
 * Builds the start-up scene around the local SDKs and gives service tests the means to steer them
 * and to read what the player is told. A test sends JSON through Steer, lets frames pass, then
 * checks the SDKs or the toasts. Singletons and the active build configuration are shared by the
 * whole process, so the fixture resets them on the way in and out.
 */
#pragma once

#include <string>

#include "app/StartupScene.h"
#include "platform/config/BuildConfig.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/World.h"
#include "platform/sdk/LocalAccountSdk.h"
#include "platform/sdk/LocalComplianceSdk.h"
#include "platform/sdk/LocalRewardedVideoSdk.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTemplates.h"
#include "screens/ToastManager.h"
#include "screens/UIManager.h"
#include "services/PlatformSdks.h"
#include "support/EngineFixture.h"

namespace bw::test {

// The start-up scene with the SDK stand-ins and a build configuration whose ids
// are easy to read in a failure.
class ServicesTest : public EngineTest {
protected:
    ServicesTest() {
        // Singletons left by an earlier test go first, so that none of them holds on to the old
        // stores or the old world.
        SingletonRegistry::ResetAll();
        OpenStores();
        ScreenTemplates::Register(engine().templates());
        BuildStartupScene(world());
        UIManager::Instance();  // the screen manager every game has, for the services' toasts
        BuildConfig config;
        // These lists fill the fields by position, so their order has to follow the declarations
        // in BuildConfig.
        config.ads = {"appid000000001", "appkey",         "placement00001", "winbonus000001",
                      "revive00000001", "item0000000001", "stamina0000001"};
        config.account = {"clientid0000000001", "TOKEN0secret0TOKEN0secret0TOKEN0secret00",
                          "https://a.example"};
        config.links.privacyPolicyUrl = "https://brickwave.example/privacy.html";
        BuildConfig::SetActive(config);
        sdks = &PlatformSdks::Instance();
    }
    ~ServicesTest() override {
        // The singletons go while their configuration is still active; the empty one set
        // afterwards keeps these ids from reaching the next test.
        SingletonRegistry::ResetAll();
        BuildConfig::SetActive({});
    }

    LocalRewardedVideoSdk& video() { return sdks->localVideo(); }
    LocalAccountSdk& account() { return sdks->localAccount(); }
    LocalComplianceSdk& compliance() { return sdks->localCompliance(); }

    void Steer(const char* json) {
        std::string error;
        // A failed ASSERT returns only from Steer: the test is marked as failed, but its body runs
        // on.
        ASSERT_TRUE(sdks->Configure(nlohmann::json::parse(json), error)) << error;
    }
    // The texts of the toasts on screen, oldest first.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const auto& child : world().Find("Canvas/Pop")->children())
            if (!child->dying() && child->name().starts_with("Toast"))
                if (GameObject* label = child->Find("Text"))
                    texts.push_back(label->GetComponent<Text>()->text);
        return texts;
    }

    // Borrowed from the singleton registry and valid until the destructor resets it.
    PlatformSdks* sdks = nullptr;
};

}  // namespace bw::test
