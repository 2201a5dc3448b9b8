/*
 * Carries a strike from one fighter to the other and runs the state machine that reacts to it. The
 * attacker's hitOpponent finds its hit record, informs its own state and calls the opponent's
 * OnGetHit, which ends in a guard, a counter or TakeHit. Damage goes through SetHP, where training
 * refills and death are decided, and a survivor gets its knockBack before its reaction state. Once
 * _isDead is set, hits and state changes are ignored until Reborn. Linked pieces such as
 * effectSpam, hub and audioHandle may be null, so their uses are guarded.
 */
#include "fighter/BaseCharacter.h"

#include "fighter/animation/BonvexAnimator.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/sound/AudioHandle.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/hit/ReloadStateParam.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/templates/FieldReader.h"

namespace {
spdlog::logger& fighterLog() {
    static spdlog::logger& log = bx::log::Get("fighter");
    return log;
}
}  // namespace

// ---- Properties ---------------------------------------------------------------------------------

const CharacterInfo* BaseCharacter::currentPowerData() const {
    // The range test also covers an empty level list, so callers get null before the levels are
    // set.
    if (currentPowerLevel < 0 || currentPowerLevel >= static_cast<int32_t>(levelPowerInfo.size()))
        return nullptr;
    return levelPowerInfo[static_cast<size_t>(currentPowerLevel)];
}

const CharacterInfo* BaseCharacter::previousPowerData() const {
    const int32_t previous = currentPowerLevel - 1;
    if (previous < 0 || previous >= static_cast<int32_t>(levelPowerInfo.size())) return nullptr;
    return levelPowerInfo[static_cast<size_t>(previous)];
}

bool BaseCharacter::isMaxPowerLevel() const {
    // With an empty list the right side is -1, so level 0 does not count as the maximum.
    return currentPowerLevel == static_cast<int32_t>(levelPowerInfo.size()) - 1;
}

bool BaseCharacter::IsTrainingMatch() const {
    // Linked rules win over trainingMode, even when the two disagree.
    return rules ? rules->gameMode() == GameMode::TRANING : trainingMode;
}

// The training refill comes before the death test, so a fatal value is refilled too. With maxHP
// 1000, a value of 200 or -50 becomes 1000, while 201 is stored as it is.
void BaseCharacter::SetHP(int32_t v) {
    _hp = v;
    // Training: a fighter never falls to a fifth of its HP or below; it is refilled instead.
    if (IsTrainingMatch() && _hp <= maxHP / 5) _hp = maxHP;
    if (_hp < 1) {
        // A second fatal value would end the match twice; the dead fighter's bar already shows 0.
        if (!_isDead) OnDead();
        return;
    }
    if (hub) hub->SetHp(static_cast<float>(_hp), static_cast<float>(maxHP));
}

void BaseCharacter::SetKI(float v) {
    _ki = v;
    if (hub) hub->SetKi(v, maxKI);
    ShowSuperFX(maxKI <= _ki);
}

// ---- Virtual operations ---------------------------------------------------------------------------

void BaseCharacter::Reborn(float hp) {
    SetBodyColliderEnabled(true);
    // Computed in float and truncated toward zero; a revive never leaves the fighter below 1 HP,
    // which would kill it again on the spot.
    const auto revived = static_cast<int32_t>(static_cast<float>(maxHP) * hp);
    // SetHP runs while _isDead is still set; the value is at least 1, so it takes the branch that
    // updates the bar. With maxHP 1000 and hp 0.5 the fighter returns with 500.
    SetHP(revived < 1 ? 1 : revived);
    ShowSuperFX(maxKI <= KI());
    _isDead = false;
}

// The base looks up two sibling components and ignores the level list; levelPowerInfo is not
// filled here.
void BaseCharacter::InitFighter(const std::vector<const CharacterInfo*>& /*_lvPowerInfo*/) {
    animator = GetComponent<BonvexAnimator>();
    audioHandle = GetComponent<AudioHandle>();
}

void BaseCharacter::Update() {
    ReadControls();
    Decide();
    StepState();
}

void BaseCharacter::StepState() {
    if (currentState) currentState->ExcuseState();
    // currentState is read again because ExcuseState may have switched it; the transition check
    // then runs on the new state within the same frame.
    if (currentState) currentState->CheckNextState();
}

