#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "round/FieldModel.h"

namespace bw {

class Button;
class Text;

// One numbered button of the plain layer list. Unlike the strip's cards it
// refuses only a stamina of exactly 0.
class LvSlot : public Component {
public:
    Ref<Button> btn;             // set by the template
    Ref<GameObject> luckImgObj;  // the lock picture, set by the template
    SpritePtr unlockSprite;      // a closed layer's button picture, set by the template

    void Init(std::shared_ptr<FieldModel> levelModel);
    void InfoShow();
    void BtnState();
    void GameStart();

    const std::shared_ptr<FieldModel>& model() const { return _model; }
    void Inspect(FieldList& out) const override;

private:
    Ref<Text> _lvText;
    int _layer = 0;
    std::shared_ptr<FieldModel> _model;
    Subscription _clickSub;
};

}  // namespace bw
