#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace bw {

// Answers "what does the player see when the game cannot start?": a full-screen
// notice over everything, naming the table or file that failed. It stays; the
// player can only close the game. The details are in the log.
class StartupErrorScreen : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Pop/StartupErrorPop";

    // Puts the notice on "Canvas/Pop" (on a root object of its own when the
    // canvas is missing); returns the notice's root, or null without a template.
    static GameObject* Show(const std::string& part);
    // The text shown for a failed table or file.
    static std::string MessageFor(const std::string& part);

    void Inspect(FieldList& out) const override;

    std::string part;
    std::string message;
};

}  // namespace bw
