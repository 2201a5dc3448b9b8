#include "flow/SharedGameState.h"

#include "ui/RewardedAds.h"

#include "data/DateTimeHelper.h"
#include "data/GameDataManager.h"
#include "data/SaveGameManager.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "flow/ConfigDataManager.h"
#include "flow/TournamentManager.h"
#include "platform/app/EngineState.h"
#include "services/LanguageManager.h"
#include "services/NoelGiftManager.h"

namespace brawlix {

namespace {

void ResetGameOnly() {
    ConfigDataManager::Clear();  // also empties the roster it filled
    CharacterInfoLibrary::ClearCache();
    // The profile unregisters from the save manager as it goes: drop it first.
    GameDataManager::ResetInstance();
    NoelGiftManager::ResetInstance();
    TournamentManager::ResetInstance();
    Orvelkit::SaveGameManager::ResetInstance();
    DateTimeHelper::SetClock(nullptr);
    LanguageManager::ResetInstance();
}

}  // namespace

void ResetSharedGameState() {
    StandInAds() = StandInRewardedAds{};
    ResetGameOnly();
    bx::ResetEngineState();
}

void ShutdownSharedGameState() {
    ResetGameOnly();
    bx::ShutdownEngineState();
}

}  // namespace brawlix
