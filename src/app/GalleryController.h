#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class Text;

// Makes the widget gallery answer: counts clicks, reports toggles, slider
// values and typed text in the status line, and bursts the star on a click.
class GalleryController : public Component {
public:
    void Start() override;

private:
    void Show(std::string text);
    int _clicks = 0;
    Ref<Text> _status;
    std::vector<Subscription> _subs;
};

}  // namespace bw
