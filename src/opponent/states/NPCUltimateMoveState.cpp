/*
 * Runs an ultimate move as a timed state without a projectile. LoadData copies one record's cost,
 * times and animation; CanEnterState tests the cost, EnterState pays it and restarts the clock
 * that ExcuseState advances. CheckNextState leaves for idle after endTime, and ExitState reports
 * the task done to the AI. LoadData has to come before entry, since cost and times are zero until
 * then.
 */
#include "opponent/states/NPCUltimateMoveState.h"

#include "fighter/animation/BonvexAnimator.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"

NPCUltimateMoveState::Kind NPCUltimateMoveState::KindFor(const std::string& ultimateCustom) {
    if (ultimateCustom == "S1") return Kind::S1;
    if (ultimateCustom == "S2") return Kind::S2;
    if (ultimateCustom == "S3") return Kind::S3;
    return Kind::Default;
}

NPCUltimateMoveState::NPCUltimateMoveState(NpcControl* parent, Kind kind)
    : PlayerState(parent, StateID::UltimateMoveStateID), kind(kind) {}

NpcControl& NPCUltimateMoveState::npc() const {
    // The cast holds because the constructor accepts an NpcControl and nothing else.
    return static_cast<NpcControl&>(owner());
}

void NPCUltimateMoveState::LoadData() {
    const CharacterInfo* level = owner().currentPowerData();
    // Without level data the values loaded earlier stay in place.
    if (!level) return;
    // Generic, so records of different types fit as long as they have these four fields.
    const auto take = [this](const auto& record) {
        kiCost = record.kiCost;
        chargeEnergyTime = record.chargeEnergyTime;
        endTime = record.endTime;
        animationName = record.animationName;
    };
    switch (kind) {
        case Kind::S1:
            take(level->ultimateMoveS1Data);
            break;
        case Kind::S2:
            take(level->ultimateMoveS2Data);
            break;
        case Kind::S3:
            take(level->ultimateMoveS3Data);
            break;
        default:
            take(level->ultimateMoveData);
            break;
    }
}

bool NPCUltimateMoveState::CanEnterState() {
    return owner().KI() >= kiCost;
}

void NPCUltimateMoveState::EnterState() {
    FighterControl& fighter = owner();
    // Pays without testing; the test is CanEnterState's.
    fighter.SetKI(fighter.KI() - kiCost);
    _runStateTime = 0;
    fighter.ForceFacingEnemy();
    if (fighter.animator)
        fighter.animator->Play(AnimationIndex::eAnimationIndex::ULTIMATE_SKILL, animationName);
    fighter.canBeDashAtk = true;
    if (fighter._oppenent) fighter._oppenent->AlertUltimateMove();
}

void NPCUltimateMoveState::ExcuseState() {
    _runStateTime += dt();
    // With chargeEnergyTime 1 and endTime 3, the fighter is open for the first second and goes
    // idle after the third.
    if (_runStateTime > chargeEnergyTime) owner().canBeDashAtk = false;
}

void NPCUltimateMoveState::CheckNextState() {
    if (_runStateTime > endTime) SwitchTo(owner().idleState.get());
}

void NPCUltimateMoveState::ExitState() {
    // Repeated here because the move can be left before chargeEnergyTime has passed.
    owner().canBeDashAtk = false;
    npc().aiControl->CompleteTask();
}
