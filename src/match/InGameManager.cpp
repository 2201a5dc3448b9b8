/*
 * Builds one match and carries it from the loaded tables to the decided fight. Start calls
 * InitBattle, and a failure there leads back to the menu with no opening started. On success it
 * runs StartFight as a routine, whose progress sits in openingStep_; fighting() and CanPause()
 * read that number. Reborn rewinds it and runs the routine again, while SpawmNewNpc swaps the
 * opponent and leaves it alone. Link has to follow a change of fighter, because the two fighters,
 * the camera and the frame are given pointers to the pair.
 */
#include "match/InGameManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "data/SaveGameManager.h"
#include "data/TrackingManager.h"
#include "fighter/animation/AnimationIndex.h"
#include "fighter/animation/BonvexAnimator.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "match/FightFrame.h"
#include "match/GlobalGUI.h"
#include "match/Hub.h"
#include "match/InGameGUI.h"
#include "match/LoadBattle.h"
#include "match/MapInfo.h"
#include "match/ReplayMatch.h"
#include "match/SceneIndex.h"
#include "opponent/NpcControl.h"
#include "platform/core/Random.h"
#include "platform/core/Routines.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/Templates.h"
#include "services/AudioManager.h"
#include "skills/camera/CameraControl.h"
#include "skills/effects/EffectPool.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/hit/SoundIndex.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}

constexpr const char* kMapFolder = "Map/";
constexpr const char* kPlayerTemplate = "Characters/PLAYER";
constexpr const char* kOrthographicCameraTemplate = "Prefabs/Camera/BattleCameraOrthographic";
constexpr const char* kPerspectiveCameraTemplate = "Prefabs/Camera/BattleCameraPerspective";
constexpr const char* kCameraTag = "INGAME_CAM";

using Anim = AnimationIndex::eAnimationIndex;

bool HelpDialogClosed(const InGameManager&) {
    return GlobalGUI::I().menus().CurrentDialogName() != "HelpDialog";
}

// Matches by prefix, so a menu name with something after "EmptyMenu" also ends the wait.
bool EmptyMenuOnTop(const InGameManager&) {
    return GlobalGUI::I().menus().TopMenuName().starts_with("EmptyMenu");
}
}  // namespace

// ---- Creation and the first frame ------------------------------------------------------------------

void InGameManager::Awake() {
    // An existing pool object is reused and gets the component only if it lacks one, so a second
    // pool is not made beside the first.
    bx::GameObject* pool = world().Find(kEffectPoolObject);
    if (!pool) pool = world().CreateObject(kEffectPoolObject);
    pool->SetLocalPosition({0, 0, 0});
    pool->SetLocalScale({1, 1, 1});
    if (!pool->GetComponent<EffectPool>()) pool->AddComponent<EffectPool>();
    // Without a DataManager the match counts as not muted.
    isMute = DataManager::Exists() && !DataManager::I().isSoundOn();
}

void InGameManager::Start() {
    // On failure openingStep_ stays 0, so CanPause() keeps answering false until the scene is
    // gone.
    if (!InitBattle()) {
        Log().error("InGameManager: the match could not be built (see above); back to the menu");
        GameManager::I().ClearToMenu();
        ChangeScene();
        return;
    }
    GameDataManager& data = GameDataManager::I();
    // The step is chosen before the flag changes below: the first battle reports 1, later ones 3.
    data.TrackingStep(data.ShowControlTutorial() ? 3 : 1);
    // The help dialog opens in the second battle ever played, not in the first.
    if (!data.ShowControlTutorial()) {
        data.SetShowControlTutorial(true);
        // The flag lives in the save file: written now, or every launch would be the first.
        Orvelkit::SaveGameManager::I().Save(true, true);
        if (DataManager::Exists()) DataManager::I().SaveGameData();
    } else if (!data.ShowControlPopup()) {
        data.SetShowControlPopup(true);
        // StartFight uses this up in its step 2, after the loading cover has been told to go.
        showHelp_ = true;
        // This flag lives in the save file too: unwritten, the help would open in every launch.
        Orvelkit::SaveGameManager::I().Save(true, true);
        if (DataManager::Exists()) DataManager::I().SaveGameData();
    }
    // The id is kept so that Reborn can stop this run before it starts another.
    opening_ = StartRoutine(StartFight());
    const GameManager& game = GameManager::I();
    data.TrackingWhenStartInGame(ToString(game.gameMode));
    TrackingManager::I().TrackEvent("PLAY_FIGHTER", "index", std::to_string(game.player));
}

