#pragma once
// The component both fighters of a match share: HP, KI and defence, the power levels and the
// current one, the link to the opponent, the sibling components, and the current state of the
// fighter's state machine. The player's and the computer's fighter derive from it; the match
// manager, the opponent and the projectiles talk to a fighter through its virtual operations (the
// projectiles through ISkillOwner, which skills declare below the fighters).
#include <cstdint>
#include <vector>

#include "fighter/IFighterHud.h"
#include "fighter/IFighterRules.h"
#include "fighter/StateID.h"
#include "fighter/data/CharacterInfo.h"
#include "fighter/states/BasicState.h"
#include "fighter/states/NullState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "skills/hit/ISkillOwner.h"

// Sibling pieces written elsewhere; the pointers stay null until those pieces link them.
class BonvexAnimator;           // skeletal animation driver (fighter animation and sound)
class FighterEffectSpam;        // effect spawner and aura control (fighter effects, skills/)
class AudioHandle;              // the fighter's own sound set (fighter animation and sound)
class FighterMoveController2D;  // movement and ground detection (fighter movement)
class IBattleHud;               // the battle HUD as the fighters see it (IBattleEvents.h)
class IMatchEvents;             // the match manager as the fighters see it (IBattleEvents.h)
namespace bx {
class Afterimage;  // the skeleton runtime's afterimage trail
class GameObject;
}  // namespace bx

class BaseCharacter : public bx::Component, public ISkillOwner {
public:
    BaseCharacter() = default;

    // ---- Fields, in the order the fighter is described -------------------------------------
    BaseCharacter* _oppenent = nullptr;  // the other fighter; linked by the match manager
    uint32_t opMask = 0;  // physics layer bits of the opponent's body; from the fighter template
    BonvexAnimator* animator = nullptr;                // null until the animation driver is linked
    FighterEffectSpam* effectSpam = nullptr;           // null until the effect spawner is linked
    bx::Afterimage* SkeletonGhostFX = nullptr;         // null until the afterimage trail is linked
    AudioHandle* audioHandle = nullptr;                // null until the sound set is linked
    FighterMoveController2D* moveHandler = nullptr;    // null until the movement controller is linked
    std::vector<const CharacterInfo*> levelPowerInfo;  // one record per power level; 0 is the base form
    int32_t currentPowerLevel = 0;                     // index into levelPowerInfo
    bx::GameObject* bodyTrans = nullptr;  // child "BODY": body collider and visuals; x scale ±1 = facing
    bx::GameObject* tmpTrans = nullptr;   // marker under "BODY" turning body-space offsets into world points
    bool isFacingRight = true;
    bool canBeDashAtk = false;               // open to the opponent's teleport attack
    bool canCounterAtk = false;              // the counter state is active
    BasicState* currentState = &nullState_;  // a fresh fighter sits in its NullState
    bool trainingMode = false;               // the match is a training match (set in InitFighter)
    IFighterHud* hub = nullptr;              // this fighter's HUD panel; may be null
    int32_t maxHP = 0;                       // HP points, current power level after boosts
    float maxKI = 0;                         // KI points, current power level
    int32_t def = 0;                         // defence of the current power level
    HitDataIndexName currentHitDataIndex = HitDataIndexName::NONE;  // record the next landed hit uses
    int32_t S3UltimateHitCounter = 0;                               // hits counted during an S3 ultimate move
    // Where the game mode is read from (the game manager); when null, trainingMode decides.
    const IFighterRules* rules = nullptr;
    // The battle HUD and the match this fighter reports its hits, death and result to; found in
    // the world at InitFighter unless set before. May stay null (sandbox pieces, tests).
    IBattleHud* battleHud = nullptr;
    IMatchEvents* matchEvents = nullptr;

