#pragma once
// The training ground: the stage, the battle camera, both HUD panels, the player's fighter and a
// training dummy that stands, guards or plays a control script, both under training rules (HP
// refills below a fifth) unless arcade rules are asked for. The training overlay (F1) shows the
// colliders, each fighter's state, HP, KI and last hit. Built the way a match builds its fight,
// without the match's opening sequence or results; its fight runs from a FightFrame. Also lays out line-ups
// of fighters for looking at the roster (one per fighter, or one fighter at each of its power levels).
//
//   FighterSandbox sandbox;
//   if (!sandbox.Build(world, {.fighter = "DARO", .dummy = DummyMode::Guard})) return 2;   // logged
//   world.Step();
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fighter/IFighterRules.h"
#include "match/training/PartnerOptions.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace bx {
class World;
class GameObject;
}  // namespace bx
class BaseCharacter;
class PlayerControl;
class NpcControl;
class MapInfo;
class Hub;
class CameraControl;
class ConfigFighter;
struct ConfigFighterRecord;
class TrainingOverlay;
class TrainingTools;
class TrainingBattleEvents;
class FightFrame;
class TrainingPartner;

// What the training dummy (the second fighter) does.
enum class DummyMode : uint8_t {
    Stand,   // reads no controls: stays idle
    Guard,   // holds BLOCK for good: guards every hit that does not break the guard
    Script,  // plays a control script file (dummyScript)
    AI,      // the computer fights back, at the chosen difficulty
};

// The rules both fighters of the training ground play under.
enum class SandboxRules : uint8_t {
    Training,  // HP refills below a fifth: nobody dies
    Arcade,    // a fighter can die (to try the death and the end of a fight)
};

struct SandboxSettings {
    std::string fighter = "DARO";  // fighter table key, display name (any case) or table index
    int level = 1;                 // power level, 1 = the base form
    std::string opponent;          // the training dummy; empty: the next in the table
    int opponentLevel = 1;
    int map = 0;             // stage table index
    std::string scriptFile;  // scripted controls (a JSON file on disk); empty: live controls
    DummyMode dummy = DummyMode::Stand;
    std::string dummyScript;  // the dummy's control script (a JSON file on disk); implies Script
    SandboxRules rules = SandboxRules::Training;
    bool overlay = false;  // the training overlay starts shown
    // Builds the dummy's fighter before the player's (the fight must not depend on which comes first).
    bool opponentBuiltFirst = false;
    // With DummyMode::AI: the difficulty whose AI-table records the partner draws from (a seeded
    // draw, as the game manager does) and which counts as the saved one (HELL raises its HP).
    GameDifficult difficulty = GameDifficult::MEDIUM;
    // What the partner does (the training keys change it live); unset: what dummy says.
    std::optional<PartnerOption> partner;
    uint64_t seed = 7;  // the partner's random playback picks
};

// The match rules the training ground gives its fighters: only the game mode differs from a
// fresh game's.
class SandboxMatchRules : public IFighterRules {
public:
    GameMode mode = GameMode::TRANING;
    GameDifficult saved = GameDifficult::EASY;  // a fresh profile's, unless the AI partner sets one
    GameMode gameMode() const override { return mode; }
    GameDifficult savedDifficult() const override { return saved; }
};

// "stand", "guard", "script" or "ai", as the command line spells them.
const char* DummyModeName(DummyMode mode);
// "EASY", "NORMAL", "HARD", "HELL" (the command line's words; the table says MEDIUM for NORMAL).
const char* DifficultyName(GameDifficult difficulty);

// Keeps the sandbox's controls alive with its world: the scripted input (fed into the game's
// controls while enabled), the silent input the standing fighters read, the dummy's own controls
// and the rules of the fight.
class SandboxControls : public bx::Component {
public:
    bx::ScriptedInput script;
    bx::Input silent;  // never updated: reads as nothing pressed
    // The dummy's controls: its own snapshot, taken each frame in the input phase from
    // dummyScript only (empty to stand, BLOCK held to guard, or a file).
    bx::ScriptedInput dummyScript;
    bx::Input dummyInput;
    SandboxMatchRules rules;
    // The practice partner: kept open to the teleport attack every frame, so it can be tried.
    BaseCharacter* openToTeleport = nullptr;

    SandboxControls();

    // Feeds the script into the game's controls from now on.
    void UseScript();
    bool usingScript() const { return useScript_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool useScript_ = false;
    bx::InputSystem dummyInputSystem_{dummyInput};
};

class FighterSandbox {
public:
    // Paths of the pieces it builds from.
    static constexpr const char* kHudTemplate = "Prefabs/UI/BattleHud";
    static constexpr const char* kMapFolder = "Map/";

    // Builds the practice stage; false (logged) when the fighter, the level, the stage or the
    // fighter template cannot be used.
    bool Build(bx::World& world, const SandboxSettings& settings);
    // The stage and several fighters standing side by side, each at level 1, named below their
    // feet unless nameLabels is false; the camera frames them all. fighters: table keys; empty: a
    // spread of the roster.
    bool BuildLineup(bx::World& world, std::vector<std::string> fighters, int map = 0,
                     bool nameLabels = true);
    // The stage and one fighter at each of its power levels, side by side, with its aura.
    bool BuildLevels(bx::World& world, const std::string& fighter, int map = 0);

    // The roster spread BuildLineup uses by default: count fighters evenly through the table.
    static std::vector<std::string> RosterSpread(int count);
    // The index of a fighter by key, display name (case-insensitive) or number; -1 when none.
    static int FindFighter(const ConfigFighter& table, const std::string& name);
    // The fighter and stage tables, loaded once; false (logged) when missing.
    static bool LoadTables();
    // Reads a control script from a JSON file on disk; false (logged, naming option and file)
    // when it cannot be opened or is not a script.
    static bool LoadControlScript(const std::string& file, const char* option, bx::ScriptedInput& into);

    PlayerControl* player = nullptr;
    PlayerControl* opponent = nullptr;  // the dummy as a player fighter; null with the AI partner
    NpcControl* npc = nullptr;          // the AI partner; null for the other dummies
    BaseCharacter* partner = nullptr;   // whichever of the two is there
    std::vector<PlayerControl*> lineup;
    MapInfo* map = nullptr;
    Hub* p1Hub = nullptr;
    Hub* p2Hub = nullptr;
    CameraControl* camera = nullptr;
    SandboxControls* controls = nullptr;
    TrainingBattleEvents* events = nullptr;  // combo counts and the end of a fight
    TrainingOverlay* overlay = nullptr;
    TrainingTools* tools = nullptr;  // frame data, meter, input display, stepping, help
    FightFrame* frame = nullptr;     // runs the fight of Build; the line-ups stand on their own
    // The recorded slots, the partner's options and the instant reset.
    TrainingPartner* partnerTools = nullptr;

private:
    bool BuildStage(bx::World& world, int mapIndex);
    // Sets up the dummy's controls for its mode; false (logged) when its script cannot be used.
    bool SetUpDummy(const SandboxSettings& settings);
    // input: the controls the fighter reads; null: the game's shared controls.
    PlayerControl* MakeFighter(bx::World& world, const ConfigFighterRecord& record, int level, Hub* hub,
                               const bx::Input* input);
    // The computer's fighter with the AI-table record drawn for settings.difficulty.
    NpcControl* MakeComputer(bx::World& world, const ConfigFighterRecord& record, int level,
                             const SandboxSettings& settings);
    void MakeFixedCamera(bx::World& world, bx::Vec3 centre, float size);
    void AddNameLabel(bx::World& world, const std::string& text, bx::Vec3 at, float scale);
};
