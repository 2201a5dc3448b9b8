#pragma once
// The two players' fighter screen ("Prefabs/UI/TwoPlayerSelectMenu", a menu of the Menu layer):
// both players move a cursor of their own colour over the unlocked fighters with their own
// controls and pick one each; then either of them picks the stage, and the versus screen follows.
// A mouse click picks for the first player still choosing. Escape goes back to the mode screen.
#include <array>
#include <vector>

#include "ui/BaseUIMenu.h"

namespace bx {
class Button;
class GameObject;
class Image;
class TextWidget;
}  // namespace bx

class TwoPlayerSelectMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "TwoPlayerSelectMenu";
    static constexpr int kColumns = 8;
    TwoPlayerSelectMenu() { ownsNavigation = true; }

    enum class Phase { Fighters, Stage };

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void OnBack() override;

    // ---- What a player does (the keys and pads reach these; tests call them too) -----------------
    // side 0: the first player, 1: the second.
    void Move(int side, int dx, int dy);
    void Choose(int side);
    void Unchoose(int side);
    void ChangeStage(int delta);
    void Fight();

    Phase phase() const { return phase_; }
    // The fighter table index under a player's cursor, and whether they have chosen it.
    int fighterAt(int side) const;
    bool chosen(int side) const { return chosen_[static_cast<size_t>(side)]; }
    int stage() const { return stage_; }
    const std::vector<int>& fighters() const { return fighters_; }

protected:
    void Update() override;

private:
    struct View {
        bx::Image* avatar = nullptr;
        bx::TextWidget* name = nullptr;
        bx::TextWidget* state = nullptr;
    };
    View MakeView(bx::GameObject* parent, const char* name, float x, int side);
    void Refresh();

    std::vector<int> fighters_;  // unlocked fighters, table order
    std::vector<bx::Button*> cells_;
    std::array<View, 2> views_{};
    std::array<int, 2> cursor_{};  // cell of each player's cursor
    std::array<bool, 2> chosen_{};
    Phase phase_ = Phase::Fighters;
    int stage_ = 0;
    int stageCount_ = 0;
    bx::TextWidget* title_ = nullptr;
    bx::TextWidget* stageName_ = nullptr;
    bx::Button* fightButton_ = nullptr;
};
