#pragma once

#include <memory>
#include <optional>

#include "data/Texts.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiEventHandler.h"
#include "round/FieldModel.h"

namespace bw {

class Text;

// One card of the layer strip: the layer's picture and name, a lock while the
// layer is closed. A tap on an open card starts the layer (one stamina point);
// without stamina the stamina pop opens instead. A tap on a closed card says
// with a toast which chapter opens it.
class FirstLvSlot : public Component, public UiEventHandler {
public:
    static constexpr Color kLockedTint{0.5f, 0.5f, 0.5f, 1};

    Ref<GameObject> luckImgObj;  // the lock picture, set by the template
    SpritePtr sprite;

    void Init(std::shared_ptr<FieldModel> levelModel);
    void InfoShow();
    void LayerSelect();
    void OnUiPointerClick(PointerEventData& e) override;

    int layer() const { return _layer; }
    const std::shared_ptr<FieldModel>& model() const { return _model; }
    void Inspect(FieldList& out) const override;

    // The chapter's name; nullopt for a layer without one (the template's text stays).
    static std::optional<TextId> LayerName(int layer);

private:
    void ShowProgress();

    Ref<Text> _lvText;
    int _layer = 0;
    std::shared_ptr<FieldModel> _model;
    Subscription _clickSub;
};

}  // namespace bw
