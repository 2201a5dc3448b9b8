#include "fighter/FighterControl.h"

#include <algorithm>
#include <string>

#include "fighter/IBattleEvents.h"
#include "fighter/animation/BonvexAnimator.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/sound/AudioHandle.h"
#include "fighter/states/NullState.h"
#include "fighter/states/PlayerHitReactionState.h"
#include "framework/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/skeleton/Afterimage.h"
#include "skills/camera/CameraControl.h"
#include "skills/effects/FighterEffectSpam.h"

namespace {

spdlog::logger& fighterLog() {
    static spdlog::logger& log = bx::log::Get("fighter");
    return log;
}

// A fighter set up outside a match (sandbox pieces, tools): a fresh game's choices.
class FreshGameRules final : public IFighterRules {
public:
    GameMode gameMode() const override { return GameMode::ARCADE; }
};
const FreshGameRules kFreshGameRules;

// Statistics for a fighter given no usable power level, so that nothing downstream breaks.
const CharacterInfo kFallbackLevel{};

// The battle scene's own piece before one that lives for the whole game: the game manager
// records results too, but only the match manager also hears that the fight is over.
template <class T>
T* FindBattlePiece(const bx::World& world) {
    T* gameWide = nullptr;
    for (bx::Component* c : world.components()) {
        T* piece = c && !c->destroyed() ? dynamic_cast<T*>(c) : nullptr;
        if (!piece) continue;
        if (!c->gameObject().persistent()) return piece;
        if (!gameWide) gameWide = piece;
    }
    return gameWide;
}

float SignOf(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

const IFighterRules& FighterControl::Rules() const {
    return rules ? *rules : kFreshGameRules;
}

bool FighterControl::IsPlayable(const BasicState* state) {
    return state && !dynamic_cast<const NullState*>(state);
}

void FighterControl::InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo) {
    // A missing record would be read on every power-up; the levels that exist are played instead.
    levelPowerInfo.clear();
    for (size_t i = 0; i < _lvPowerInfo.size(); ++i) {
        if (_lvPowerInfo[i]) {
            levelPowerInfo.push_back(_lvPowerInfo[i]);
        } else {
            fighterLog().error("{}: InitFighter: power level {} has no CharacterInfo record; it is left out",
                               gameObject().name(), i);
        }
    }
    if (levelPowerInfo.empty()) {
        fighterLog().error("{}: InitFighter: no power-level records; the fighter uses default statistics",
                           gameObject().name());
        levelPowerInfo.push_back(&kFallbackLevel);
    }
    currentPowerLevel = 0;

    if (!rules) rules = world().FindComponent<IFighterRules>(/*includeInactive=*/true);
    trainingMode = Rules().gameMode() == GameMode::TRANING;
    // hub: the match sets this fighter's HUD panel before calling in; it may stay null.
    if (!battleHud) battleHud = FindBattlePiece<IBattleHud>(world());
    if (!matchEvents) matchEvents = FindBattlePiece<IMatchEvents>(world());

    MakeFighter();
    MakeFSM();
    // Every level's avatar looked up now: a power-up in the fight then touches no file.
    if (hub)
        for (const CharacterInfo* level : levelPowerInfo) hub->PreloadAvatar(level->AvataName);
    PrepareLaterLevels();
    LoadLevelPower();
    currentState = &startState_;
}

void FighterControl::MakeFighter() {
    const CharacterInfo& level = *currentPowerData();
    gameObject().SetName(std::string(NamePrefix()) + level.fighterName);
    const std::string& name = gameObject().name();

    _trans = &gameObject();
    bodyTrans = gameObject().FindChild("BODY");
    if (!bodyTrans) {
        fighterLog().error("{}: bodyTrans: no child \"BODY\"; the fighter has no body to hit or mirror",
                           name);
    } else if (auto* collider = bodyTrans->GetComponent<bx::BoxCollider>()) {
        collider->SetEnabled(true);
    } else {
        fighterLog().error("{}: \"BODY\" has no BoxCollider; nothing can hit the fighter", name);
    }

    // The marker point that turns body-space offsets into world positions; made once.
    bx::GameObject* markerParent = bodyTrans ? bodyTrans : &gameObject();
    if (!tmpTrans || tmpTrans->destroyed()) tmpTrans = world().CreateObject("SpawnPoint", markerParent);
    tmpTrans->SetLocalPosition({0, 0, 0});
    tmpTrans->SetLocalScale({1, 1, 1});

    // Parts the template should carry; a fighter without one still fights, without that part.
    std::string missing;
    const auto require = [&missing](bool present, const char* part) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += part;
    };
    effectSpam = GetComponent<FighterEffectSpam>();
    require(effectSpam, "FighterEffectSpam (effects)");
    if (effectSpam) {
        effectSpam->Init();
        for (std::string_view ultra : kUltraFighters) {
            if (level.fighterName == ultra) effectSpam->AddUltraFX();
        }
    }
    audioHandle = GetComponent<AudioHandle>();
    require(audioHandle, "AudioHandle (sound)");
    if (audioHandle) audioHandle->InitAudio(level.soundData);
    SkeletonGhostFX = gameObject().GetComponentInChildren<bx::Afterimage>(/*includeInactive=*/true);
    require(SkeletonGhostFX, "Afterimage under the fighter (trails)");
    animator = GetComponent<BonvexAnimator>();
    require(animator, "BonvexAnimator (animation and skins)");
    // A fighter component added after the template woke (the computer's) links itself here.
    if (animator && !animator->mCharacter) animator->mCharacter = this;
    moveHandler = GetComponent<FighterMoveController2D>();
    require(moveHandler, "FighterMoveController2D (movement)");
    if (!missing.empty()) fighterLog().error("{}: the fighter has no {}", name, missing);