void InGameManager::OnDestroy() {
    // The fighters' controls and the HUD go with the scene; nothing outlives it but the choices.
    playerP1 = npcP2 = nullptr;
}

void InGameManager::OnApplicationFocus(bool focused) {
    // The cast is needed because playerFactory may have put a fighter there that is not a
    // PlayerControl; such a fighter is passed over.
    if (!focused && playerP1)
        if (auto* player = dynamic_cast<PlayerControl*>(playerP1)) player->ActiveHaptics().CancelVibration();
}

// ---- Building the match ---------------------------------------------------------------------------

bool InGameManager::InitBattle() {
    bool tables = true;
    // LoadTable stands to the left of && so that it runs even after an earlier table failed;
    // swapped, the first failure would skip the remaining loads.
    if (!ConfigDataManager::configBattleMap) tables = ConfigDataManager::LoadTable(0) && tables;
    if (!ConfigDataManager::configFighter) tables = ConfigDataManager::LoadTable(1) && tables;
    if (!ConfigDataManager::configAI) tables = ConfigDataManager::LoadTable(2) && tables;
    if (!tables) {
        Log().error("InitBattle: the fighter, stage or AI table could not be loaded");
        return false;
    }
    const auto& maps = ConfigDataManager::configBattleMap->records;
    const int mapIndex = GameManager::I().map;
    // The sign is tested before the cast, since a negative int would turn into a huge size_t. With
    // 5 stages, 0 to 4 pass and 5 is refused.
    if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= maps.size()) {
        Log().error("InitBattle: GameManager.map {} is not a stage of DataTable/ConfigBattleMap (0 to {})",
                    mapIndex, maps.size() - 1);
        return false;
    }
    const std::string path = std::string(kMapFolder) + maps[static_cast<size_t>(mapIndex)].template_name;
    bx::GameObject* stage = bx::Templates::Instantiate(world(), path);
    if (!stage) {
        Log().error("InitBattle: the stage template {} could not be built (see above)", path);
        return false;
    }
    stage->SetPosition({0, 0, 0});
    currentMap = stage->GetComponent<MapInfo>();
    // A stage without MapInfo does not stop the match: the orthographic camera and the fixed spawn
    // points in MakeFighter take over.
    if (!currentMap) Log().error("{}: the stage has no MapInfo; fighters move unbounded", path);

    // The camera rig of the stage's kind, tagged for whoever looks for the battle camera.
    const bool perspective = currentMap && currentMap->cameraType == CAMERA_TYPE::PERSPECTIVE;
    const char* rigTemplate = perspective ? kPerspectiveCameraTemplate : kOrthographicCameraTemplate;
    // A rig that already carries the tag is used as it is, whatever kind the stage asks for; the
    // template matters only when none is found.
    bx::GameObject* rig = world().FindWithTag(kCameraTag);
    if (!rig) rig = bx::Templates::Instantiate(world(), rigTemplate);
    camControl = rig ? rig->GetComponent<CameraControl>() : nullptr;
    if (!camControl) {
        Log().error("InitBattle: {}: no battle camera; the match cannot be built", rigTemplate);
        return false;
    }
    rig->SetTag(kCameraTag);

    // Must come before the fighters are made, because MakeFighter reads the HUD's hubs through
    // hud_.
    hud_ = &InGameGUI::I();
    if (!CreatePlayer() || !CreateNPC()) return false;
    // The frame is added once both fighters exist and before Link, which passes the pair on to it.
    frame_ = gameObject().AddComponent<FightFrame>();
    Link(playerP1, npcP2);
    frame_->Drive(FightStep::Match, *this);
    frame_->Drive(FightStep::Hud, *hud_);
    return true;
}

// Makes the two fighters each other's opponent. Both must be non-null and camControl must be set,
// which InitBattle guarantees by giving up earlier. The pointers are set on both sides before
// either one turns to face its enemy.
void InGameManager::Link(BaseCharacter* player, BaseCharacter* npc) {
    player->_oppenent = npc;
    npc->_oppenent = player;
    camControl->SetCameraTarget(&player->gameObject(), &npc->gameObject());
    if (frame_) frame_->SetFighters(player, npc);
    player->UpdateFacingEnemy();
    npc->UpdateFacingEnemy();
}

BaseCharacter* InGameManager::CreatePlayer() {
    BaseCharacter* made = MakeFighter(true, GameManager::I().player);
    // The field changes only on success, so after a failed build playerP1 still holds what it held
    // before.
    if (made) playerP1 = made;
    return made;
}

BaseCharacter* InGameManager::CreateNPC() {
    BaseCharacter* made = MakeFighter(false, GameManager::I().npc);
    if (made) npcP2 = made;
    return made;
}

