/*
 * Holds the choice made on the mode screen and derives from it the texts to show and the next
 * screen. Selecting a mode or stepping the difficulty changes the current pair, then UpdateModeUI
 * looks up that pair's row and notes the difficulty for versus or arcade. OnContinue hands the
 * pair to GameManager.
 */
#include "flow/ModeSelection.h"

#include <algorithm>

#include "data/GameSaveData.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "flow/TournamentManager.h"
#include "platform/log/Log.h"

int ModeSelection::GetModeID(GameDifficult difficult, GameMode mode) {
    // Each difficulty takes a block of kGameModeCount ids, with the mode as offset inside it: mode
    // 3 at difficulty 2 is 3 + 2 * kGameModeCount. Renumbering either enum shifts the rows this
    // finds.
    return static_cast<int>(mode) + kGameModeCount * static_cast<int>(difficult);
}

void ModeSelection::OnSelectMode(GameMode mode) {
    mCurrentGameMode = mode;
    if (mode == GameMode::TOURNAMENT && TournamentManager::I().IsOnTournament())
        mCurrentDifficult = TournamentManager::I().CurrentDifficult();
    // Survival, training and a tournament not yet begun keep the difficulty of the mode shown
    // before.
    if (mode == GameMode::VERSUS) mCurrentDifficult = mVersusDifficult;
    if (mode == GameMode::ARCADE) mCurrentDifficult = mArcadeDifficult;
    UpdateModeUI();
}

void ModeSelection::OnDifficultChange() {
    mCurrentDifficult =
        static_cast<GameDifficult>((static_cast<int>(mCurrentDifficult) + 1) % kGameDifficultCount);
    if (profile) profile->gameDifficult = mCurrentDifficult;
    if (saveProfile) saveProfile();
    // Records the new value for versus or arcade. Arcade stepped from EASY to MEDIUM comes back at
    // MEDIUM even if survival was stepped to HARD in between.
    UpdateModeUI();
}

ModeSelection::View ModeSelection::UpdateModeUI() {
    View view;
    const ConfigGameMode* table = ConfigDataManager::configGameMode.get();
    const int id = GetModeID(mCurrentDifficult, mCurrentGameMode);
    const ConfigGameModeRecord* record = table ? table->GetRecord(id) : nullptr;
    if (!record)
        bx::log::Get("flow").error("mode screen: no record {} in ConfigGameMode (mode {}, difficulty {})", id,
                                   ToString(mCurrentGameMode), ToString(mCurrentDifficult));
    view.modeName = record ? record->name : std::string(ToString(mCurrentGameMode));
    view.rule = record ? record->rule : std::string();
    view.difficulty = std::string(ToString(mCurrentDifficult));
    view.difficultyShown = mCurrentGameMode != GameMode::TRANING;
    view.zeniRewardShown = mCurrentGameMode != GameMode::TRANING && mCurrentGameMode != GameMode::TOURNAMENT;
    view.zeniReward =
        mCurrentGameMode == GameMode::SURVIVAL ? "x???" : "x" + std::to_string(record ? record->reward : 0);
    if (mCurrentGameMode == GameMode::TOURNAMENT) {
        const TournamentManager& tm = TournamentManager::I();
        // Without a profile the fighter counts as not owned, so HELL shows it as the prize.
        const bool owned =
            profile && std::find(profile->unlockCharacter.begin(), profile->unlockCharacter.end(),
                                 TournamentManager::sFighterRewardName) != profile->unlockCharacter.end();
        view.fighterRewardShown = !owned && mCurrentDifficult == GameDifficult::HELL;
        view.zeniRewardShown = !view.fighterRewardShown;
        view.zeniReward = "x" + std::to_string(tm.GetDiamondReward(mCurrentDifficult));
    }
    if (mCurrentGameMode == GameMode::VERSUS) mVersusDifficult = mCurrentDifficult;
    if (mCurrentGameMode == GameMode::ARCADE) mArcadeDifficult = mCurrentDifficult;
    return view;
}

ModeSelection::Next ModeSelection::OnContinue() {
    GameManager& game = GameManager::I();
    game.gameMode = mCurrentGameMode;
    // Training overrides only what the game gets; mCurrentDifficult keeps the player's choice.
    game.gameDifficult = mCurrentGameMode == GameMode::TRANING ? GameDifficult::MEDIUM : mCurrentDifficult;
    const TournamentManager& tm = TournamentManager::I();
    if (mCurrentGameMode == GameMode::TOURNAMENT && tm.IsOnTournament())
        return tm.CurrentDifficult() == mCurrentDifficult ? Next::Tournament : Next::ConfirmSurrender;
    return Next::FighterSelect;
}