    // ---- Properties ---------------------------------------------------------------------------
    // The current level's record; null while no levels are set.
    const CharacterInfo* currentPowerData() const;
    // The level before the current one (read right after a power-up); null at level 0.
    const CharacterInfo* previousPowerData() const;
    bool isMaxPowerLevel() const;
    bool showPowerAura() const { return currentPowerLevel > 0; }
    bool isDead() const { return _isDead; }
    StateID stateID() const { return currentState ? currentState->ID() : StateID::NullStateID; }
    bool isTraining() const { return trainingMode; }

    int32_t HP() const { return _hp; }
    // Stores v (no clamp at maxHP). In training, HP at or below a fifth of maxHP is refilled to
    // maxHP. Below 1 the fighter dies (OnDead, which shows an empty bar); otherwise the HUD shows it.
    void SetHP(int32_t v);
    float KI() const { return _ki; }
    // Stores v (no clamp; callers keep KI in range), shows it, and the full-KI effect is on
    // exactly while KI is at or above maxKI.
    void SetKI(float v);

    // ---- Virtual operations -------------------------------------------------------------------
    // Brings a dead fighter back with the fraction hp of maxHP (truncated, at least 1 HP).
    virtual void Reborn(float hp);
    virtual void InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo);
    virtual void StartFight();
    virtual void PlaySound(SoundIndex sound);
    // This fighter is struck (a dead fighter ignores it): the hit's sound, then the reaction its
    // type asks for (OnGetNormalHit, OnGetHardHit, OnGetBrokenHit).
    void OnGetHit(const HitData& hit, bx::Vec3 position) override;
    // This fighter's attack (the record currentHitDataIndex) reached the opponent at position:
    // impact or guard effect, the event to the attacking state, then the opponent's OnGetHit.
    virtual void hitOpponent(bx::Vec3 position);
    // Body collider off, full-KI effect off, its shots in flight put away, dead, the HUD shows an
    // empty bar.
    virtual void OnDead();
    virtual void OnWin();
    virtual void OnPause();
    virtual void OnResume();
    // Told the player fighter's new state on each of its switches (the computer's AI listens).
    virtual void AlertAI(StateID stateID);
    // Told when the opponent begins the charge phase of an ultimate move.
    virtual void AlertUltimateMove();

    // ---- Hit reactions (victim side) -----------------------------------------------------------
    // Guard (no damage), counter (strikes back with this fighter's COUNTER record, no damage), or
    // damage and the normal-hit reaction.
    virtual void OnGetNormalHit(const HitData& hit, bx::Vec3 position);
    // The same with the hard-hit reaction; its strike-back spawns no effect.
    virtual void OnGetHardHit(const HitData& hit, bx::Vec3 position);
    // Breaks any guard: damage and the normal-hit reaction, no counter.
    virtual void OnGetBrokenHit(const HitData& hit, bx::Vec3 position);
    // Takes dame off HP through the HP setter (training refill and death apply).
    virtual void OnGetDame(int32_t dame);

    // The knock-back of the last damaging hit, for the reaction states to play out.
    struct KnockBack {
        bx::Vec3 direction{};  // unit, from the attacker to this fighter (2D); zero when unknown
        float speed = 0;       // initial speed, world units per second (the hit's pushForce)
        float friction = 0;    // decay: speed -= friction * speed * dt each frame
        float moveTime = 0;    // seconds the knock-back moves the fighter
        float stunTime = 0;    // seconds in the reaction state
    };
    KnockBack knockBack;

    // The last hit this fighter took and what became of it (the training overlay shows it).
    struct TakenHit {
        enum class Outcome : uint8_t { None, Damaged, Guarded, Countered, Ignored };
        HitDataIndexName index = HitDataIndexName::NONE;
        HitType type = HitType::Normal;
        int32_t damage = 0;  // HP points taken, after the damage formula; 0 when guarded or countered
        Outcome outcome = Outcome::None;
        int32_t count = 0;  // hits taken so far (tells two equal hits in a row apart)
    };
    TakenHit lastHitTaken;

    // ---- Hit records ------------------------------------------------------------------------
    void SetHitDataIndex(HitDataIndexName index) { currentHitDataIndex = index; }
    // The first record of the current level with that index; null when there is none.
    const HitData* GetHitData(HitDataIndexName index) const override;

    // ---- What its projectiles ask of it (ISkillOwner) -----------------------------------------
    uint32_t GetOpMask() const override { return opMask; }
    FighterEffectSpam* GetEffectSpam() const override { return effectSpam; }
    const bx::GameObject& GetOwnerObject() const override { return gameObject(); }
    // To currentState's ReloadState.
    void ReloadCurrentState(ReloadStateParam* reloadData) override;
    int32_t CountS3UltimateHit() override { return S3UltimateHitCounter++; }
    bool IsInUltimateMove() const override {
        return currentState && currentState->ID() == StateID::UltimateMoveStateID;
    }

    // ---- State machine ------------------------------------------------------------------------
    // Exit the old state, enter the new one, then report it (ReportStateChange). A dead fighter
    // ignores switches; a null state is logged and ignored.
    void ChangeState(BasicState* nextState);

    // ---- Facing -------------------------------------------------------------------------------
    // Faces the opponent (equal x counts as the opponent being on the left); upright on the
    // ground, tilted toward the opponent in the air.
    void UpdateFacingEnemy();
    // Same scale and tilt whether grounded or not, leaving isFacingRight as it is.
    void ForceFacingEnemy();
    // Body upright (right axis along world +x).
    void StopFacingEnemy();
    // Unit vector from this fighter to the opponent; zero when they coincide or unlinked.
    bx::Vec3 GetOpDirection() const;
    // In the air, GetOpDirection; on the ground, the root's right axis toward the facing side.
    bx::Vec3 GetAtkDirection() const;
    // World position of a body-space offset (follows the body's mirror and tilt).
    bx::Vec3 CalculatorSpawnPosition(bx::Vec3 offset);

    // ---- Per frame ----------------------------------------------------------------------------
    // The fight's frame (match/FightFrame.h) calls these in its own steps, both fighters' controls
    // before either state; a fighter nobody drives runs all three from its Update, in this order.
    // This frame's controls into the fighter's snapshot; the base reads none.
    virtual void ReadControls() {}
    // The computer fighter's choice for this frame (its AI); the base decides nothing.
    virtual void Decide() {}
    // The current state's step (ExcuseState), then its transition check (CheckNextState).
    virtual void StepState();

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Update() override;
    // After each switch with the new state's ID. The player fighter tells its opponent
    // (_oppenent->AlertAI); the base and the computer fighter do nothing.
    virtual void ReportStateChange(StateID stateID);
    // A damaging hit left this fighter alive: enter (or, when already in it, restart) the reaction
    // state reaction (HitNormalStateID or HitHardStateID); knockBack is already set. The base does
    // nothing; the fighter classes hand over to their reaction states here.
    virtual void EnterHitReaction(const HitData& hit, StateID reaction);
    // Whether the fighter stands on the ground; until the movement controller is linked a
    // fighter counts as grounded.
    virtual bool IsGrounded() const;

    // Root transform; the fighter's own object unless set otherwise.
    bx::GameObject* root() const;

    bx::GameObject* _trans = nullptr;  // the fighter's root transform (set when the fighter is built)
    bool _isDead = false;              // set by OnDead, cleared by Reborn
    int32_t _hp = 0;                   // through HP
    float _ki = 0;                     // through KI

private:
    void SetBodyColliderEnabled(bool enabled);
    void ShowSuperFX(bool on);
    void ShowAura(bool on, bool transform, bx::Color color);
    void FaceOpponent(bool tiltAlways, bool updateFlag);
    bool IsTrainingMatch() const;
    // Guard and counter of a normal or hard hit; true when they took the hit (no damage).
    bool GuardOrCounter(const HitData& hit, bx::Vec3 position, bool counterFx);
    // Damage, knock-back and the reaction; nothing more once the damage killed the fighter.
    void TakeHit(const HitData& hit, StateID reaction);

    NullState nullState_{this};
};