BaseCharacter* InGameManager::MakeFighter(bool player, int index) {
    const char* side = player ? "GameManager.player" : "GameManager.npc";
    const auto& fighters = ConfigDataManager::configFighter->records;
    if (index < 0) {
        // A name the fighter table does not know gives -1; a silent fighter 0 would hide it.
        Log().error("InGameManager: {} is {}: not a fighter of DataTable/ConfigFighter (0 to {}); refused",
                    side, index, fighters.size() - 1);
        return nullptr;
    }
    // With 10 records, index 9 is taken as it is, while 10 and above become 0.
    if (static_cast<size_t>(index) >= fighters.size()) index = 0;  // the "random" choice reaching the match
    const ConfigFighterRecord& record = fighters[static_cast<size_t>(index)];
    Hub* panel = player ? hud_->p1Hub : hud_->p2Hub;
    const GameManager& game = GameManager::I();

    FighterControl* fighter = nullptr;
    // A factory replaces just the making of the fighter; rules, hub, levels, name and position
    // below are applied to its result as well.
    const auto& factory = player ? playerFactory : opponentFactory;
    if (factory) {
        // The factory returns a BaseCharacter, but the wiring below needs a FighterControl. A null
        // result and a fighter of another type both end in the refusal.
        fighter = dynamic_cast<FighterControl*>(factory(*this, record));
        if (!fighter) {
            Log().error("InGameManager: the {} side could not be built for {}",
                        player ? "player's" : "opponent's", record.name);
            return nullptr;
        }
    } else if (player) {
        bx::GameObject* object = bx::Templates::Instantiate(world(), kPlayerTemplate);
        fighter = object ? object->GetComponent<PlayerControl>() : nullptr;
        if (!fighter) {
            Log().error("{}: the fighter template could not be built or has no PlayerControl",
                        kPlayerTemplate);
            return nullptr;
        }
    } else {
        NpcControl* npc = NpcControl::Create(world());
        if (!npc) return nullptr;
        // The AI record the game manager drew; a draw of the difficulty's when it names none.
        const auto records = ConfigDataManager::configAI->GetAiLevel(static_cast<int>(game.gameDifficult));
        // The search covers only the records of the chosen difficulty, so an enemyAILv from
        // another difficulty counts as not found. If ids repeat, the last match wins.
        for (const ConfigAIRecord* r : records)
            if (r->id == game.enemyAILv) npc->aiRecord = r;
        // The draw is skipped for an empty list, where there would be nothing to index.
        if (!npc->aiRecord && !records.empty())
            npc->aiRecord =
                records[static_cast<size_t>(world().random().Range(0, static_cast<int>(records.size())))];
        fighter = npc;
    }
    // These links are set before InitFighter so that they are in place while it runs.
    fighter->rules = &game.fighterRules();
    fighter->hub = panel;
    fighter->battleHud = hud_;
    fighter->matchEvents = this;
    std::vector<const CharacterInfo*> levels;
    // The levels keep the order in which the record lists them.
    for (const std::string& name : record.GetLevelData()) levels.push_back(CharacterInfoLibrary::Load(name));
    fighter->InitFighter(levels);
    if (panel)
        panel->SetName(game.twoPlayers ? (player ? "P1  " : "P2  ") + record.display_name
                                       : record.display_name);
    // Without a MapInfo the fighters stand at x -80 and 80, both at height 14, so 160 units apart.
    const bx::Vec3 spawn = currentMap
                               ? (player ? currentMap->P1SpawnPosition() : currentMap->P2SpawnPosition())
                               : bx::Vec3{player ? -80.0f : 80.0f, 14, 0};
    fighter->gameObject().SetPosition(spawn);
    return fighter;
}

// ---- The opening sequence ------------------------------------------------------------------------

bx::Routine InGameManager::WaitAtMost(bool (*done)(const InGameManager&), std::string_view what) {
    waitStart_ = world().time().unscaledTime;
    if (done(*this)) co_return;
    co_await bx::WaitUntil{[this, done] {
        return done(*this) || world().time().unscaledTime - waitStart_ >= kOpeningWaitTimeout;
    }};
    // Asked once more because the wait can end in two ways: if the condition holds now, it was met
    // and nothing is logged.
    if (!done(*this))
        Log().warn("opening sequence, step {}: gave up waiting for {} after {} s; the match goes on",
                   openingStep_, what, kOpeningWaitTimeout);
}

void InGameManager::PlayBoth(int animation) {
    for (BaseCharacter* f : {playerP1, npcP2})
        if (f && f->animator) f->animator->Play(static_cast<Anim>(animation));
}

