/*
 * Builds ready-made scenes in a world: a two-fighter training fight, a row of different fighters,
 * or one fighter at each of its power levels. Each build first loads the tables and looks up its
 * fighters, then creates a host object whose SandboxControls holds the rules and inputs the
 * fighters point to, and only then the stage and the fighters. The fight adds a camera rig, HUD,
 * overlay, partner and training tools, and hands the extra components to a FightFrame that fixes
 * their order within a step. A build that fails returns false and leaves what it had already
 * created in the world, so the world should not be reused for another attempt.
 */
#include "match/FighterSandbox.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "fighter/data/CharacterInfoLibrary.h"
#include "fighter/hit/CheckAtkCollider.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "framework/GameLayers.h"
#include "match/FightFrame.h"
#include "match/Hub.h"
#include "match/InGameGUI.h"
#include "match/MapInfo.h"
#include "match/TrainingBattleEvents.h"
#include "match/TrainingOverlay.h"
#include "match/training/TrainingPartner.h"
#include "match/training/TrainingTools.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawables.h"
#include "platform/resources/JsonParse.h"
#include "platform/templates/Templates.h"
#include "platform/text/Text.h"
#include "skills/camera/CameraControl.h"
#include "skills/effects/FighterEffectSpam.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("sandbox");
    return log;
}

constexpr const char* kOrthographicCameraTemplate = "Prefabs/Camera/BattleCameraOrthographic";
constexpr const char* kPerspectiveCameraTemplate = "Prefabs/Camera/BattleCameraPerspective";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Moves a fighter's body and attack box to the opponent's layers, so the player's hits find it,
// and turns everything it strikes at (its own hits, shots and attacking moves) on the player's body.
void MakeOpponentLayers(PlayerControl& fighter) {
    bx::GameObject& root = fighter.gameObject();
    root.SetLayer(GameLayers::NPC_BODY);
    // Body and attack box are looked up by their path in the template; a part that is not there is
    // skipped without a message.
    if (bx::GameObject* body = root.FindChild("BODY")) body->SetLayer(GameLayers::NPC_BODY);
    // The target mask is stored in three places: the fighter, its attack box and its mover. All
    // three must change together, or some of its attacks would keep looking for targets on the old
    // layers.
    fighter.opMask = GameLayers::NPC_OP_MASK;
    if (bx::GameObject* atk = root.FindChild("BODY/ATK_COLLIDER")) {
        atk->SetLayer(GameLayers::NPC_ATTACK);
        if (auto* box = atk->GetComponent<CheckAtkCollider>()) box->opMask = GameLayers::NPC_OP_MASK;
    }
    if (auto* mover = fighter.GetComponent<FighterMoveController2D>())
        mover->EnemyMask = GameLayers::NPC_OP_MASK;
}
}  // namespace

// The text shown in the overlay's role label. Stand has no case of its own and shares the default.
const char* DummyModeName(DummyMode mode) {
    switch (mode) {
        case DummyMode::Guard:
            return "guard";
        case DummyMode::Script:
            return "script";
        case DummyMode::AI:
            return "ai";
        default:
            return "stand";
    }
}

// Used in the role label and in log messages; NORMAL comes from the default case.
const char* DifficultyName(GameDifficult difficulty) {
    switch (difficulty) {
        case GameDifficult::EASY:
            return "EASY";
        case GameDifficult::HARD:
            return "HARD";
        case GameDifficult::HELL:
            return "HELL";
        default:
            return "NORMAL";
    }
}

// The script is connected while still empty. SetUpDummy later clears and fills this same object,
// so the input never needs to be connected again.
SandboxControls::SandboxControls() {
    dummyInput.AddSource(&dummyScript);
}

// The world is handed the address of a member of this component, so OnDestroy has to take it out
// again before the member is gone.
void SandboxControls::Awake() {
    world().AddSystem(&dummyInputSystem_);
}

void SandboxControls::OnDestroy() {
    world().RemoveSystem(&dummyInputSystem_);
}

// The component may already have been enabled before this is called, in which case OnEnable found
// the flag unset and added nothing. It is therefore run again here; on a disabled component the
// flag alone is enough, and the next enable adds the script.
void SandboxControls::UseScript() {
    useScript_ = true;
    if (isActiveAndEnabled()) OnEnable();
}