    if (!bodyTrans) return;
    if (bx::GameObject* sprite = bodyTrans->FindChild("SPRITE")) {
        sprite->SetLocalScale(
            {GameConfig::RESKIN_CONFIG_SPRITE_SCALE, GameConfig::RESKIN_CONFIG_SPRITE_SCALE, 1});
    } else {
        fighterLog().error("{}: \"BODY\" has no child \"SPRITE\"; the figure keeps its scale", name);
    }
    // Facing flips the body by the sign of its x scale alone.
    const bx::Vec3 s = bodyTrans->localScale();
    bodyTrans->SetLocalScale({SignOf(s.x) * GameConfig::RESKIN_CONFIG_BODY_SCALE,
                              SignOf(s.y) * GameConfig::RESKIN_CONFIG_BODY_SCALE, s.z});
}

void FighterControl::LoadStateData() {
    for (BasicState* state :
         {idleState.get(), moveState.get(), atkComboState[0].get(), atkComboState[1].get(),
          atkComboState[2].get(), atkComboState[3].get(), dashState.get(), superMoveState.get(),
          counterState.get(), normalMoveState.get(), ultimateMoveState.get()}) {
        if (state) state->LoadData();
    }
    if (!effectSpam) return;
    for (const HitData& hit : currentPowerData()->hitDataList) {
        // A fast combo has two or three flashes out at once.
        if (!hit.hitFx.empty()) effectSpam->AddNewTemplate(hit.hitFx, kHitFlashPreload, 10);
    }
}

void FighterControl::PrepareLaterLevels() {
    const int32_t current = currentPowerLevel;
    const auto levels = static_cast<int32_t>(levelPowerInfo.size());
    laterUltimates_.clear();
    laterUltimates_.resize(levelPowerInfo.size());
    for (int32_t i = current + 1; i < levels; ++i) {
        currentPowerLevel = i;
        std::unique_ptr<BasicState>& ultimate = laterUltimates_[static_cast<size_t>(i)];
        ultimate = MakeUltimateState(*currentPowerData());
        if (ultimate) ultimate->LoadData();
        LoadStateData();
    }
    currentPowerLevel = current;
}

