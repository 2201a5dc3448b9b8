#pragma once
// The versus screen ("Prefabs/UI/PrepareFightMenu", a menu of the Menu layer): both fighters
// slide in with their names, the stage is named, "VS" shows, and then the battle loads through
// the loading overlay (which pushes "EmptyMenu" over the battle). Enter, A or a click skips ahead.
#include "ui/BaseUIMenu.h"

namespace bx {
class GameObject;
class TextWidget;
}  // namespace bx

class SkeletonGraphic;

class PrepareFightMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "PrepareFightMenu";
    static constexpr float kSlideSeconds = 0.8f;  // the views come in, then "VS"
    static constexpr float kVsSeconds = 2.0f;     // "VS" shown, then the battle

    bx::GameObject* PlayerImage = nullptr;
    bx::GameObject* NPCImage = nullptr;
    bx::GameObject* Vs = nullptr;

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void EnterBattle();

    float elapsed() const { return elapsed_; }
    bool entered() const { return entered_; }

protected:
    void Update() override;

private:
    void Place(float t);
    void ShowFigure(int side, int fighter);
    bx::TextWidget *playerName_ = nullptr, *npcName_ = nullptr, *playerInitial_ = nullptr,
                   *npcInitial_ = nullptr, *stage_ = nullptr;
    SkeletonGraphic* figures_[2][2] = {};  // side x skin_texture_id (0: standard, 1: alternate)
    float elapsed_ = 0;
    bool vsShown_ = false;
    bool entered_ = false;
};
