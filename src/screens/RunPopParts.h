#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "screens/LocalText.h"

namespace bw {

class GameObject;
class Image;
class Text;
class Button;
class Component;

// The parts the pops at the end of a run share: the coin row "GoldGroup" with
// its label "GoldGroup/Text", a large emblem picture, button binding by child
// name and paying the coins.
struct RunPopParts {
    static Image& Emblem(GameObject& root, std::string name, std::string_view sprite, Vec2 position,
                         Vec2 size = {260, 260});
    static GameObject& GoldGroup(GameObject& root, Vec2 position);
    // A green button with the video picture before its caption: the offer of
    // a rewarded video.
    static Button& VideoButton(GameObject& root, std::string name, Caption caption, Vec2 position,
                               Vec2 size);
    // The subscription to the click of the button at `path`; an empty one
    // (logged) when the template has no such button.
    static Subscription Bind(GameObject& root, std::string_view path, std::function<void()> onClick);
    static Text* GoldText(GameObject& root);
    static void ShowGold(Text* label, int coins);

    // True when an older pop of the same kind is open beside `self` (not
    // closing): a pop that closes a run is shown once, however often it was
    // asked for, and the later copy gives way.
    // The start every pop that ends a run shares: a later copy gives way (false),
    // else its sound plays and the saved run is given up.
    template <class TPop>
    static bool Opens(TPop& self, const char* soundPath, AudioClipPtr& sound) {
        if (AnotherOpen(self)) {
            Destroy(self.gameObject());
            return false;
        }
        StartRunEnd(soundPath, sound);
        return true;
    }
    // The level's coin reward: shown on `goldText` and paid; the coins paid.
    static int PayLevelReward(Text* goldText);
    // The coins just paid fly from the coin row to the pop's coin total, if it has one.
    static void FlyToWallet(GameObject& pop, int coins);

    template <class TPop>
    static bool AnotherOpen(const TPop& self) {
        GameObject* layer = self.gameObject().parent();
        if (!layer) return false;
        for (const auto& sibling : layer->children()) {
            if (sibling.get() == &self.gameObject()) return false;
            if (auto* other = sibling->template GetComponent<TPop>(); other && StillOpen(*other)) return true;
        }
        return false;
    }

private:
    static bool StillOpen(const Component& pop);
    static void StartRunEnd(const char* soundPath, AudioClipPtr& sound);
};

}  // namespace bw