void BaseCharacter::StartFight() {
    ShowAura(false, false, bx::Color::White());
}

void BaseCharacter::PlaySound(SoundIndex sound) {
    if (audioHandle) audioHandle->PlaySound(sound);
}

void BaseCharacter::OnGetHit(const HitData& hit, bx::Vec3 position) {
    // Projectiles call this directly, so the disabled body collider alone does not shield the dead.
    if (_isDead) return;
    // The outcome starts as Ignored with no damage, and the guard, counter or damage step
    // overwrites it. The old count is read before the assignment replaces the record.
    lastHitTaken = {hit.index, hit.hitType, 0, TakenHit::Outcome::Ignored, lastHitTaken.count + 1};
    PlaySound(hit.hitSound);
    switch (hit.hitType) {
        case HitType::Broken:
            OnGetBrokenHit(hit, position);
            break;
        case HitType::Hard:
            OnGetHardHit(hit, position);
            break;
        default:
            OnGetNormalHit(hit, position);
            break;
    }
}

// Effects and state events on the attacker's side are settled here, but damage is not: the
// opponent decides that in its own OnGetHit.
void BaseCharacter::hitOpponent(bx::Vec3 position) {
    BaseCharacter* opponent = _oppenent;
    if (!opponent) return;
    const HitData* hit = GetHitData(currentHitDataIndex);
    if (!hit) {
        // The modulo in the log call keeps an out-of-range index inside the name table.
        fighterLog().error(
            "{}: no hit record {} at power level {}; the hit is dropped", gameObject().name(),
            kHitDataIndexNames[static_cast<size_t>(currentHitDataIndex) % kHitDataIndexNames.size()],
            currentPowerLevel);
        return;
    }
    const StateID own = stateID();
    const StateID op = opponent->stateID();
    // A super move does not hit an attacking opponent.
    if (own == StateID::SuperMoveStateID && op == StateID::AtkComboStateID) return;

    // Against a counter the attacker shows no impact and its combo gets no landed or blocked
    // event, since the opponent takes the hit without damage.
    const bool countered = opponent->canCounterAtk && op == StateID::CounterStateID && hit->canCounter;
    if (!countered) {
        if (op == StateID::BlockStateID && !hit->canBreakBlock) {
            // The two flags are landed and blocked, in that order, as the pair of calls in this
            // function shows.
            AtkReloadParam blocked(false, true);
            if (currentState) currentState->ReloadState(&blocked);
            if (own == StateID::AtkComboStateID) {
                if (effectSpam) effectSpam->SpawnBlockFX(position);
                PlaySound(SoundIndex::HIT_3);
            }
        } else {
            if (!hit->hitFx.empty() && effectSpam)
                effectSpam->SpawnTemplateAt(hit->hitFx, position + GetOpDirection() * 10);
            if (own == StateID::AtkComboStateID) {
                AtkReloadParam landed(true, false);
                if (currentState) currentState->ReloadState(&landed);
            }
        }
    }
    // The super move's dash strike connected.
    if (currentHitDataIndex == HitDataIndexName::SUPER_ATK_PUSH && currentState)
        currentState->ReloadState(nullptr);
    // The opponent reacts last, because its counter can call straight back into this fighter's
    // OnGetHit and change its state.
    opponent->OnGetHit(*hit, position);
}

// Returning true means the hit is used up and the caller must not go on to TakeHit.
bool BaseCharacter::GuardOrCounter(const HitData& hit, bx::Vec3 position, bool counterFx) {
    if (stateID() == StateID::BlockStateID) {
        lastHitTaken.outcome = TakenHit::Outcome::Guarded;
        // No null test is needed: stateID gives BlockStateID only when currentState is set.
        currentState->ReloadState(nullptr);  // the guard turns to the attacker
        return true;
    }
    // A strike-back is never countered itself: two countering fighters would trade forever.
    if (!canCounterAtk || stateID() != StateID::CounterStateID || !hit.canCounter ||
        hit.index == HitDataIndexName::COUNTER)
        return false;
    lastHitTaken.outcome = TakenHit::Outcome::Countered;
    const HitData* counter = GetHitData(HitDataIndexName::COUNTER);
    // A missing COUNTER record costs only the strike-back; the incoming hit is still absorbed and
    // the counter state still gets its event.
    if (!counter) {
        fighterLog().error("{}: no hit record COUNTER at power level {}; the counter does not strike back",
                           gameObject().name(), currentPowerLevel);
    } else if (_oppenent) {
        _oppenent->OnGetHit(*counter, {0, 0, 0});
    }
    currentState->ReloadState(nullptr);
    if (counterFx && counter && !counter->hitFx.empty() && effectSpam)
        effectSpam->SpawnTemplateAt(counter->hitFx, position + GetOpDirection());
    return true;
}