void SandboxControls::OnEnable() {
    if (useScript_) {
        bx::Input::Shared().RemoveSource(&script);  // never twice
        bx::Input::Shared().AddSource(&script);
    }
}

// The shared input outlives this component, so the script must not stay registered there while the
// component is off. Runs whether or not the script was ever added.
void SandboxControls::OnDisable() {
    bx::Input::Shared().RemoveSource(&script);
}

// Raises the flag on every update, so if something clears it during the frame it is set again. In
// a full fight this runs in the Match step, after the fighters' states and hits.
void SandboxControls::Update() {
    if (openToTeleport && !openToTeleport->gameObject().destroyed()) openToTeleport->canBeDashAtk = true;
}

// Tables that are already loaded are kept. The load call stands left of the && so the second table
// is tried even when the first has failed, and the log shows every problem at once.
bool FighterSandbox::LoadTables() {
    bool ok = true;
    if (!ConfigDataManager::configBattleMap) ok = ConfigDataManager::LoadTable(0) && ok;
    if (!ConfigDataManager::configFighter) ok = ConfigDataManager::LoadTable(1) && ok;
    if (!ok) Log().error("sandbox: the fighter or stage table could not be loaded (see above)");
    return ok;
}

// Returns an index into the table's records, or -1. Names are compared without regard to case and
// take precedence over numbers, so a fighter actually named "3" is found before the record at
// index 3.
int FighterSandbox::FindFighter(const ConfigFighter& table, const std::string& name) {
    const std::string wanted = Lower(name);
    for (size_t i = 0; i < table.records.size(); ++i) {
        const ConfigFighterRecord& r = table.records[i];
        if (Lower(r.name) == wanted || Lower(r.display_name) == wanted) return int(i);
    }
    int index = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole text must be a number within the table: "3x" is refused because parsing stops
    // before the end, and "12" is refused in a table of 10.
    if (error == std::errc() && end == name.data() + name.size() && index >= 0 &&
        index < int(table.records.size()))
        return index;
    return -1;
}

// Picks names at even distances over the table instead of the first ones. With 20 fighters and a
// count of 8, the integer division gives the indices 0, 2, 5, 7, 10, 12, 15 and 17.
std::vector<std::string> FighterSandbox::RosterSpread(int count) {
    std::vector<std::string> names;
    if (!LoadTables() || count <= 0) return names;
    const auto& records = ConfigDataManager::configFighter->records;
    const size_t n = records.size();
    for (int i = 0; i < count && size_t(i) < n; ++i)
        names.push_back(records[size_t(i) * n / size_t(count)].name);
    return names;
}

// The option name is only there for the messages, so the user can tell which of the two script
// settings was wrong.
bool FighterSandbox::LoadControlScript(const std::string& file, const char* option, bx::ScriptedInput& into) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log().error("{}: {}: the control script could not be opened", file, option);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto document = bx::ParseJson<bx::Json>(text.str());
    if (!document || !into.Load(*document, file)) {
        Log().error("{}: {}: not a control script (expected {{\"entries\": [...]}})", file, option);
        return false;
    }
    return true;
}

// Must run before the fight starts, since it decides what the dummy's input will hold. It returns
// false only when a script was asked for and cannot be had.
bool FighterSandbox::SetUpDummy(const SandboxSettings& settings) {
    bx::ScriptedInput& script = controls->dummyScript;
    script.Clear();
    // A script file overrides the chosen dummy mode: with AI chosen and a file given, the dummy
    // plays the file. Build applies the same rule when it decides whether to create a computer
    // fighter.
    const DummyMode mode = settings.dummyScript.empty() ? settings.dummy : DummyMode::Script;
    switch (mode) {
        case DummyMode::Stand:
        case DummyMode::AI:
            // Both leave the script empty: a standing dummy has nothing to press, and the computer
            // fighter is not given this input at all.
            return true;
        case DummyMode::Guard:
            script.Press(0, bx::InputButton::BLOCK);  // held from the first frame, never let go
            return true;
        case DummyMode::Script:
            if (settings.dummyScript.empty()) {
                Log().error("sandbox: --dummy script needs --dummy-script FILE");
                return false;
            }
            return LoadControlScript(settings.dummyScript, "--dummy-script", script);
    }
    return true;
}

