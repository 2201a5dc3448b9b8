#pragma once
// A practice stage for one fighter: the stage, the battle camera, both HUD panels, the player's
// fighter and a second fighter that stands still. Built the way a match builds its fight, without
// the match's opening sequence, rules or results. Also lays out line-ups of fighters for looking
// at the roster (one per fighter, or one fighter at each of its power levels).
//
//   FighterSandbox sandbox;
//   if (!sandbox.Build(world, {.fighter = "DARO", .level = 2})) return 2;   // logged
//   world.Step();
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace bx {
class World;
class GameObject;
}  // namespace bx
class BaseCharacter;
class PlayerControl;
class MapInfo;
class Hub;
class CameraControl;
class ConfigFighter;
struct ConfigFighterRecord;

struct SandboxSettings {
    std::string fighter = "DARO";  // fighter table key, display name (any case) or table index
    int level = 1;                 // power level, 1 = the base form
    std::string opponent;          // the fighter standing still; empty: the next in the table
    int opponentLevel = 1;
    int map = 0;             // stage table index
    std::string scriptFile;  // scripted controls (a JSON file on disk); empty: live controls
};

// Keeps the sandbox's controls alive with its world: the scripted input (fed into the game's
// controls while enabled) and the silent input the standing fighters read.
class SandboxControls : public bx::Component {
public:
    bx::ScriptedInput script;
    bx::Input silent;  // never updated: reads as nothing pressed
    // The practice partner: kept open to the teleport attack every frame, so it can be tried.
    BaseCharacter* openToTeleport = nullptr;

    // Feeds the script into the game's controls from now on.
    void UseScript();
    bool usingScript() const { return useScript_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool useScript_ = false;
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
    // feet; the camera frames them all. fighters: table keys; empty: a spread of the roster.
    bool BuildLineup(bx::World& world, std::vector<std::string> fighters, int map = 0);
    // The stage and one fighter at each of its power levels, side by side, with its aura.
    bool BuildLevels(bx::World& world, const std::string& fighter, int map = 0);

    // The roster spread BuildLineup uses by default: count fighters evenly through the table.
    static std::vector<std::string> RosterSpread(int count);
    // The index of a fighter by key, display name (case-insensitive) or number; -1 when none.
    static int FindFighter(const ConfigFighter& table, const std::string& name);
    // The fighter and stage tables, loaded once; false (logged) when missing.
    static bool LoadTables();

    PlayerControl* player = nullptr;
    PlayerControl* opponent = nullptr;
    std::vector<PlayerControl*> lineup;
    MapInfo* map = nullptr;
    Hub* p1Hub = nullptr;
    Hub* p2Hub = nullptr;
    CameraControl* camera = nullptr;
    SandboxControls* controls = nullptr;

private:
    bool BuildStage(bx::World& world, int mapIndex);
    PlayerControl* MakeFighter(bx::World& world, const ConfigFighterRecord& record, int level, Hub* hub,
                               bool standing);
    void MakeFixedCamera(bx::World& world, bx::Vec3 centre, float size);
    void AddNameLabel(bx::World& world, const std::string& text, bx::Vec3 at, float scale);
};
