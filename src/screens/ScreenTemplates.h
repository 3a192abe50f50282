#pragma once

namespace bw {

class Templates;

// Answers "which screen templates does the screen layer itself provide?": the
// toast and the start-up error notice. Other screens register their own.
struct ScreenTemplates {
    static void Register(Templates& templates);
};

}  // namespace bw
