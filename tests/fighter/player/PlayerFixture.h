#pragma once
// A player fighter built by hand the way its template builds it (a root, "BODY" with a box
// collider, "BODY/SPRITE"), an opponent that records what it is told, rules and a HUD panel the
// test sets, and power levels made in the test.
#include <deque>
#include <string>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/IFighterHud.h"
#include "fighter/IFighterRules.h"
#include "fighter/player/PlayerControl.h"
#include "fighter/player/PlayerStateFactory.h"
#include "platform/physics/BoxCollider.h"
#include "support/WorldFixture.h"

namespace player_test {

// The getters return the fields at the time of the call, so a test may change a rule even after
// the fighter is built. IsTutorialMatch is not overridden and keeps the answer of the interface.
struct FakeRules : IFighterRules {
    GameMode mode = GameMode::ARCADE;
    GameDifficult saved = GameDifficult::MEDIUM;  // no EASY bonus unless a test asks for it
    bool boostHp = false, boostKi = false, boostPower = false;
    int32_t carriedHP = 0;

    GameMode gameMode() const override { return mode; }
    GameDifficult savedDifficult() const override { return saved; }
    bool BoostHp() const override { return boostHp; }
    bool BoostKi() const override { return boostKi; }
    bool BoostPower() const override { return boostPower; }
    int32_t currentHP() const override { return carriedHP; }
};

struct FakeHud : IFighterHud {
    std::vector<std::string> avatars;
    // Starting at -1 lets a test tell a gauge that was never set from one that was set to 0.
    float hp = -1, maxHP = -1, ki = -1, maxKi = -1;
    void SetHp(float value, float max) override { hp = value, maxHP = max; }
    void SetKi(float value, float max) override { ki = value, maxKi = max; }
    // The text is copied into a string, as a string_view does not keep the caller's characters
    // alive. Every call is kept, so tests can count avatar changes as well as read the latest.
    void SetAvatar(std::string_view image) override { avatars.emplace_back(image); }
};

// The computer's side: records the player's switches it is told and its own win.
class Opponent : public BaseCharacter {
public:
    std::vector<StateID> told;
    int wins = 0;
    void AlertAI(StateID id) override { told.push_back(id); }
    void OnWin() override { ++wins; }
};

// A state that writes what happens to it into a shared log as "<name> <event>".
class RecordingState : public BasicState {
public:
    // The log is shared by all states of a test, which makes the order of events across different
    // states visible. It may be null, and then nothing is recorded. comboIndex stays -1 when no
    // combo step is given.
    RecordingState(PlayerControl* owner, StateID id, std::string name, std::vector<std::string>* log,
                   int comboIndex = -1)
        : BasicState(owner, id), name(std::move(name)), comboIndex(comboIndex), owner_(owner), log_(log) {}

    std::string name;
    int comboIndex;

    void LoadData() override { Log("load"); }
    void EnterState() override { Log("enter"); }
    void ExitState() override { Log("exit"); }
    // The attack flag is read at the moment of the step, so the log shows whether the controls had
    // been read before the state ran.
    void ExcuseState() override { Log(owner_->inputCtr.attack ? "step attack" : "step"); }
    void CheckNextState() override { Log("check"); }

private:
    void Log(const char* event) {
        if (log_) log_->push_back(name + " " + event);
    }
    PlayerControl* owner_;
    std::vector<std::string>* log_;
};

class PlayerTest : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        root_ = world().CreateObject("PLAYER");
        body_ = world().CreateObject("BODY", root_);
        collider_ = body_->AddComponent<bx::BoxCollider>();
        collider_->SetSize({9, 28});
        sprite_ = world().CreateObject("SPRITE", body_);
        player_ = root_->AddComponent<PlayerControl>();
        // Rules, HUD and factory are plain pointers to fixture members. They are set here, ahead
        // of any InitFighter call, because set-up reads the rules, draws the gauges and asks the
        // factory for states.
        player_->rules = &rules_;
        player_->hub = &hud_;
        player_->stateFactory = &factory_;