// Needs the stage table, so LoadTables must have succeeded first. Fills map, which the camera
// choice, the spawn points and the ground height read afterwards.
bool FighterSandbox::BuildStage(bx::World& world, int mapIndex) {
    const auto& maps = ConfigDataManager::configBattleMap->records;
    // The sign is checked before the cast, because a negative index turned into size_t would
    // become a huge number.
    if (mapIndex < 0 || size_t(mapIndex) >= maps.size()) {
        Log().error("sandbox: --map {} is not a stage of DataTable/ConfigBattleMap (0 to {})", mapIndex,
                    maps.size() - 1);
        return false;
    }
    const std::string path = std::string(kMapFolder) + maps[size_t(mapIndex)].template_name;
    bx::GameObject* stage = bx::Templates::Instantiate(world, path);
    if (!stage) {
        Log().error("sandbox: the stage template {} could not be built (see above)", path);
        return false;
    }
    stage->SetPosition({0, 0, 0});
    map = stage->GetComponent<MapInfo>();
    // Not fatal: map stays null, and the builders then use fixed spawn points or a ground height
    // of 0.
    if (!map) Log().error("{}: the stage has no MapInfo; fighters move unbounded", path);
    return true;
}

// Builds a fighter from the player template, whichever side it is for; Build moves a dummy to the
// opponent's layers afterwards. Level counts from 1, and both hub and input may be null.
PlayerControl* FighterSandbox::MakeFighter(bx::World& world, const ConfigFighterRecord& record, int level,
                                           Hub* hub, const bx::Input* input) {
    bx::GameObject* object = bx::Templates::Instantiate(world, "Characters/PLAYER");
    PlayerControl* fighter = object ? object->GetComponent<PlayerControl>() : nullptr;
    if (!fighter) {
        Log().error("Characters/PLAYER: the fighter template could not be built or has no PlayerControl");
        return nullptr;
    }
    fighter->inputCtr.SetSource(input);
    // Points into the controls component, so that must exist before any fighter is made and stay
    // alive as long as they do.
    fighter->rules = &controls->rules;
    fighter->hub = hub;
    std::vector<const CharacterInfo*> levels;
    for (const std::string& name : record.GetLevelData()) levels.push_back(CharacterInfoLibrary::Load(name));
    fighter->InitFighter(levels);
    // The match starts at the base form; the sandbox may start at any level.
    const int top = int(fighter->levelPowerInfo.size());
    // Level 1 is what InitFighter has already set up. The stored level counts from 0, so level 3
    // is stored as 2, and it must be set before LoadLevelPower applies it. A level beyond the
    // fighter's last leaves it at the base form.
    if (level > 1 && level <= top) {
        fighter->currentPowerLevel = level - 1;
        fighter->LoadLevelPower();
    }
    // The rows of fighters are made without a panel; the null check skips the name for them.
    if (auto* panel = dynamic_cast<Hub*>(hub)) panel->SetName(record.display_name);
    return fighter;
}

