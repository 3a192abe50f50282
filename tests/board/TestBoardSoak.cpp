#include <map>

#include "BoardFixture.h"
#include "platform/engine/Random.h"
#include "battle/BattleWave.h"

namespace bw::test {
namespace {

// Stands in for the monster spawner: the battle is over as soon as it begins.
class CountingWave : public Component, public BattleWave {
public:
    void CreateMonster() override { ++created; }
    void BossShowPos() override {}
    void ClearMonsterList() override {}
    int created = 0;
};

using Soak = BoardTest;

int LabelSteps(const std::string& text) {
    auto plus = text.rfind('+');
    return plus == std::string::npos ? 0 : std::stoi(text.substr(plus + 1));
}

// Random swipes on a 7 x 7 board with ice and blocks. After every settled
// board: one brick per cell at most (a gap only where the refill said it
// cannot close one), no brick in two cells, no brick outside the grid, bricks
// where their cell is, obstacles where they were, plain bricks moved only by
// the swap or downward, and the steps changed only by the swap and the
// rewards the player was shown.
TEST_F(Soak, TenThousandRandomSwipesKeepTheBoardWhole) {
    const char* obstacles[] = {"..I....", ".......", "B..I..B", "...B...", ".I...I.", ".......", "...I..."};
    std::vector<std::string> picture;
    const char letters[] = {'r', '3', 'c', 's', 't'};
    for (const char* line : obstacles) {
        std::string row;
        for (int x = 0; x < 7; ++x) {
            if (x) row += ' ';
            char kind = line[x];
            std::string sprite(1, letters[Random::Range(0, 5)]);
            row += kind == 'B' ? "B" : kind == 'I' ? "I" + sprite : sprite;
        }
        picture.push_back(row);
    }
    auto& wave = level->AddComponent<CountingWave>();
    model->maxLv = 1 << 20;  // the run never reaches its last level here
    Build(picture);
    round->BoardLaidOut();
    ASSERT_TRUE(Settle(60, 0.05f));

    const float d = 2 * Sensitivity();
    const Vec2 directions[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}};
    int battles = 0;
    for (int swipe = 0; swipe < 10000; ++swipe) {
        SCOPED_TRACE("swipe " + std::to_string(swipe));
        // By instance id: a new brick may take the memory of an eliminated one.
        std::map<uint64_t, std::pair<int, int>> before;
        for (Brick* b : GridBricks()) before[b->InstanceId()] = {b->x, b->y};
        int x = Random::Range(0, 7), y = Random::Range(0, 7);
        int dir = Random::Range(0, 4);
        Brick* pressed = board->BrickAt(x, y);
        if (!pressed) continue;
        // The brick that a swap lifts one row: the pressed one swiped up, or the
        // one below it when swiped down.
        const Brick* liftedBrick = dir == 2 ? pressed : dir == 3 ? board->BrickAt(x, y + 1) : nullptr;
        uint64_t lifted = liftedBrick ? liftedBrick->InstanceId() : 0;
        int stepsBefore = round->StepNum();
        labelTexts.clear();
        LogCapture log;
        Swipe(x, y, directions[dir]);
        bool swapped = board->BrickAt(x, y) != pressed;
        ASSERT_TRUE(Settle(60, 0.05f)) << "the board did not settle";

        int rewards = 0;
        for (const auto& text : labelTexts) rewards += LabelSteps(text);
        ASSERT_EQ(round->StepNum(), stepsBefore - (swapped ? 1 : 0) + rewards);

        std::set<const Brick*> seen;
        for (int cx = 0; cx < 7; ++cx) {
            for (int cy = 0; cy < 7; ++cy) {
                Brick* b = board->BrickAt(cx, cy);
                if (!b) {
                    ASSERT_TRUE(log.Contains("进来了")) << "cell " << cx << "," << cy << " left empty";
                    continue;
                }
                ASSERT_TRUE(seen.insert(b).second) << "a brick in two cells";
                ASSERT_EQ(std::pair(b->x, b->y), std::pair(cx, cy));
                ASSERT_EQ(b->transform().position(), board->CorrectPositon(cx, cy));
                auto old = before.find(b->InstanceId());
                if (old == before.end()) continue;
                auto [ox, oy] = old->second;
                if (b->type != BrickType::NORMAL) {
                    ASSERT_EQ(old->second, std::pair(cx, cy)) << "an obstacle moved";
                } else {
                    int allowance = swapped && b->InstanceId() == lifted ? 1 : 0;
                    ASSERT_GE(cy, oy - allowance) << "a brick rose from " << ox << "," << oy;
                }
            }
        }
        ASSERT_EQ(LiveBricks().size(), seen.size()) << "a brick outside the grid";

        if (round->State() == GameState::GameRoundBattle) {
            ASSERT_EQ(round->StepNum(), 0);
            ++battles;
            ASSERT_EQ(wave.created, battles) << "one wave per battle";
            round->WaveGone();
            ASSERT_EQ(round->StepNum(), 5);
        } else {
            ASSERT_NE(round->StepNum(), 0);
        }
    }
    EXPECT_GT(battles, 100);
}

}  // namespace
}  // namespace bw::test
