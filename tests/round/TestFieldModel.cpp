/*
 * Checks how the field model derives its id and which of its setters raise events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "round/FieldModel.h"

namespace bw {
namespace {

TEST(FieldModel, LayerAndLevelKeepTheIdAndOnlyLevelRaisesItsEvent) {
    FieldModel model(1, 3);
    std::vector<int> levels;
    Subscription s = model.levelChangeAction.Subscribe([&](int v) { levels.push_back(v); });
    model.SetLayer(2);
    // The id is layer * 100 + level: 2 and 3 give 203.
    EXPECT_EQ(model.Id(), 203);
    EXPECT_TRUE(levels.empty());
    model.SetLevel(3);  // unchanged, raised all the same
    EXPECT_EQ(levels, std::vector<int>{3});
    // Setting the id directly is not split back into layer and level; both keep their values.
    model.SetId(999);
    EXPECT_EQ(model.Layer(), 2);
    EXPECT_EQ(model.Level(), 3);
}

TEST(FieldModel, HpChangeGoesBelowZeroAndReportsTheChange) {
    FieldModel model(1, 1);
    model.SetHp(2);
    std::vector<int> changes;
    Subscription s = model.hpChangeAction.Subscribe([&](int v) { changes.push_back(v); });
    // The event carries the change, -3, and not the new value, 2 - 3 = -1.
    model.HpChange(-3);
    EXPECT_EQ(model.Hp(), -1);
    EXPECT_EQ(changes, std::vector<int>{-3});
    s.Reset();
    model.HpChange(5);  // nobody listens: the value changes silently
    EXPECT_EQ(model.Hp(), 4);
}

}  // namespace
}  // namespace bw