// Counterpart of MakeFighter for a rival that decides for itself. It takes no input and always
// uses the second panel.
NpcControl* FighterSandbox::MakeComputer(bx::World& world, const ConfigFighterRecord& record, int level,
                                         const SandboxSettings& settings) {
    // LoadTables does not cover the AI table, which only this fighter needs, so it is loaded here
    // on first use.
    if (!ConfigDataManager::configAI && !ConfigDataManager::LoadTable(2)) {
        Log().error("sandbox: --dummy ai: DataTable/ConfigAI could not be loaded (see above)");
        return nullptr;
    }
    const auto records = ConfigDataManager::configAI->GetAiLevel(static_cast<int>(settings.difficulty));
    // Checked before the draw below, which needs at least one record to choose from.
    if (records.empty()) {
        Log().error("sandbox: --difficulty {}: DataTable/ConfigAI has no record of that difficulty",
                    DifficultyName(settings.difficulty));
        return nullptr;
    }
    NpcControl* fighter = NpcControl::Create(world);
    if (!fighter) return nullptr;
    // One of the difficulty's records, drawn as the game manager draws it (seeded).
    fighter->aiRecord = records[size_t(world.random().Range(0, int(records.size())))];
    // The same rules object the player points to, so both fighters follow one set of rules.
    fighter->rules = &controls->rules;
    fighter->hub = p2Hub;
    std::vector<const CharacterInfo*> levels;
    for (const std::string& name : record.GetLevelData()) levels.push_back(CharacterInfoLibrary::Load(name));
    fighter->InitFighter(levels);
    // A sparring partner: it fights under the training ground's HP rules too.
    fighter->aiControl->actsInTraining = true;
    // The same step as in MakeFighter: level 1 is already in place, and a higher one is stored one
    // lower and then applied.
    const int top = int(fighter->levelPowerInfo.size());
    if (level > 1 && level <= top) {
        fighter->currentPowerLevel = level - 1;
        fighter->LoadLevelPower();
    }
    if (p2Hub) p2Hub->SetName(record.display_name);
    return fighter;
}

// For the scenes without a battle camera rig. The centre's z is the camera's own position in
// depth, in front of the fighters at z 0.
void FighterSandbox::MakeFixedCamera(bx::World& world, bx::Vec3 centre, float size) {
    bx::GameObject* o = world.CreateObject("MainCamera");
    o->SetPosition(centre);
    auto* cam = o->AddComponent<bx::Camera>();
    cam->orthographicSize = size;
}

void FighterSandbox::AddNameLabel(bx::World& world, const std::string& text, bx::Vec3 at, float scale) {
    bx::GameObject* o = world.CreateObject("Label_" + text);
    o->SetPosition(at);
    auto* t = o->AddComponent<bx::Text>();
    bx::TextStyle style;
    style.size = 26;
    style.bold = true;
    style.outline = 2;
    style.align = bx::TextAlign::Center;
    style.wrap = false;
    t->SetStyle(style);
    t->SetText(text);
    t->worldScale = scale;
    t->sortingLayer = 30;
}

