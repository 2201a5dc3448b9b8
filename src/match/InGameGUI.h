#pragma once
// The battle HUD: the singleton component on the root of the HUD template. It owns both fighter
// panels, the banners of the match (ready, fight, knock-out, win, lose), the combo counters of
// both sides, the pause button, the developer cheat bar and the push button of a beam contest. It
// runs the banner sequences the match manager starts and the end-of-fight sequence that frames
// the winner and opens the results screen (or the tournament's, or the main menu after the
// tutorial).
//
// Template "Prefabs/UI/BattleHud": the parts are child objects named on the component:
//   { "type": "InGameGUI", "readyImg": "READY", "comboP1": "COMBO_P1", ... }
// A combo counter is a parent (shown while the combo runs) holding the number's object (its scale
// and a canvas group for its fade are tweened) whose child "DIGITS" is the text.
#include <array>
#include <string>
#include <string_view>

#include "fighter/IBattleEvents.h"
#include "framework/SingletonMono.h"
#include "platform/core/Routine.h"
#include "platform/input/InputTypes.h"

namespace bx {
class GameObject;
class TextWidget;
}  // namespace bx
class Hub;
class TranslatedText;

class InGameGUI : public Orvelkit::SingletonMono<InGameGUI>, public IBattleHud {
public:
    static constexpr float sHitComboTime = 1.5f;  // a combo counter stays this long after its last hit
    static constexpr float kComboPopSeconds = 0.3f;
    // The combo counter's label keys: one hit, more hits.
    static constexpr std::string_view kComboHitKey = "HUD_HIT";
    static constexpr std::string_view kComboHitsKey = "HUD_HITS";
    static constexpr float kComboFadeSeconds = 0.1f;
    static constexpr float kBannerScaleSeconds = 0.2f;

    // ---- Fields, in the order the HUD is described ----------------------------------------------
    Hub* p1Hub = nullptr;
    Hub* p2Hub = nullptr;
    bx::GameObject* readyImg = nullptr;
    bx::GameObject* fightImg = nullptr;
    bx::GameObject* koImg = nullptr;
    bx::GameObject* winImg = nullptr;
    bx::GameObject* loseImg = nullptr;
    bx::GameObject* PauseBtn = nullptr;
    bx::GameObject* CheatBar = nullptr;
    bx::GameObject* pushBtn = nullptr;
    bx::TextWidget* ComboTextP1 = nullptr;
    bx::TextWidget* ComboTextP2 = nullptr;
    int mHitCounterP1 = 0;
    int mHitCounterP2 = 0;
    // startShowDeadOne: IBattleHud's.

    // ---- Banners --------------------------------------------------------------------------------
    void ExcuteReadyFX();
    void ExcuteFightFX();
    void ExcuteWinFX();
    void ExcuteLoseFX();
    bx::Routine ReadyFX();
    bx::Routine FightFX();
    bx::Routine WinFX();
    bx::Routine LoseFX();
    // Hides the knock-out, win and lose banners (the results screens call it).
    void HideAll();

    // ---- What the fighters report (IBattleHud) -------------------------------------------------
    // The player's fighter was hit: the opponent's counter counts up.
    void OnP1GetHit() override;
    // The opponent was hit: the player's counter counts up.
    void OnP2GetHit() override;
    void ActEndFight(bool isPlayerWin) override;
    void ActShowNewEnemy() override;
    void ShowPushButton(bool show) override;

    // ---- End sequences ---------------------------------------------------------------------------
    bx::Routine ActPlayerWin();
    bx::Routine ActNPCWin();
    bx::Routine ShowNewEnemy();

    // ---- Buttons --------------------------------------------------------------------------------
    // The pause button's click: pushes "PauseMenu" (once: a second click while it is open does nothing).
    void OnPause();
    void ShowPauseButton(bool show);
    void ShowCheatBar(bool show);
    // The push button's press: a tap of SCREEN_TAB into the game's controls, as Space or O.
    void PressPushButton() { pushTap_.pending = true; }

    // The target scale of a combo counter of n hits.
    static float ComboScale(int n);
    // The combo counter's shown parent of side 0 (player) or 1 (opponent).
    bx::GameObject* comboParent(int side) const { return combo_[static_cast<size_t>(side)].parent; }
    bx::GameObject* comboNumber(int side) const { return combo_[static_cast<size_t>(side)].number; }
    TranslatedText* comboLabel(int side) const { return combo_[static_cast<size_t>(side)].label; }

    // Fields: readyImg, fightImg, koImg, winImg, loseImg, PauseBtn, CheatBar, pushBtn, comboP1,
    // comboP2, p1Hub, p2Hub (child paths).
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Two players: the win banner names the side that won (0 first, 1 second).
    void NameWinner(bx::GameObject& banner, int side);
    struct Combo {
        bx::GameObject* parent = nullptr;
        bx::GameObject* number = nullptr;  // scaled and faded
        bx::TextWidget* text = nullptr;
        TranslatedText* label = nullptr;  // "HITS" under the number; "HIT" for one
        int* counter = nullptr;
    };
    // One more hit of side's combo (0: the player's counter, 1: the opponent's).
    void CountHit(int side);
    void KillComboTweens(int side);
    void WireButtons();

    // A tap of the push button, read by the game's controls on the next frame.
    struct PushTap : bx::InputSource {
        bool pending = false;
        void Poll(bx::InputFrame& frame) override {
            if (pending) frame.Tap(bx::InputButton::SCREEN_TAB);
            pending = false;
        }
    };

    std::array<Combo, 2> combo_{};
    PushTap pushTap_;
    bool pushTapAdded_ = false;
    // Child paths from the template.
    std::string readyPath_ = "READY", fightPath_ = "FIGHT", koPath_ = "KO", winPath_ = "WIN",
                losePath_ = "LOSE";
    std::string pausePath_ = "PAUSE_BTN", cheatPath_ = "CHEAT_BAR", pushPath_ = "PUSH_BTN";
    std::string comboPaths_[2] = {"COMBO_P1", "COMBO_P2"};
    std::string hubPaths_[2] = {"P1_HUB", "P2_HUB"};
};