void InGameManager::ShowAuras(bool on) {
    for (BaseCharacter* f : {playerP1, npcP2}) {
        if (!f || !f->effectSpam) continue;
        const CharacterInfo* level = f->currentPowerData();
        // A fighter without level data gets a white aura.
        f->effectSpam->ShowAura(on, false, level ? level->kiColor : bx::Color::White());
    }
}

// Runs the opening as numbered steps, each number stored before its action and wait so that
// WaitAtMost can name the step it gave up in. The fixed pauses add up to 6.6 seconds (0.8 + 0.5 +
// 0.5 + 0.3 + 1.2 + 0.5 + 2.0 + 0.8), plus whatever the two WaitAtMost calls take.
bx::Routine InGameManager::StartFight() {
    GlobalGUI& gui = GlobalGUI::I();
    openingStep_ = 1;
    GameManager::I().HavePlayGame = true;
    co_await bx::WaitForSeconds{0.8f};

    openingStep_ = 2;
    // The bars are emptied here and filled in step 6, together with the auras. Either hub may be
    // null.
    if (hud_->p1Hub) hud_->p1Hub->EmtryHP();
    if (hud_->p2Hub) hud_->p2Hub->EmtryHP();
    AudioManager::I().PlayMusic(MusicIndex::BATTLE);
    if (gui.loadBattle) gui.loadBattle->HideLoadBattle();
    // Not before: under the loading cover the help would take keys while nobody can read it.
    if (showHelp_) {
        // Cleared before the dialog opens, so the replay after a revival does not show the help
        // again.
        showHelp_ = false;
        gui.menus().ShowDialog("HelpDialog");
    }
    // When no help was opened the condition holds already and the sequence goes straight on.
    co_await WaitAtMost(&HelpDialogClosed, "the help dialog to close");

    openingStep_ = 3;
    PlayBoth(static_cast<int>(Anim::PREPARE));
    co_await bx::WaitForSeconds{0.5f};

    openingStep_ = 4;
    co_await WaitAtMost(&EmptyMenuOnTop, "\"EmptyMenu\" on top of the menu layer");

    openingStep_ = 5;
    co_await bx::WaitForSeconds{0.5f};

    openingStep_ = 6;
    if (hud_->p1Hub) hud_->p1Hub->FullHP();
    if (hud_->p2Hub) hud_->p2Hub->FullHP();
    ShowAuras(true);
    co_await bx::WaitForSeconds{0.3f};

    openingStep_ = 7;
    PlayBoth(static_cast<int>(Anim::INTRO));
    co_await bx::WaitForSeconds{1.2f};

    openingStep_ = 8;
    ShowAuras(false);
    co_await bx::WaitForSeconds{0.5f};

    openingStep_ = 9;
    hud_->ExcuteReadyFX();
    co_await bx::WaitForSeconds{2.0f};

    openingStep_ = 10;
    hud_->ExcuteFightFX();
    co_await bx::WaitForSeconds{0.8f};

    openingStep_ = 11;
    hud_->ShowPauseButton(true);
    hud_->ShowCheatBar(gui.developerMode);
    if (playerP1) playerP1->StartFight();
    if (npcP2) npcP2->StartFight();
    ReplayMatch::OnFightStarted(*this);
    // Set last: fighting() needs a step above 11, so it turns true after both fighters were
    // started and ReplayMatch was told.
    openingStep_ = 12;
}

// ---- The end, revivals and the next opponent ------------------------------------------------------

void InGameManager::BattleEnd(bool isWin) {
    // From here CanPause() is false, although fighting() stays true.
    decided_ = true;
    playerWon_ = isWin;
    decidedFrame_ = world().time().frameCount;
    GameManager& game = GameManager::I();
    // Slot 0 counts wins of the player's side, slot 1 those of the opponent's.
    if (game.twoPlayers) ++game.twoPlayerWins[isWin ? 0 : 1];
    if (isWin) {
        hud_->ExcuteWinFX();
    } else {
        hud_->ExcuteLoseFX();
    }
}

void InGameManager::RecordResult(bool isWin, int32_t currentHP) {
    GameManager::I().RecordResult(isWin, currentHP);
}

void InGameManager::RecordLoss() {
    GameManager::I().RecordLoss();
}

