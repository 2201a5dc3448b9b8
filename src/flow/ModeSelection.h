#pragma once
// What the mode screen holds and decides, apart from its widgets: the mode and difficulty shown,
// the difficulty last used with versus and with arcade, the texts the screen shows, and what
// continuing does. The menu ("SelectModeMenu") keeps one instance for the run, so the choices
// persist between two showings; they are not read back from the profile.
//
//   ModeSelection s;  s.OnSelectMode(GameMode::ARCADE);  s.OnDifficultChange();
//   if (s.OnContinue() == ModeSelection::Next::FighterSelect) Push("SelectFighterMenu");
#include <functional>
#include <string>

#include "framework/GameTypes.h"

struct GameSaveData;

class ModeSelection {
public:
    // The five modes a button selects, in the order of the buttons.
    static constexpr GameMode kModes[5] = {GameMode::VERSUS, GameMode::ARCADE, GameMode::TOURNAMENT,
                                           GameMode::SURVIVAL, GameMode::TRANING};

    GameMode mCurrentGameMode = GameMode::VERSUS;
    GameDifficult mCurrentDifficult = GameDifficult::EASY;
    GameDifficult mVersusDifficult = GameDifficult::EASY;
    GameDifficult mArcadeDifficult = GameDifficult::EASY;

    // Where the chosen difficulty is stored and how the profile is saved; null / empty: not stored.
    GameSaveData* profile = nullptr;
    std::function<void()> saveProfile;

    // The texts and visibility the screen shows for the current choice.
    struct View {
        std::string modeName, rule, difficulty, zeniReward;
        bool difficultyShown = true;
        bool zeniRewardShown = true;
        bool fighterRewardShown = false;  // tournament at HELL while its reward fighter is not owned
    };

    enum class Next {
        FighterSelect,     // push "SelectFighterMenu"
        Tournament,        // a tournament runs at this difficulty: push "TournamentMainMenu"
        ConfirmSurrender,  // one runs at another difficulty: ask before giving it up
    };

    void OnSelectMode(GameMode mode);
    // EASY -> MEDIUM -> HARD -> HELL -> EASY, stored in the profile and saved.
    void OnDifficultChange();
    // Fills the view from the game mode table; remembers the versus / arcade difficulty.
    View UpdateModeUI();
    // Sets the game manager's mode and difficulty (MEDIUM in training) and says where to go.
    Next OnContinue();

    // The game mode table's id of a mode at a difficulty.
    static int GetModeID(GameDifficult difficult, GameMode mode);
};