// The order matters throughout: settings are checked before anything is created, controls come
// before the fighters that point into them, the stage before the camera and spawn points that
// depend on it, and the overlay and tools after both fighters exist.
bool FighterSandbox::Build(bx::World& world, const SandboxSettings& settings) {
    if (!LoadTables()) return false;
    const ConfigFighter& table = *ConfigDataManager::configFighter;
    const int index = FindFighter(table, settings.fighter);
    if (index < 0) {
        Log().error("sandbox: --fighter '{}' is not in DataTable/ConfigFighter (try DARO, or 0 to {})",
                    settings.fighter, table.records.size() - 1);
        return false;
    }
    const ConfigFighterRecord& record = table.records[size_t(index)];
    const int levels = int(record.GetLevelData().size());
    // A wrong level for the player is an error, while the opponent's level is merely clamped
    // further down.
    if (settings.level < 1 || settings.level > levels) {
        Log().error("sandbox: --level {}: {} has power levels 1 to {}", settings.level, record.name, levels);
        return false;
    }
    // Without a named opponent, the next fighter in the table is used; the modulo lets the last
    // one meet the first.
    int other = (index + 1) % int(table.records.size());
    if (!settings.opponent.empty()) {
        other = FindFighter(table, settings.opponent);
        if (other < 0) {
            Log().error("sandbox: --opponent '{}' is not in DataTable/ConfigFighter", settings.opponent);
            return false;
        }
    }
    const ConfigFighterRecord& otherRecord = table.records[size_t(other)];

    bx::GameObject* host = world.CreateObject("[Sandbox]");
    controls = host->AddComponent<SandboxControls>();
    // Set before the fighters are made, since they are given a pointer to these rules.
    controls->rules.mode = settings.rules == SandboxRules::Arcade ? GameMode::ARCADE : GameMode::TRANING;
    if (!settings.scriptFile.empty()) {
        if (!LoadControlScript(settings.scriptFile, "--script", controls->script)) return false;
        // Scripted runs take no live controls, so a run is the same every time.
        controls->UseScript();
    }
    // Done before the stage and the fighters, so a missing or broken dummy script ends the build
    // early.
    if (!SetUpDummy(settings)) return false;
    bx::AttachInput(world);
    // The fighters find their battle events in the world when they are set up.
    events = host->AddComponent<TrainingBattleEvents>();

    if (!BuildStage(world, settings.map)) return false;

    // The camera rig, with its framings' numbers: the controller, the skill backdrop as its first
    // child, the camera below.
    const bool perspective = map && map->cameraType == CAMERA_TYPE::PERSPECTIVE;
    // The stage decides between the two rigs; without a MapInfo the orthographic one is used.
    const char* rigTemplate = perspective ? kPerspectiveCameraTemplate : kOrthographicCameraTemplate;
    bx::GameObject* rig = bx::Templates::Instantiate(world, rigTemplate);
    camera = rig ? rig->GetComponent<CameraControl>() : nullptr;
    if (!camera) {
        Log().error("{}: no battle camera; the training ground cannot be built", rigTemplate);
        return false;
    }

    bx::GameObject* hud = bx::Templates::Instantiate(world, kHudTemplate);
    // A missing HUD does not stop the build: the panels stay null, and the fighters are made
    // without them.
    if (hud) {
        if (bx::GameObject* p = hud->FindChild("P1_HUB")) p1Hub = p->GetComponent<Hub>();
        if (bx::GameObject* p = hud->FindChild("P2_HUB")) p2Hub = p->GetComponent<Hub>();
    }
    if (!p1Hub || !p2Hub)
        Log().error("{}: no Hub on P1_HUB and P2_HUB; the fight runs without panels", kHudTemplate);
    // The HUD's combo counters count the training ground's combos.
    if (hud) events->hud = hud->GetComponent<InGameGUI>();

    // Either setting can ask for the computer, so a Stand dummy with the Computer partner is still
    // computer-driven. A dummy script rules it out in both cases.
    const bool computer = settings.dummyScript.empty() &&
                          (settings.dummy == DummyMode::AI || settings.partner == PartnerOption::Computer);
    if (computer) controls->rules.saved = settings.difficulty;
    // Brings the level into the fighter's own range: 9 becomes 3 for a fighter with three levels,
    // and 0 becomes 1.
    const int otherLevel = std::clamp(settings.opponentLevel, 1, int(otherRecord.GetLevelData().size()));
    // Common view of whichever rival is made. Only one of npc and opponent is assigned, and the
    // code after this point mostly works through rival.
    FighterControl* rival = nullptr;
    // Both constructions are wrapped so that they can run in either order without repeating their
    // arguments.
    const auto makePlayer = [&] {
        player = MakeFighter(world, record, settings.level, p1Hub, /*input=*/nullptr);
    };
    const auto makeRival = [&] {
        if (computer) {
            rival = npc = MakeComputer(world, otherRecord, otherLevel, settings);
        } else {
            rival = opponent = MakeFighter(world, otherRecord, otherLevel, p2Hub, &controls->dummyInput);
        }
    };
    // Only the order of creation changes. The fight frame still runs the player first, because it
    // goes by the roles given to SetFighters.
    if (settings.opponentBuiltFirst) {
        makeRival();
        makePlayer();
    } else {
        makePlayer();
        makeRival();
    }
    // Everything below uses both fighters without checking again.
    if (!player || !rival) return false;
    // Only a rival made from the player template needs this; for a computer rival, opponent is not
    // set here and the step is skipped.
    if (opponent) MakeOpponentLayers(*opponent);
    partner = rival;
    // Without stage data the two stand 80 units either side of the middle.
    player->gameObject().SetPosition(map ? map->P1SpawnPosition() : bx::Vec3{-80, 14, 0});
    rival->gameObject().SetPosition(map ? map->P2SpawnPosition() : bx::Vec3{80, 14, 0});
    // Each fighter is pointed at the other, and both are already in position, before the camera,
    // StartFight and the facing calls use them.
    player->_oppenent = rival;
    rival->_oppenent = player;
    camera->SetCameraTarget(&player->gameObject(), &rival->gameObject());
    player->StartFight();
    rival->StartFight();
    // A dummy is kept open to the teleport for practice; the computer opens only as a fighter does.
    if (!computer) controls->openToTeleport = rival;
    player->UpdateFacingEnemy();
    rival->UpdateFacingEnemy();
    events->player = player;
    events->dummy = rival;

    // Last, so it draws over everything and reads the fighters after their frame.
    overlay = world.CreateObject("[TrainingOverlay]")->AddComponent<TrainingOverlay>();
    overlay->SetFighters(player, rival, events);
    // Large enough for the longest label: "DUMMY · script" takes 15 bytes with its two-byte dot,
    // plus the terminator. snprintf would cut a longer one short.
    char role[32];
    if (computer) {
        std::snprintf(role, sizeof role, "AI · %s", DifficultyName(settings.difficulty));
    } else {
        std::snprintf(role, sizeof role, "DUMMY · %s",
                      DummyModeName(settings.dummyScript.empty() ? settings.dummy : DummyMode::Script));
    }
    overlay->SetRole(TrainingOverlay::kDummy, role);
    overlay->SetRules(settings.rules == SandboxRules::Arcade ? "arcade rules: fighters can die"
                                                             : "training rules: HP refills");
    overlay->visible = settings.overlay;

    // Components handed to the same step run in the order of these Drive calls. The Match step
    // therefore runs the controls, the battle events and then the partner, and the Hud step runs
    // the overlay before the tools. Moving a call changes what the later ones see in the same
    // frame.
    frame = host->AddComponent<FightFrame>();
    frame->SetFighters(player, rival);
    frame->Drive(FightStep::Match, *controls);  // keeps the partner open to the teleport attack
    frame->Drive(FightStep::Match, *events);    // combo counts and the end of the fight
    frame->Drive(FightStep::Hud, *overlay);     // last, so it reads the whole frame

    partnerTools = world.CreateObject("[TrainingPartner]")->AddComponent<TrainingPartner>();
    // Translates the dummy setting for the partner tools, so both agree at the start. A guarding
    // dummy becomes GuardAll, and a scripted one counts as Stand.
    const PartnerOption fromDummy = computer                             ? PartnerOption::Computer
                                    : settings.dummy == DummyMode::Guard ? PartnerOption::GuardAll
                                                                         : PartnerOption::Stand;
    // An explicitly chosen partner wins over the one derived from the dummy, but only when no
    // dummy script is given. With Guard and no partner chosen, the result is GuardAll.
    partnerTools->SetUp(*this,
                        settings.dummyScript.empty() && settings.partner ? *settings.partner : fromDummy,
                        settings.seed);
    // With the referee, after both fighters took their controls: a recorded frame is what the
    // partner read (the controls hold one snapshot a frame).
    frame->Drive(FightStep::Match, *partnerTools);
    // Frame data, meter, input display, stepping and the help panel (F2-F4, F9, F10).
    tools = world.CreateObject("[TrainingTools]")->AddComponent<TrainingTools>();
    tools->SetFighters(player, rival);
    tools->overlay = overlay;
    // Handed components run after the pieces the frame finds itself, so the probe sees the bodies
    // already advanced for this frame and runs before the Hits step.
    frame->Drive(FightStep::Animation, *tools->probe());  // the attack boxes as the animations left them
    frame->Drive(FightStep::Hud, *tools);
    return true;
}

