/*
 * Builds the computer's fighter from its template, fits it with the AI's set of states, and adapts
 * shared fighter behaviour to whichever side it plays. A Create function comes first, then
 * InitFighter, which readies the AI before the shared assembly runs. During the fight, StepState
 * lets the states consult the AI and then clears the alerts, while state changes feed the tally
 * and, on the player's side, the other fighter's AI. The flag playerSide_ decides which rules for
 * HP, damage, HUD and the end of the match apply.
 */
#include "opponent/NpcControl.h"

#include <cmath>

#include "fighter/IBattleEvents.h"
#include "fighter/hit/CheckAtkCollider.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/PlayerControl.h"
#include "fighter/player/PlayerStateFactory.h"
#include "framework/GameConfig.h"
#include "framework/GameLayers.h"
#include "opponent/AIControl.h"
#include "opponent/states/NPCAttackStates.h"
#include "opponent/states/NPCBasicStates.h"
#include "opponent/states/NPCReactionStates.h"
#include "opponent/states/NPCUltimateStates.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/templates/Templates.h"
#include "skills/hit/HitboxArea.h"

// ---- Set-up -------------------------------------------------------------------------------------

NpcControl* NpcControl::Create(bx::World& world) {
    bx::GameObject* object = bx::Templates::Instantiate(world, GameConfig::NPC_TEMPLATE_PATH);
    if (!object) {
        bx::log::Get("opponent")
            .error("{}: the computer's fighter template could not be built (see above)",
                   GameConfig::NPC_TEMPLATE_PATH);
        return nullptr;
    }
    // Components already on the template are kept and missing ones are added, so a template with
    // or without them gives the same fighter.
    auto* npc = object->GetComponent<NpcControl>();
    if (!npc) npc = object->AddComponent<NpcControl>();
    // Taken from the mover so that both search the same layers for the enemy. Without a mover,
    // opMask keeps its initial value.
    if (auto* mover = object->GetComponent<FighterMoveController2D>()) npc->opMask = mover->EnemyMask;
    if (!object->GetComponent<AIControl>()) object->AddComponent<AIControl>();
    // The body is a hurtbox for projectiles once there is a fighter to hurt.
    if (bx::GameObject* body = object->FindChild("BODY")) {
        if (!body->GetComponent<HitboxArea>()) body->AddComponent<HitboxArea>();
    }
    return npc;
}

// Call this before InitFighter: playerSide_ decides there which stats are loaded, and later which
// side hears of hits and death. Layers and masks are overwritten after Create, which has set them
// up for the opponent's side.
NpcControl* NpcControl::CreateOnPlayerSide(bx::World& world) {
    NpcControl* npc = Create(world);
    if (!npc) return nullptr;
    bx::GameObject& root = npc->gameObject();
    // The player's template's tag (the body's skin choice reads it) and layers, so the opponent's
    // hits, shots and moves find this body and this fighter's find the opponent's.
    root.SetTag("PLAYER");
    root.SetLayer(GameLayers::PLAYER_BODY);
    if (bx::GameObject* body = root.FindChild("BODY")) body->SetLayer(GameLayers::PLAYER_BODY);
    // The enemy mask is held in three places: the fighter, its attack collider and its mover. All
    // three must change together, or some of its attacks or moves would still look for the wrong
    // side.
    npc->opMask = GameLayers::PLAYER_OP_MASK;
    if (bx::GameObject* atk = root.FindChild("BODY/ATK_COLLIDER")) {
        atk->SetLayer(GameLayers::PLAYER_ATTACK);
        if (auto* box = atk->GetComponent<CheckAtkCollider>()) box->opMask = GameLayers::PLAYER_OP_MASK;
    }
    if (auto* mover = npc->GetComponent<FighterMoveController2D>())
        mover->EnemyMask = GameLayers::PLAYER_OP_MASK;
    npc->playerSide_ = true;
    return npc;
}

void NpcControl::InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo) {
    aiControl = GetComponent<AIControl>();
    // The template carries one; a fighter assembled by hand gets its own rather than no mind.
    if (!aiControl) aiControl = gameObject().AddComponent<AIControl>();
    // A null aiRecord is allowed and gives the AI its default numbers. The tally is cleared next,
    // so counts from an earlier set-up don't carry over.
    aiControl->InitData(aiRecord);
    tally = {};
    FighterControl::InitFighter(_lvPowerInfo);
}

