#pragma once
// A whole match in the headless test world: the scenes registered, the global interface with its
// stand-ins, the game manager's choices, and the way in through the loading overlay, as
// `brawlix fight` plays it. The control-help prompts are marked as seen, so no help dialog holds
// the opening unless a test asks for one, and the player has rated the game, so no rating prompt
// covers the results of a win unless a test sets the counter back.
#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "fighter/BaseCharacter.h"
#include "flow/GameManager.h"
#include "match/GlobalGUI.h"
#include "match/InGameGUI.h"
#include "match/InGameManager.h"
#include "match/MatchFixture.h"
#include "match/MatchScenes.h"
#include "match/RewardMenu.h"
#include "match/StandInMenus.h"
#include "platform/input/Input.h"
#include "services/Q_InterfaceRemote.h"
#include "ui/CanvasManager.h"

namespace match_test {

// DARO against KUMBO on the first stage, arcade, NORMAL.
inline MatchSettings DefaultMatch() {
    MatchSettings s;
    s.player = 0;
    s.npc = 2;
    s.map = 0;
    s.mode = GameMode::ARCADE;
    s.difficulty = GameDifficult::MEDIUM;
    return s;
}

template <class Base>
class InGameFixtureOf : public Base {
protected:
    // Goes into the battle through the loading overlay, as the command does.
    void StartMatch(const MatchSettings& settings = DefaultMatch(), bool helpSeen = true) {
        bx::World& w = this->world();
        bx::AttachInput(w);
        RegisterMatchScenes(w);
        GameDataManager::I().SetShowControlTutorial(helpSeen);
        GameDataManager::I().SetShowControlPopup(helpSeen);
        DataManager::I().saveData.ratingCounter = kRatingCounterDone;
        GlobalGUI::I();
        GameManager::I().settings = settings;
        EnterMatch(w);
    }
    // Steps until the battle scene's match manager has built the match; false after max frames.
    bool StepUntilBattle(int max = 120) {
        for (int i = 0; i < max; ++i) {
            if (InGameManager::Exists() && InGameManager::I().openingStep() > 0) return true;
            this->Step();
        }
        return false;
    }
    // Steps until the fighters fight (the opening is over); false after max frames.
    bool StepUntilFighting(int max = 900) {
        if (!StepUntilBattle()) return false;
        for (int i = 0; i < max; ++i) {
            if (match().fighting()) return true;
            this->Step();
        }
        return match().fighting();
    }
    InGameManager& match() { return InGameManager::I(); }
    InGameGUI& hud() { return InGameGUI::I(); }
    // The menu and dialog stacks as the match sees them, and the plain screens behind them.
    IMatchMenus& stacks() { return GlobalGUI::I().menus(); }
    StandInMenus& standIns() { return *GlobalGUI::I().standIns(); }
    // The results screen when it is the top menu; null otherwise.
    RewardMenu* results() {
        return Orvelkit::CanvasManager::Exists()
                   ? dynamic_cast<RewardMenu*>(Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu))
                   : nullptr;
    }
};

using InGameFixture = InGameFixtureOf<MatchFixture>;

}  // namespace match_test
