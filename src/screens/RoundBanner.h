#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bw {

class GameManager;
class GameObject;

// Two short banners over the board, on the guide layer of the canvas: when
// the steps run out, the wave that is coming (its monster's picture and
// count, a boss named as one); after a survived wave, before the next level's
// steps, that the level is cleared and the hearts left. Each stays
// kShowSeconds or until a tap. It only watches the round: game time and the
// round's order of calls are the same with it as without, and it lets every
// touch through to the board.
class RoundBanner : public Component {
public:
    static constexpr float kShowSeconds = 1.6f;
    static constexpr const char* kTemplatePath = "Prefabs/UI/Guide/Banner";
    // The banner's template: the ribbon "Bg", the labels "Title" and "Detail", the picture "Icon".
    static void Build(GameObject& root);

    void Update() override;
    void Inspect(FieldList& out) const override;

    enum class Kind { None, Wave, Cleared };
    Kind showing() const { return _showing; }
    // The banner's texts, for the tests and the driver.
    const std::string& title() const { return _title; }
    const std::string& detail() const { return _detail; }

private:
    void Watch(GameManager& round);
    void ShowWave(const GameManager& round);
    void ShowCleared(int level, int hearts);
    void Show(Kind kind, const std::string& title, const std::string& picture, const std::string& detail);
    void Hide();

    Kind _showing = Kind::None;
    std::string _title, _detail;
    float _shown = 0;  // seconds on screen, in real time
    Ref<GameManager> _round;  // the round watched; a new one is watched afresh
    bool _inBattle = false;
    int _level = 0;
    Ref<GameObject> _panel;
};

}  // namespace bw