// Shows fighters side by side at their first level, without panels, opponents or a FightFrame, so
// they run from their own updates. An unknown name ends the build, even if earlier fighters are
// already standing.
bool FighterSandbox::BuildLineup(bx::World& world, std::vector<std::string> fighters, int mapIndex,
                                 bool nameLabels) {
    if (!LoadTables()) return false;
    // No names means a sample of eight spread over the whole table.
    if (fighters.empty()) fighters = RosterSpread(8);
    bx::GameObject* host = world.CreateObject("[Sandbox]");
    controls = host->AddComponent<SandboxControls>();
    if (!BuildStage(world, mapIndex)) return false;
    const ConfigFighter& table = *ConfigDataManager::configFighter;
    constexpr float kSpacing = 40;  // world units between fighters
    // Distance from the first fighter to the last: eight fighters span 280 units and stand from
    // -140 to 140, centred on 0.
    const float width = kSpacing * float(fighters.size() - 1);
    const float ground = map ? map->stageBounds().ground : 0;
    for (size_t i = 0; i < fighters.size(); ++i) {
        int index = FindFighter(table, fighters[i]);
        if (index < 0) {
            Log().error("sandbox: lineup fighter '{}' is not in DataTable/ConfigFighter", fighters[i]);
            return false;
        }
        const ConfigFighterRecord& record = table.records[size_t(index)];
        // All fighters in the row share the one silent input, so neither the keyboard nor a script
        // meant for the fight is handed to them.
        PlayerControl* f = MakeFighter(world, record, 1, nullptr, &controls->silent);
        if (!f) return false;
        // Placed 14 units above the ground, the same height as the fallback spawn points of a
        // fight; the label goes 9 units below the ground.
        bx::Vec3 at{-width * 0.5f + kSpacing * float(i), ground + 14, 0};
        f->gameObject().SetPosition(at);
        f->StartFight();
        lineup.push_back(f);
        if (nameLabels) AddNameLabel(world, record.display_name, {at.x, ground - 9, 0}, 0.16f);
    }
    // Half the view's height, from half the row's width plus a margin of 34 at a 16:9 picture.
    // Eight fighters need (140 + 34) * 9 / 16, about 98; a single one would need 19 and gets the
    // minimum of 60.
    const float size = std::max(60.0f, (width * 0.5f + 34) * 9 / 16);
    // Raising the centre by size keeps the bottom edge at 24 units under the ground for any number
    // of fighters, which leaves 15 units below the names.
    MakeFixedCamera(world, {0, ground - 24 + size, -10}, size);  // the names just above the bottom edge
    return true;
}

