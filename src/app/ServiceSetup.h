#pragma once

namespace bw {

class Templates;
class World;

// Answers "how do the services join the game?": the login panel's template,
// and the service objects of the start-up scene: the SDKs, the ad service on
// "DontDestroy/Ads", the audio service on "DontDestroy/Audio" with its music and
// effects sources, and the login panel on "Canvas/Pop".
struct ServiceSetup {
    static constexpr const char* kLoginPanelPath = "Prefabs/UI/Pop/LoginPanel";
    static void RegisterTemplates(Templates& templates);
    static void Install(World& world);
};

}  // namespace bw
