#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"

namespace bw {

// The main menu (dialog "OpenDlg"): play, talents, redemption codes and the
// player group. Every opening checks, in this order, for a run to resume, for
// ads to start and for the daily reward, so the reward pop lies on top.
class OpenDlg : public Component {
public:
    void Start() override;

    void GameStart();
    void SkillPopShow();
    void ConversionCodePopShow();
    // Hands the player group's link to the system; false (logged) when it failed.
    bool joinQQGroup(const std::string& key);

    // The group link for `key`: the deep link whose "url" parameter is the
    // percent-encoded web link, the key appended unencoded.
    static std::string GroupLink(const std::string& deepLinkAuthority, const std::string& webHost,
                                 const std::string& key);

private:
    // The menu of the start-up scene opens before the start-up has run.
    Coroutine Open();
    void BindButtons();
    void RunChecks();

    Subscription _gameStartSub, _skillSub, _codeSub, _qqSub;
};

}  // namespace bw