std::unique_ptr<BasicState> NpcControl::MakeUltimateState(const CharacterInfo& level) {
    // The player's reading of ultimateCustom, so both sides name the kinds alike.
    switch (PlayerStateFactory::UltimateKindFor(level.ultimateCustom)) {
        case PlayerStateKind::UltimateMoveS1:
            return std::make_unique<NPCUltimateMoveS1State>(this);
        case PlayerStateKind::UltimateMoveS2:
            return std::make_unique<NPCUltimateMoveS2State>(this);
        case PlayerStateKind::UltimateMoveS3:
            return std::make_unique<NPCUltimateMoveS3State>(this);
        // Any kind other than S1, S2 and S3 gets the plain ultimate state, so the fighter always
        // has one.
        default:
            return std::make_unique<NPCUltimateMoveState>(this);
    }
}

// The typed pointers own nothing; each is copied from its unique_ptr before the move, which leaves
// that local empty. Running this again replaces the states and refreshes the pointers together, so
// pointers saved elsewhere to the old states would dangle.
void NpcControl::MakeFSM() {
    idleState = std::make_unique<NPCIdleState>(this);
    auto move = std::make_unique<NPCMoveState>(this);
    npcMoveState = move.get();
    moveState = std::move(move);
    // All slots are emptied first because the loop below fills just the first MAX_ATK_COMBO; any
    // beyond that stay null.
    for (auto& slot : atkComboState) slot.reset();
    for (int i = 0; i < GameConfig::MAX_ATK_COMBO; ++i)
        atkComboState[static_cast<size_t>(i)] = std::make_unique<NPCAtkComboState>(this, i);
    auto dash = std::make_unique<NPCDashState>(this);
    npcDashState = dash.get();
    dashState = std::move(dash);
    auto block = std::make_unique<NPCBlockState>(this);
    npcBlockState = block.get();
    blockState = std::move(block);
    counterState = std::make_unique<NPCCounterState>(this);
    chargeEnergyState = std::make_unique<NPCChargeEnergyState>(this);
    auto shot = std::make_unique<NPCNormalMoveState>(this);
    npcNormalMoveState = shot.get();
    normalMoveState = std::move(shot);
    // Reads the current level's record, so a level must be selected before the states are made.
    ultimateMoveState = MakeUltimateState(*currentPowerData());
    superMoveState = std::make_unique<NPCSuperMoveState>(this);
    hitNormalState = std::make_unique<NPCHitNormalState>(this);
    hitHardState = std::make_unique<NPCHitHardState>(this);
    deadState = std::make_unique<NPCDeadState>(this);
    winState = std::make_unique<NPCWinState>(this);
}

// Each factor truncates separately, and the order matters. A level with 999 HP on HELL becomes
// 1198 (from 1198.8), and in the tutorial as well 299 (from 299.5).
int32_t NpcControl::ScaledMaxHP(const CharacterInfo& level) const {
    const IFighterRules& r = Rules();
    int32_t hp = level.maxHP;
    if (r.savedDifficult() == GameDifficult::HELL)
        hp = static_cast<int32_t>(static_cast<float>(hp) * kHellHpFactor);
    if (r.IsTutorialMatch()) hp = static_cast<int32_t>(static_cast<float>(hp) * kTutorialHpFactor);
    return hp;
}

// Unscaled, the computer's side gives the record's plain value, without the difficulty and
// tutorial factors.
int32_t NpcControl::LevelMaxHP(const CharacterInfo& level, bool scaled) const {
    if (playerSide_) return PlayerControl::PlayerMaxHP(Rules(), level, scaled);
    return scaled ? ScaledMaxHP(level) : level.maxHP;
}

void NpcControl::LoadLevelPower() {
    const CharacterInfo& level = *currentPowerData();
    ChangeAnimationController(level.animatorController);
    // The player's side leaves here, so the half-full KI and the difficulty scaling below never
    // touch it.
    if (playerSide_) {
        PlayerControl::ApplyStartingStats(*this, Rules(), level);
        LoadStateData();
        return;
    }
    maxKI = level.maxKI;
    // Worked out from the maximum set just above: a maxKI of 100 starts the fight at 50.
    SetKI(maxKI * 0.5f);
    maxHP = ScaledMaxHP(level);
    SetHP(maxHP);
    def = level.def;
    LoadStateData();
}

