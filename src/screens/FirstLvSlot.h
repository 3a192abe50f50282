#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "round/FieldModel.h"

namespace bw {

class Text;

// One card of the layer strip: the layer's picture and name, a lock while the
// layer is closed. A tap on an open card starts the layer (one stamina point);
// without stamina the stamina pop opens instead.
class FirstLvSlot : public Component {
public:
    static constexpr Color kLockedTint{0.5f, 0.5f, 0.5f, 1};

    Ref<GameObject> luckImgObj;  // the lock picture, set by the template
    SpritePtr sprite;

    void Init(std::shared_ptr<FieldModel> levelModel);
    void InfoShow();
    void LayerSelect();

    int layer() const { return _layer; }
    const std::shared_ptr<FieldModel>& model() const { return _model; }
    void Inspect(FieldList& out) const override;

    // "1:丛林花园" ... "10:暗夜魔城"; nullptr for a layer without a name (the template's text stays).
    static const char* LayerName(int layer);

private:
    void ShowProgress();

    Ref<Text> _lvText;
    int _layer = 0;
    std::shared_ptr<FieldModel> _model;
    Subscription _clickSub;
};

}  // namespace bw