// Shows one fighter once per power level, lowest on the left. It works like BuildLineup, but with
// wider gaps, an aura on each figure and the level number in every label.
bool FighterSandbox::BuildLevels(bx::World& world, const std::string& fighter, int mapIndex) {
    if (!LoadTables()) return false;
    const ConfigFighter& table = *ConfigDataManager::configFighter;
    const int index = FindFighter(table, fighter);
    if (index < 0) {
        Log().error("sandbox: --fighter '{}' is not in DataTable/ConfigFighter", fighter);
        return false;
    }
    bx::GameObject* host = world.CreateObject("[Sandbox]");
    controls = host->AddComponent<SandboxControls>();
    if (!BuildStage(world, mapIndex)) return false;
    const ConfigFighterRecord& record = table.records[size_t(index)];
    const int levels = int(record.GetLevelData().size());
    constexpr float kSpacing = 60;
    // With three levels the row is 120 units wide and the figures stand at -60, 0 and 60; a single
    // level stands in the middle.
    const float width = kSpacing * float(levels - 1);
    const float ground = map ? map->stageBounds().ground : 0;
    for (int level = 1; level <= levels; ++level) {
        // Levels count from 1 here, as MakeFighter expects, while the position counts from 0.
        PlayerControl* f = MakeFighter(world, record, level, nullptr, &controls->silent);
        if (!f) return false;
        bx::Vec3 at{-width * 0.5f + kSpacing * float(level - 1), ground + 14, 0};
        f->gameObject().SetPosition(at);
        f->StartFight();
        // The aura takes the colour of the level just loaded, so this has to follow MakeFighter; a
        // fighter without the effect component simply shows none.
        if (f->effectSpam)
            f->effectSpam->ShowAura(true, false, f->currentPowerData()->kiColor);  // as the opening shows it
        lineup.push_back(f);
        AddNameLabel(world, record.display_name + " " + std::to_string(level), {at.x, ground - 9, 0}, 0.16f);
    }
    // Three levels give (60 + 40) * 9 / 16, about 56; with two the result is about 39, and the
    // minimum of 55 applies.
    const float size = std::max(55.0f, (width * 0.5f + 40) * 9 / 16);
    MakeFixedCamera(world, {0, ground - 24 + size, -10}, size);
    return true;
}