void BaseCharacter::TakeHit(const HitData& hit, StateID reaction) {
    OnGetDame(hit.dame);
    // OnGetDame may have killed the fighter through SetHP, and a dead one gets no knock-back or
    // reaction.
    if (_isDead) return;
    bx::Vec3 away{};
    if (_oppenent) {
        const bx::Vec3 from = _oppenent->root()->position();
        const bx::Vec3 to = root()->position();
        // Only x and y count, so a depth difference between the fighters does not shorten the push
        // direction.
        const bx::Vec2 d = bx::Vec2{to.x - from.x, to.y - from.y}.Normalized();
        away = {d.x, d.y, 0};
    }
    // Stored before EnterHitReaction, because the reaction states play it out from this field.
    knockBack = {away, hit.pushForce, hit.friction, hit.moveTime, hit.stunTime};
    EnterHitReaction(hit, reaction);
}

void BaseCharacter::OnGetNormalHit(const HitData& hit, bx::Vec3 position) {
    if (GuardOrCounter(hit, position, true)) return;
    TakeHit(hit, StateID::HitNormalStateID);
}

void BaseCharacter::OnGetHardHit(const HitData& hit, bx::Vec3 position) {
    if (GuardOrCounter(hit, position, false)) return;
    TakeHit(hit, StateID::HitHardStateID);
}

void BaseCharacter::OnGetBrokenHit(const HitData& hit, bx::Vec3 /*position*/) {
    TakeHit(hit, StateID::HitNormalStateID);
}

void BaseCharacter::OnGetDame(int32_t dame) {
    // Damage and outcome are recorded before SetHP, so a fatal hit is on record by the time OnDead
    // runs.
    lastHitTaken.damage = dame;
    lastHitTaken.outcome = TakenHit::Outcome::Damaged;
    SetHP(HP() - dame);
}

void BaseCharacter::EnterHitReaction(const HitData& /*hit*/, StateID /*reaction*/) {}

void BaseCharacter::OnDead() {
    SetBodyColliderEnabled(false);
    ShowSuperFX(false);
    // A fallen fighter's shots strike nobody afterwards: in survival the fight goes on, and its
    // object (which they would still name as their owner) goes soon after.
    if (effectSpam) effectSpam->ReturnSkills();
    _isDead = true;
    // SetHP returns without touching the bar on a fatal value, so the empty bar is shown from
    // here.
    if (hub) hub->SetHp(0, static_cast<float>(maxHP));
}

void BaseCharacter::OnWin() {}
void BaseCharacter::OnPause() {}
void BaseCharacter::OnResume() {}
void BaseCharacter::AlertAI(StateID /*stateID*/) {}
void BaseCharacter::AlertUltimateMove() {}

// ---- Hit records ----------------------------------------------------------------------------------

const HitData* BaseCharacter::GetHitData(HitDataIndexName index) const {
    const CharacterInfo* data = currentPowerData();
    if (!data) return nullptr;
    // The first match wins, so a later record with the same index is not reached. The pointer
    // refers into the level's own list and is valid only as long as that list is unchanged.
    for (const HitData& hit : data->hitDataList) {
        if (hit.index == index) return &hit;
    }
    return nullptr;
}

void BaseCharacter::ReloadCurrentState(ReloadStateParam* reloadData) {
    if (currentState) currentState->ReloadState(reloadData);
}

// ---- State machine ----------------------------------------------------------------------------------

void BaseCharacter::ChangeState(BasicState* nextState) {
    if (_isDead) return;
    if (!nextState) {
        fighterLog().error("{}: switch to a missing state ignored (staying in {})", gameObject().name(),
                           ToString(stateID()));
        return;
    }
    // The old state exits while it is still current, and the new one is current before it enters,
    // so stateID is right inside both calls. Switching to the current state exits and enters it
    // again.
    if (currentState) currentState->ExitState();
    currentState = nextState;
    nextState->EnterState();
    // The ID is read from currentState, not nextState, because EnterState may itself have switched
    // further.
    ReportStateChange(currentState->ID());
}