void FighterControl::PowerUpLevel() {
    const int32_t levels = static_cast<int32_t>(levelPowerInfo.size());
    if (levels == 0) return;  // not set up
    currentPowerLevel += 1;
    if (currentPowerLevel >= levels) {
        currentPowerLevel = levels - 1;
        return;
    }
    const CharacterInfo& previous = *previousPowerData();
    const CharacterInfo& level = *currentPowerData();
    if (previous.animatorController != level.animatorController) StartRoutine(DelayChangSkin());

    maxKI = level.maxKI;
    SetKI(KI());  // the gauge is a share of the new maximum
    maxHP = LevelMaxHP(level, /*scaled=*/true);
    // The damage taken stays; the difficulty's factor is not taken back out (as the game has
    // always done), but what that would add beyond the new max HP is not given.
    SetHP(std::min(maxHP, maxHP + HP() - LevelMaxHP(previous, /*scaled=*/false)));
    def = level.def;

    std::unique_ptr<BasicState> replaced = std::move(ultimateMoveState);
    const auto index = static_cast<size_t>(currentPowerLevel);
    ultimateMoveState = index < laterUltimates_.size() && laterUltimates_[index]
                            ? std::move(laterUltimates_[index])
                            : MakeUltimateState(level);
    if (currentState == replaced.get()) retiredUltimate_ = std::move(replaced);

    LoadStateData();
    if (audioHandle && !audioHandle->isMute) audioHandle->LoadAudio(level.soundData);
}

bx::Routine FighterControl::DelayChangSkin() {
    co_await bx::WaitForSeconds{1.0f};
    ChangeAnimationController(currentPowerData()->animatorController);
    co_await bx::WaitForSeconds{0.5f};
}

void FighterControl::ChangeAnimationController(std::string_view animatorController) {
    if (hub) hub->SetAvatar(currentPowerData()->AvataName);
    if (animator) animator->ChangeSkin(animatorController);
}

void FighterControl::StartFight() {
    BaseCharacter::StartFight();
    ChangeState(idleState.get());
    if (effectSpam && bodyTrans) {
        if (auto* collider = bodyTrans->GetComponent<bx::BoxCollider>())
            effectSpam->SetBodySize(collider->size());
    }
}

// ---- Hits taken ---------------------------------------------------------------------------------

void FighterControl::OnGetHit(const HitData& hit, bx::Vec3 position) {
    if (isDead()) return;  // the base ignores it; so do the camera and the HUD
    // The fight is decided: a stray shot still in flight must not knock the winner out of its
    // pose, nor kill it and end the match a second time with the other result.
    if (currentState == winState.get()) return;
    BaseCharacter::OnGetHit(hit, position);
    if (hit.hitDirection != HitDirection::None) {
        if (auto* cam = world().FindComponent<CameraControl>()) cam->ShakeShort();
        FeelHit();
    }
    // A guarded hit is no part of the other side's combo.
    if (stateID() == StateID::BlockStateID) return;
    CountHitOnHud();
}

void FighterControl::EnterHitReaction(const HitData& hit, StateID reaction) {
    BasicState* target = reaction == StateID::HitHardStateID ? hitHardState.get() : hitNormalState.get();
    // No reaction state made for the kind: the fighter carries on rather than freezing in a
    // state without behaviour.
    if (!IsPlayable(target)) return;
    if (auto* reactionState = dynamic_cast<PlayerHitReactionState*>(target)) reactionState->hitData = hit;
    if (currentState == target) {
        target->ReloadState(nullptr);
    } else {
        ChangeState(target);
    }
}

// ---- End of the fight ---------------------------------------------------------------------------

void FighterControl::OnWin() {
    if (isDead()) return;
    ChangeState(winState.get());
}

void FighterControl::PauseSounds(bool pause) {
    if (!audioHandle || audioHandle->isMute) return;
    for (Sound& sound : audioHandle->sounds) {
        if (pause) {
            sound.Pause();
        } else {
            sound.Resume();
        }
    }
}

void FighterControl::OnPause() {
    PauseSounds(true);
}
void FighterControl::OnResume() {
    PauseSounds(false);
}
