#pragma once
// The fighter screen ("Prefabs/UI/SelectFighterMenu", a menu of the Menu layer): the roster grid
// (locked fighters greyed with their unlock rule, fighters that can be tried marked), the chosen
// fighter large, in versus and training the opponent chosen second, and the stage strip. Built
// once when it is created; keys and the gamepad move through the grid (arrows, d-pad), pick
// (Enter, A), go back (Escape, B) and change the stage (Q/E, shoulder buttons).
#include <memory>
#include <vector>

#include "flow/FighterSelection.h"
#include "ui/BaseUIMenu.h"
#include "ui/RewardedAds.h"

namespace bx {
class Button;
class GameObject;
class Image;
class TextWidget;
}  // namespace bx

class SelectFighterMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "SelectFighterMenu";
    static constexpr int kColumns = 10;

    // Its grid cursor, Enter and Escape are its own (see Update).
    SelectFighterMenu() { ownsNavigation = true; }

    // ---- Fields, in the order the fighter screen is described ------------------------------------
    bx::GameObject* PlayerImage = nullptr;  // large views (a portrait, the name and the unlock rule)
    bx::GameObject* NPCImage = nullptr;
    bx::GameObject* VS = nullptr;
    bx::Button *ChooseButton = nullptr, *TrialButton = nullptr, *FightButton = nullptr, *BackButton = nullptr;
    bx::GameObject* CharacterContent = nullptr;
    bx::TextWidget* stageName = nullptr;
    bx::GameObject* mapTab = nullptr;
    bx::TextWidget* Title = nullptr;

    FighterSelection choice;
    IRewardedAds* ads = nullptr;  // the game's (RewardedAds()) unless set

    void Preload() override;
    void Init(const UIParams* initParams) override;
    void UpdateUI() override;
    bool NeedChooseEnemy() const { return choice.NeedChooseEnemy(); }
    void OnSelectFighterUI(size_t entry);
    void OnChoosePlayer();
    void OnFight();
    void OnChangeStage(int mapId);
    void ChangeStage(int mapId);
    void OnBack() override;
    void OnTrial();

    const std::vector<bx::Button*>& cells() const { return cells_; }
    // The grid cell showing an entry.
    bx::Button* CellOf(size_t entry) const;

protected:
    void Update() override;

private:
    struct View {
        bx::Image* portrait = nullptr;
        bx::Image* card = nullptr;  // the fighter's whole-body card over the portrait
        bx::TextWidget *initial = nullptr, *name = nullptr, *rule = nullptr;
    };
    // Shows a picture of "UI/SelectFighter/" or "UI/MenuAvatar/" on an image; false (the image
    // hidden) when the file is missing, so the initials stand in.
    static bool ShowPicture(bx::Image* image, const char* folder, const std::string& picture);
    View MakeView(bx::GameObject* parent, const char* name, float x);
    void ShowFighter(View& view, const FighterSelection::Entry& entry);
    void Layout();
    std::vector<bx::Button*> cells_;   // grid cells in screen order
    std::vector<bx::Image*> avatars_;  // each cell's avatar
    std::vector<size_t> order_;        // entry shown in each cell
    std::vector<bx::Button*> tabs_;
    View player_, npc_;
    size_t focus_ = 0;  // cell the keys are on
};