// ---- Per frame ----------------------------------------------------------------------------------

void NpcControl::StepState() {
    // The decisions are taken inside the states' checks (they ask the AI).
    BaseCharacter::StepState();
    // An alert raised by the player's switch is seen by exactly one frame of thinking.
    if (aiControl) aiControl->ResetAlertData();
}

void NpcControl::ReportStateChange(StateID stateID) {
    // The opponent tells nobody of its switches; on the player's side they reach the opponent's
    // AI as the player's do. Either way it keeps count of what it does.
    if (playerSide_ && _oppenent) _oppenent->AlertAI(stateID);
    switch (stateID) {
        case StateID::AtkComboStateID:
            // The combo steps share one state ID, so the state object itself is compared: a combo
            // of three swings adds 1, not 3. This relies on currentState already being the new
            // state when the switch is reported.
            if (currentState == atkComboState[0].get()) ++tally.combo;
            break;
        case StateID::SuperMoveStateID:
            ++tally.superMove;
            break;
        case StateID::CounterStateID:
            ++tally.counter;
            break;
        case StateID::BlockStateID:
            ++tally.guard;
            break;
        case StateID::DashStateID:
            ++tally.teleport;
            break;
        case StateID::NormalMoveStateID:
            ++tally.kiShot;
            break;
        case StateID::ChargeEnergyStateID:
            ++tally.charge;
            break;
        case StateID::UltimateMoveStateID:
            ++tally.ultimate;
            break;
        default:
            break;
    }
}

void NpcControl::AlertAI(StateID stateID) {
    // Before InitFighter there is no AI pointer and the alert is dropped. Otherwise it stays
    // raised until this fighter's next StepState ends.
    if (aiControl) aiControl->Alert(static_cast<int32_t>(stateID));
}

void NpcControl::AlertUltimateMove() {
    if (aiControl) aiControl->AlertUltimateMove();
}

// ---- Hits taken and the end of the fight --------------------------------------------------------

void NpcControl::CountHitOnHud() {
    // A fighter can run without a HUD; its hits then go uncounted on screen but still do damage.
    if (!battleHud) return;
    if (playerSide_) {
        battleHud->OnP1GetHit();
    } else {
        battleHud->OnP2GetHit();
    }
}

void NpcControl::OnGetDame(int32_t dame) {
    // The player's side uses the player's damage rule alone; the booster factor below is not added
    // to it.
    if (playerSide_) {
        BaseCharacter::OnGetDame(PlayerControl::PlayerDamage(Rules(), dame));
        return;
    }
    // Rounded to the nearest whole number rather than truncated: 13 damage becomes 16.9 and so 17.
    if (Rules().BoostPower())
        dame = static_cast<int32_t>(std::lround(static_cast<float>(dame) * kPowerBoosterDamage));
    BaseCharacter::OnGetDame(dame);
}

void NpcControl::OnDead() {
    // A repeated death is ignored, so the match, the HUD and the winner are not told twice.
    if (isDead()) return;
    // Stopped before the dead state is entered; otherwise a delayed attack could still come due
    // and pull the fallen fighter out of it.
    if (aiControl) aiControl->ForceStopTask();
    if (playerSide_) {
        // The player's fighter's end: the match and the HUD learn the fight is lost.
        if (matchEvents) matchEvents->BattleEnd(false);
        if (battleHud) battleHud->ActEndFight(false);
        if (_oppenent) _oppenent->OnWin();
        ChangeState(deadState.get());
        BaseCharacter::OnDead();
        return;
    }
    const IFighterRules& r = Rules();
    if (r.gameMode() == GameMode::SURVIVAL && !r.CheckEndSurvivalMode()) {
        // With survival enemies left, the other fighter gets no OnWin and the match no BattleEnd,
        // so neither treats the fight as over.
        if (battleHud) battleHud->ActShowNewEnemy();
    } else {
        if (_oppenent) _oppenent->OnWin();
        if (matchEvents) matchEvents->BattleEnd(true);
        if (battleHud) battleHud->ActEndFight(true);
    }
    // Both outcomes above end here: this fighter dies even when the match continues.
    ChangeState(deadState.get());
    BaseCharacter::OnDead();
}

void NpcControl::OnWin() {
    // Comes first so that no delayed change can replace the win state once it has been entered.
    if (aiControl) aiControl->ForceStopTask();
    FighterControl::OnWin();
}
