#pragma once
// The match manager: the singleton component of the battle scene. It builds one match from the
// choices the game manager holds (stage, the player's fighter, the computer opponent, the camera),
// runs the opening sequence that ends with both fighters able to act, hands the end of the fight
// to the HUD, revives the player's fighter when the results screen asks, brings in the next
// survival opponent without reloading the stage, and leaves for the menu scene. The fight itself
// runs from a FightFrame; the manager is driven in its Match step.
//
//   world.CreateObject("[InGameManager]")->AddComponent<InGameManager>();   // the battle scene
//   // first frame: InitBattle, the control-help prompts, then the opening sequence
#include <cstdint>
#include <functional>
#include <string_view>

#include "fighter/IBattleEvents.h"
#include "framework/SingletonMono.h"
#include "match/IPausableMatch.h"
#include "platform/core/Routine.h"

class BaseCharacter;
class CameraControl;
class FightFrame;
class InGameGUI;
class MapInfo;
struct ConfigFighterRecord;

class InGameManager : public Orvelkit::SingletonMono<InGameManager>,
                      public IMatchEvents,
                      public IPausableMatch {
public:
    static constexpr int sMaxReborn = 3;  // revivals a match allows
    // Seconds (real time) any wait of the opening sequence holds at most before it logs and goes on.
    static constexpr float kOpeningWaitTimeout = 30;
    // World units above the beaten opponent where the next survival opponent appears.
    static constexpr float kNewcomerHeight = 30;
    static constexpr const char* kEffectPoolObject = "InGameEffectPool";

    // ---- Fields, in the order the match manager is described ------------------------------------
    MapInfo* currentMap = nullptr;
    BaseCharacter* npcP2 = nullptr;
    BaseCharacter* playerP1 = nullptr;
    bool isMute = false;  // the profile's sound was off when the manager was made
    int RebornCounter = 0;
    CameraControl* camControl = nullptr;

    // Builds the fighter of the player's side from its record; empty: the player fighter template
    // on the game's controls. A balancing run puts a computer there.
    std::function<BaseCharacter*(InGameManager&, const ConfigFighterRecord&)> playerFactory;
    // The same for the opponent's side; empty: the computer. Two players on one machine put the
    // second player's fighter there.
    std::function<BaseCharacter*(InGameManager&, const ConfigFighterRecord&)> opponentFactory;

    // ---- Operations -------------------------------------------------------------------------------
    // Stage, camera, both fighters and their link; false (logged) when the match cannot be built.
    bool InitBattle();
    // One fighter each, from GameManager.player / npc (at or beyond the table: fighter 0; negative:
    // refused, logged, null). CreateNPC makes npcP2 the new opponent.
    BaseCharacter* CreatePlayer();
    BaseCharacter* CreateNPC();
    // The opening sequence (eleven steps); the manager runs it at the first frame and after a revival.
    bx::Routine StartFight();
    // The fight is decided: the HUD's win or lose banners.
    void BattleEnd(bool isWin) override;
    // The fighters' result goes on to the game manager.
    void RecordResult(bool isWin, int32_t currentHP) override;
    void RecordLoss() override;
    // Revives the player's fighter with hp as the fraction of its max HP and replays the opening;
    // refused (logged) once sMaxReborn revivals are used.
    bool Reborn(float hp);
    // Survival: the game manager draws the next opponent, then SpawmNewNpc brings it in.
    void CreateNewNpcEnemy();
    bx::Routine SpawmNewNpc();
    // Leaves the battle for the menu scene.
    void ChangeScene();
    // Both fighters hold and go on (the pause menu and the help dialog, through FightPause).
    void OnPause() override;
    void OnResume() override;
    // ---- What the pause menu asks (IPausableMatch) --------------------------------------------
    GameMode gameMode() const override;
    // While the fighters fight and the fight is not decided.
    bool CanPause() const override;
    // Leaving from the pause menu: the menu's music, a tournament match counted as lost, the menu
    // to return to, an interstitial advertisement.
    void OnExitMatch() override;
    // Developer cheat: the loser dies at once.
    void devEndFigher(bool isPlayerWin);

    // ---- For the HUD, the stand-ins and tests ---------------------------------------------------
    // The opening's step now: 0 before it starts, 1..11 while it runs, 12 once the fighters fight.
    int openingStep() const { return openingStep_; }
    bool fighting() const { return openingStep_ > 11; }
    // The fight was decided (BattleEnd), and whether the player won it.
    bool decided() const { return decided_; }
    bool playerWon() const { return playerWon_; }
    // The world frame the fight was decided on (0: not yet).
    uint64_t decidedFrame() const { return decidedFrame_; }
    FightFrame* frame() const { return frame_; }
    InGameGUI* hud() const { return hud_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    // Makes the fighter from the record: player's template (or playerFactory) or the computer.
    BaseCharacter* MakeFighter(bool player, int index);
    // Waits until done() holds, at most kOpeningWaitTimeout real seconds; logs when it gave up.
    bx::Routine WaitAtMost(bool (*done)(const InGameManager&), std::string_view what);
    void ShowAuras(bool on);
    void PlayBoth(int animation);
    void Link(BaseCharacter* player, BaseCharacter* npc);

    FightFrame* frame_ = nullptr;
    InGameGUI* hud_ = nullptr;
    bx::RoutineId opening_;
    int openingStep_ = 0;
    bool showHelp_ = false;  // the opening shows the help dialog once the loading cover goes
    double waitStart_ = 0;
    bool decided_ = false;
    bool playerWon_ = false;
    uint64_t decidedFrame_ = 0;
};