        bx::GameObject* npc = world().CreateObject("NPC");
        // Placed to the right of the player, who stands at the origin, so the default facing is
        // right and offsets are not mirrored.
        npc->SetPosition({30, 0});
        opponent_ = npc->AddComponent<Opponent>();
        player_->_oppenent = opponent_;
        opponent_->_oppenent = player_;
    }

    // A power level of the test's own; lives as long as the test.
    const CharacterInfo* Level(int32_t maxHP, float maxKI = 100, std::string skin = "skin",
                               std::string ultimate = "", int32_t def = 0) {
        // A deque keeps references to its elements valid when more are added at the end. With a
        // vector, a second Level call could move the first record and leave the fighter with a
        // dangling pointer.
        CharacterInfo& level = levels_.emplace_back();
        level.fighterName = "Tester";
        // The avatar name derives from the skin, so levels with equal skins have equal avatars
        // too: "daro" gives "daro_avatar".
        level.AvataName = skin + "_avatar";
        level.animatorController = skin;
        level.maxHP = maxHP;
        level.maxKI = maxKI;
        level.def = def;
        level.ultimateCustom = ultimate;
        return &level;
    }

    // Registers a RecordingState for every kind, named after its kind, logging into log_.
    void RecordEveryState() {
        // Both tables are indexed by PlayerStateKind and must keep its order, since the kind is
        // cast from the loop index. The four ultimate kinds share one StateID, and dead and win
        // both use NullStateID, so tests tell these apart by name or pointer.
        static constexpr const char* kNames[kPlayerStateKindCount] = {
            "idle",      "move",       "combo",    "dash",  "block", "counter",
            "charge",    "normalMove", "ultimate", "ultS1", "ultS2", "ultS3",
            "superMove", "hitNormal",  "hitHard",  "dead",  "win"};
        static constexpr StateID kIds[kPlayerStateKindCount] = {
            StateID::IdleStateID,         StateID::MoveStateID,         StateID::AtkComboStateID,
            StateID::DashStateID,         StateID::BlockStateID,        StateID::CounterStateID,
            StateID::ChargeEnergyStateID, StateID::NormalMoveStateID,   StateID::UltimateMoveStateID,
            StateID::UltimateMoveStateID, StateID::UltimateMoveStateID, StateID::UltimateMoveStateID,
            StateID::SuperMoveStateID,    StateID::HitNormalStateID,    StateID::HitHardStateID,
            StateID::NullStateID,         StateID::NullStateID};
        for (size_t k = 0; k < kPlayerStateKindCount; ++k) {
            // The index is captured by value because the lambda runs long after the loop has
            // ended. Combo steps get their number appended, which gives "combo0" to "combo3" in
            // the log.
            factory_.Register(static_cast<PlayerStateKind>(k),
                              [this, k](PlayerControl& owner, int combo) -> std::unique_ptr<BasicState> {
                                  std::string name = kNames[k];
                                  if (static_cast<PlayerStateKind>(k) == PlayerStateKind::AtkCombo)
                                      name += std::to_string(combo);
                                  return std::make_unique<RecordingState>(&owner, kIds[k], name, &log_,
                                                                          combo);
                              });
        }
    }

    // Gives null for an empty slot as well as for a state that is not a RecordingState, so a
    // caller unsure of the slot has to check before using it.
    static const RecordingState* Recorded(const std::unique_ptr<BasicState>& state) {
        return dynamic_cast<const RecordingState*>(state.get());
    }

    FakeRules rules_;
    FakeHud hud_;
    PlayerStateFactory factory_;
    std::vector<std::string> log_;
    bx::GameObject* root_ = nullptr;
    bx::GameObject* body_ = nullptr;
    bx::GameObject* sprite_ = nullptr;
    bx::BoxCollider* collider_ = nullptr;
    PlayerControl* player_ = nullptr;
    Opponent* opponent_ = nullptr;

private:
    std::deque<CharacterInfo> levels_;
};

}  // namespace player_test
