#pragma once
// The ultimate move, default kind, and the steps every kind shares. Entered from the KI charge with
// KI when the fighter can pay the cost: the fighter faces the opponent, pays, and for the first
// chargeEnergyTime seconds is open to the opponent's teleport attack (the opponent is told once).
// The default kind then shows its prepare and aura effects at their moments, launches its
// projectile (a beam, an orb or a ki blast), and ends by time, by the projectile's report, or by
// a hit; locked in a beam contest it ends only by the report, a hit, or the contest's time limit.
//
// The named kinds (S1, S2, S3) derive from this class and replace its operations, reusing the
// shared steps below. The moves are written against the fighter base (its effect spawner, its
// animation and sound, the camera); the points that belong to the player alone (the push button
// read from the controls, haptics, the HUD's push button, analytics, the idle state it returns
// to) are the small virtual methods at the end, so the computer's twin overrides only those.
#include <string>
#include <vector>

#include "fighter/data/UltimateMoveData.h"
#include "fighter/states/PlayerState.h"
#include "platform/core/Math.h"

class BaseCharacter;
class BaseSkill;
class ReloadStateParam;
class SuperSkillReloadParam;
namespace bx {
class GameObject;
}

class PlayerUltimateMoveState : public PlayerState {
public:
    // A locked beam contest ends at the latest this long after the lock: the enemy beam may vanish
    // (its fighter was struck) or both sides may push alike for ever. Seconds.
    static constexpr float kStruggleTimeLimit = 8.0f;
    // The device vibration of the default kind: milliseconds and amplitude (0..1).
    static constexpr int kVibrationMilliseconds = 10000;
    static constexpr float kVibrationAmplitude = 1.0f;
    // Instances made ahead for each effect and for the projectile of a move, and their limit.
    static constexpr int kEffectPreload = 1, kEffectLimit = 5;
    static constexpr int kProjectilePreload = 1, kProjectileLimit = 1;

    explicit PlayerUltimateMoveState(FighterControl* parent);

    // ---- Fields, as the default kind is described ------------------------------------------------
    float _runStateTime = 0;                      // seconds since entry
    const UltimateMoveData* stateData = nullptr;  // the current level's record; null until LoadData
    std::vector<bx::GameObject*> prepareFxSpawn;  // prepare effects kept until the launch
    std::vector<bx::GameObject*> auraFxSpawn;     // aura effects (and a kept projectile) until exit
    bool isSpawnProjectile = false;               // the projectile of this visit is out
    int32_t spawnPrepareFxIndex = 0;              // next prepareFx entry to spawn
    int32_t spawnAuraFxIndex = 0;                 // next auraFx entry to spawn
    bx::Vec3 atkDirection{};                      // toward the opponent at entry, unit; fixed
    bool hitUltimateMove = false;                 // locked in a beam contest
    BaseSkill* superSkill = nullptr;              // the launched projectile's skill; null before

    void LoadData() override;
    // KI at least the record's cost.
    bool CanEnterState() override;
    void EnterState() override;
    // The projectile's report: a lost contest strikes the fighter with its own ULTIMATE_MOVE_LOSE,
    // the end returns to idle, a lock starts the contest. Null and other events are ignored.
    void ReloadState(ReloadStateParam* reloadData) override;
    void ExcuseState() override;
    // Idle after endTime unless locked; locked, idle when the contest's time limit runs out.
    void CheckNextState() override;
    void ExitState() override;

    // Seconds since the beams locked; 0 while not locked.
    float struggleTime() const { return struggleTime_; }

protected:
    // ---- Shared steps of every kind -----------------------------------------------------------------
    BaseCharacter& fighter() const;
    // Faces the opponent, pays kiCost, the charge sound, the ultimate animation by name, fixes
    // atkDirection and starts the clock.
    void EnterCommon(float kiCost, const std::string& animationName);
    // Open to the teleport attack during the charge phase (the opponent told on the frame it
    // opens), closed afterwards.
    void ChargePhaseStep(float chargeEnergyTime);
    // An instance of templatePath from the fighter's effect spawner at position, its right axis
    // along direction; null for an empty or broken template (or no spawner).
    bx::GameObject* SpawnAt(const std::string& templatePath, bx::Vec3 position, bx::Vec3 direction) const;
    // The skill on a spawned projectile; without one the instance goes back to the pool, logged
    // once per template under field (the record's path, for the message).
    BaseSkill* SkillOf(bx::GameObject* instance, const std::string& templatePath, const char* field);
    // Registers a template with the spawner (nothing for an empty path or no spawner).
    void Preload(const std::string& templatePath, int preload, int limit) const;
    void Despawn(bx::GameObject* instance) const;
    void DespawnAll(std::vector<bx::GameObject*>& instances) const;
    // The charge aura of the S2 and S3 kinds at its offset; kept (to be returned on exit) unless
    // the record lets it return itself (isAutoDestroy). Null when kept nothing.
    bx::GameObject* ShowChargeAura(const ParticleEffect& aura) const;
    // The beam kinds' handling of the projectile's report (default kind and S1).
    void BeamReport(const SuperSkillReloadParam& report);
    // The beam kinds' contest step: while locked, the push, and the contest's clock.
    void StruggleStep(float pushSpeed);
    // Whether the beam kinds may end by time: not while locked, unless the contest ran out.
    bool StruggleOver() const;
    // Camera shake at the launch (with the flash) or at each shot of a barrage.
    void ShakeLaunch() const;
    void ShakeShot() const;

    // ---- The points that differ between the player and the computer ---------------------------------
    // Told once per ultimate, on the frame the fighter opens itself to the teleport attack.
    virtual void AlertOpponent();
    // The fighter's own push in a locked contest this frame: the player taps SCREEN_TAB (and the
    // tap is reported to analytics).
    virtual void PushInContest(float pushSpeed);
    // The HUD's push button.
    virtual void ShowPushButton(bool show);
    // Haptics: the long vibration of the default kind, its stop, and the light pulse of a barrage.
    virtual void StartVibration();
    virtual void StopVibration();
    virtual void LightPulse();
    // The state the move returns to when it is over.
    virtual void BackToIdle();

    float struggleTime_ = 0;  // seconds since the lock
    bool alerted_ = false;    // the opponent was told of this visit's charge phase

private:
    void SpawnEffects(const std::vector<ParticleEffect>& effects, int32_t& nextIndex,
                      std::vector<bx::GameObject*>& kept);
    void LaunchProjectile();

    std::string warnedTemplate_;  // the last template logged for lacking a skill (logged once)
};
