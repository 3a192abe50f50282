#pragma once

namespace bw {

class Templates;

// Answers "which templates do the menus provide?": the top bar, the main menu,
// both layer selection screens with their slots, the talent screen with its
// slot, the daily reward, the redemption code pop and the minor pops.
struct MenuTemplates {
    static void Register(Templates& templates);
};

}  // namespace bw
