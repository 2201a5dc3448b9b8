#pragma once
// The results of a match between two players on one machine ("Prefabs/UI/TwoPlayerResultMenu"):
// who won, the session's score (wins per side), and "rematch", "change fighters" and "menu".
// Nothing is paid into the profile in this mode. Enter or A rematches, Escape or B goes to the menu.
#include "ui/BaseUIMenu.h"

namespace bx {
class Button;
class TextWidget;
}  // namespace bx

class TwoPlayerResultMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "TwoPlayerResultMenu";

    bx::TextWidget* winnerText = nullptr;
    bx::TextWidget* scoreText = nullptr;
    bx::Button *rematchButton = nullptr, *changeButton = nullptr, *menuButton = nullptr;

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void OnBack() override { OnMenu(); }

    void OnRematch();
    void OnChangeFighters();
    void OnMenu();

private:
    bool leaving_ = false;
};