void BaseCharacter::ReportStateChange(StateID /*stateID*/) {}

// Without a linked movement controller the fighter stands on the ground.
bool BaseCharacter::IsGrounded() const {
    return moveHandler ? moveHandler->isGrounded() : true;
}

// ---- Facing ---------------------------------------------------------------------------------------

bx::GameObject* BaseCharacter::root() const {
    return _trans ? _trans : &gameObject();
}

// tiltAlways keeps the tilt on the ground too; updateFlag lets the turn change isFacingRight,
// which GetAtkDirection uses for grounded attacks.
void BaseCharacter::FaceOpponent(bool tiltAlways, bool updateFlag) {
    if (!_oppenent || !bodyTrans) return;
    const bx::Vec3 own = root()->position();
    const bx::Vec3 op = _oppenent->root()->position();
    const bool faceLeft = op.x <= own.x;
    if (updateFlag) isFacingRight = !faceLeft;
    bodyTrans->SetLocalScale(faceLeft ? bx::Vec3{-1, 1, 1} : bx::Vec3{1, 1, 1});
    if (!tiltAlways && IsGrounded()) {
        bodyTrans->SetRotation(0);
        return;
    }
    // With the mirrored scale both choices point the body's front at the opponent.
    const bx::Vec2 axis = (faceLeft ? own - op : op - own).xy().Normalized();
    // For a fighter at (5, 0) and an opponent at (2, 3), the axis is own minus op, (3, -3) before
    // scaling. The mirrored front points the opposite way, up and to the left, at the opponent.
    bodyTrans->SetRotation(bx::AngleOf(axis));
}

void BaseCharacter::UpdateFacingEnemy() {
    FaceOpponent(false, true);
}

void BaseCharacter::ForceFacingEnemy() {
    FaceOpponent(true, false);
}

void BaseCharacter::StopFacingEnemy() {
    if (bodyTrans) bodyTrans->SetRotation(0);
}

bx::Vec3 BaseCharacter::GetOpDirection() const {
    if (!_oppenent) return {};
    const bx::Vec3 d = _oppenent->root()->position() - root()->position();
    const float length = d.Length();
    // Below this length the division would blow up or give a meaningless direction, so zero is
    // returned.
    return length > 1e-6f ? d / length : bx::Vec3{};
}

bx::Vec3 BaseCharacter::GetAtkDirection() const {
    if (!IsGrounded()) return GetOpDirection();
    // The root's axis is used, not the body's, because FaceOpponent mirrors and tilts only the
    // body.
    const bx::Vec2 right = root()->right();
    return isFacingRight ? bx::Vec3(right) : bx::Vec3(-right);
}

bx::Vec3 BaseCharacter::CalculatorSpawnPosition(bx::Vec3 offset) {
    if (tmpTrans) {
        // The marker is really moved and stays at the offset until the next call. Without it the
        // body's own transform gives the point, and the root is the last resort, which lacks the
        // body's mirror and tilt.
        tmpTrans->SetLocalPosition(offset);
        return tmpTrans->position();
    }
    if (bodyTrans) return bodyTrans->TransformPoint(offset);
    return root()->TransformPoint(offset);
}

void BaseCharacter::ReadFields(bx::FieldReader& fields) {
    fields.ReadLayerMask("opMask", opMask);
}

// ---- Sibling pieces ---------------------------------------------------------------------------------

void BaseCharacter::SetBodyColliderEnabled(bool enabled) {
    if (!bodyTrans) return;
    // A body without a box collider is left alone, so death and revival also work for such a
    // fighter.
    if (auto* collider = bodyTrans->GetComponent<bx::BoxCollider>()) collider->SetEnabled(enabled);
}

// The effect spawner shows the full-KI effect once it is linked.
void BaseCharacter::ShowSuperFX(bool on) {
    if (effectSpam) effectSpam->ShowSuperFX(on);
}

// The effect spawner shows or hides the aura once it is linked.
void BaseCharacter::ShowAura(bool on, bool transform, bx::Color color) {
    if (!effectSpam) return;
    // The conditional only picks which of the two calls is made; its value is unused.
    transform ? effectSpam->ShowAuraTranform(on, color) : effectSpam->ShowAura(on, false, color);
}
