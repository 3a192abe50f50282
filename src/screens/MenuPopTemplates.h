#pragma once

namespace bw {

class Templates;

// Answers "which pops do the menus provide?": the talent screen and its slot,
// the daily reward, the redemption codes, settings, stamina by video, the
// rating prompt, the resume prompt and the two guide pages.
struct MenuPopTemplates {
    static void Register(Templates& templates);
};

}  // namespace bw
