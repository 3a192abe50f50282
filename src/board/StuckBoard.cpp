/*
 * Tests the board for three alike plain bricks and, when there are none, deals new types to
 * level-0 bricks once, without checking the result, so the caller repeats until false.
 */
#include "board/StuckBoard.h"

#include "board/Brick.h"

namespace bw {

bool StuckBoard::HasThreeAlike(const std::vector<Brick*>& normals) {
    // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < normals.size(); ++i) {
        int count = 1;
        for (size_t j = i + 1; j < normals.size(); ++j)
            if (normals[j]->brickSpriteType == normals[i]->brickSpriteType &&
                normals[j]->lv == normals[i]->lv && ++count >= 3)
                return true;
    }
    return false;
}

bool StuckBoard::DealAgain(const Grid& grid, const std::function<std::string()>& randomType) {
    std::vector<Brick*> normals;
    grid.ForEachCell([&](BoardCell, const Ref<Brick>& ref) {
        if (Brick* b = ref.Get(); b && b->type == BrickType::NORMAL) normals.push_back(b);
    });
    if (HasThreeAlike(normals)) return false;
    std::vector<Brick*> plain;
    for (Brick* b : normals)
        if (b->lv == 0) plain.push_back(b);
    // Three level-0 bricks are the fewest that dealing alone can make alike.
    if (plain.size() < 3) return false;
    for (Brick* b : plain) {
        b->brickSpriteType = randomType();
        b->SetSprite();
    }
    return true;
}

}  // namespace bw
