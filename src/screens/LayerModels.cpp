/*
 * Turns the level table's layer count and the stored progress into a fresh list of run records, in
 * ascending layer order.
 */
#include "screens/LayerModels.h"

#include "data/LvDifDataManager.h"
#include "platform/engine/Prefs.h"

namespace bw {

int LayerModels::LayerCount() {
    return LvDifDataManager::Exists() ? LvDifDataManager::Instance().LayerCount() : 0;
}

std::vector<std::shared_ptr<FieldModel>> LayerModels::Build() {
    const int unlocked = Prefs::GetInt("CurrentMaxLayerNum");
    std::vector<std::shared_ptr<FieldModel>> models;
    for (int layer = 1; layer <= LayerCount(); ++layer) {
        auto model = std::make_shared<FieldModel>(layer, 1);
        // Despite its name, true means open: with 3 stored, layers 1 to 3 get true and layer 4
        // gets false.
        model->isLock = layer <= unlocked;
        models.push_back(std::move(model));
    }
    return models;
}

}  // namespace bw