bool InGameManager::Reborn(float hp) {
    // With a limit of 3, the calls made at counter 0, 1 and 2 go through and the fourth is
    // refused. A call without a player fighter uses up no revival.
    if (RebornCounter >= sMaxReborn) {
        Log().error("Reborn: all {} revivals of this match are used; refused", sMaxReborn);
        return false;
    }
    if (!playerP1) return false;
    RebornCounter += 1;
    decided_ = false;
    // The fight starts over: no shot of the finished one (the winner's) is left flying at the
    // revived fighter.
    for (BaseCharacter* fighter : {playerP1, npcP2})
        if (fighter && fighter->effectSpam) fighter->effectSpam->ReturnSkills();
    playerP1->Reborn(hp);
    camControl->ResetShow();  // both fighters framed again after the end's close-up
    // An opening still running is stopped first; otherwise two sequences would write openingStep_
    // and start the fighters twice.
    if (!opening_.IsNull()) world().routines().Stop(opening_);
    // Back to 0 so that fighting() and CanPause() are false until the replay is through.
    openingStep_ = 0;
    opening_ = StartRoutine(StartFight());
    return true;
}

void InGameManager::CreateNewNpcEnemy() {
    // Has to come before the spawn, since CreateNPC takes its index from GameManager's npc.
    GameManager::I().NextEnemy();
    StartRoutine(SpawmNewNpc());
}

// Brings in the next opponent about 7 seconds after the call: 3 before it is built, 1 beside the
// beaten one and 3 for its entrance. The beaten fighter's pointer and position are read first
// because CreateNPC overwrites npcP2; if the build fails, npcP2 still points to the beaten one.
bx::Routine InGameManager::SpawmNewNpc() {
    co_await bx::WaitForSeconds{3.0f};
    BaseCharacter* old = npcP2;
    const bx::Vec3 at = old ? old->gameObject().position() : bx::Vec3{};
    BaseCharacter* fresh = CreateNPC();
    if (!fresh) {
        Log().error("SpawmNewNpc: the next opponent could not be built (see above); the run ends here");
        co_return;
    }
    // A fighter beaten at height 14 gives 44 here, before the limits below are applied.
    bx::Vec3 place{at.x, at.y + kNewcomerHeight, at.z};
    // The beaten one may lie near the ceiling: the newcomer stays inside the stage.
    if (auto* mover = fresh->GetComponent<FighterMoveController2D>()) {
        place = mover->ClampToStage(place);
    } else if (currentMap) {
        const StageBounds b = currentMap->stageBounds();
        place.x = std::clamp(place.x, b.left, b.right);
        place.y = std::clamp(place.y, b.ground, b.sky);
    }
    // Replaces the stage's spawn point, where MakeFighter has put the newcomer.
    fresh->gameObject().SetPosition(place);
    // Done before the old fighter is destroyed, so the player, camera and frame already point to
    // the newcomer when it goes.
    Link(playerP1, fresh);
    co_await bx::WaitForSeconds{1.0f};

    if (old) world().Destroy(&old->gameObject());
    fresh->PlaySound(SoundIndex::TELEPORT);
    if (fresh->animator) fresh->animator->Play(Anim::SHOW_UP);
    co_await bx::WaitForSeconds{3.0f};
    fresh->StartFight();
}

void InGameManager::ChangeScene() {
    GlobalGUI& gui = GlobalGUI::I();
    AudioManager::I().StopMusic();
    AudioManager::I().PlayMusic(MusicIndex::MAIN);
    gui.ShowMainMenu(SceneIndex::MainScene);
}

void InGameManager::OnPause() {
    if (playerP1) playerP1->OnPause();
    if (npcP2) npcP2->OnPause();
}

void InGameManager::OnResume() {
    if (playerP1) playerP1->OnResume();
    if (npcP2) npcP2->OnResume();
}

GameMode InGameManager::gameMode() const {
    return GameManager::I().gameMode;
}

bool InGameManager::CanPause() const {
    return fighting() && !decided_;
}

void InGameManager::OnExitMatch() {
    GlobalGUI& gui = GlobalGUI::I();
    AudioManager::I().StopMusic();
    AudioManager::I().PlayMusic(MusicIndex::MAIN);
    GameManager& game = GameManager::I();
    if (game.gameMode == GameMode::TOURNAMENT) {
        // The loss is reported before ClearToTournament resets the game manager's choices.
        gui.tournament().PlayerEndGame(false);
        game.ClearToTournament();
    } else {
        game.ClearToMenu();
    }
    gui.ads().ShowInterstitial();
}

void InGameManager::devEndFigher(bool isPlayerWin) {
    BaseCharacter* loser = isPlayerWin ? npcP2 : playerP1;
    // A fighter already dead is left alone, so the cheat cannot trigger a second death.
    if (loser && !loser->isDead()) loser->OnDead();
}
