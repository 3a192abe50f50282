#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class Text;

// Makes the widget gallery answer: counts clicks, reports toggles, slider
// values, typed text and the back key in the status line, and bursts the star
// on a click. The click count is kept in the preferences without a flush, so
// the flush on going to the background can be seen in the store.
class GalleryController : public Component {
public:
    void Start() override;
    void Update() override;

private:
    void Show(std::string text);
    int _clicks = 0;
    Ref<Text> _status;
    std::vector<Subscription> _subs;
};

}  // namespace bw
