/*
 * Does for the training ground what the match code does for matches: Header and Record turn a
 * built sandbox and its settings into a recording, and Settings and Play turn a replay back into a
 * sandbox with a playback running in it. Header and Settings mirror each other, so a set-up field
 * added to one needs its counterpart in the other. Recorder and playback both sit on the sandbox's
 * frame object and are given its fighters directly, without Follow, so a recording ends when
 * either fighter falls.
 */
#include "match/ReplayTrainingGround.h"

#include <algorithm>

#include "fighter/BaseCharacter.h"
#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "match/FightFrame.h"
#include "match/ReplayPlayback.h"
#include "match/ReplayRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace ReplayTrainingGround {
namespace {
auto& Log() {
    static auto& log = bx::log::Get("replay");
    return log;
}
}  // namespace

bool Header(const FighterSandbox& sandbox, const SandboxSettings& settings, uint64_t seed, ReplayFile& out) {
    if (!sandbox.player || !sandbox.partner || !sandbox.frame || !ConfigDataManager::configFighter)
        return false;
    // A script text overrides the chosen dummy mode, so it rules out recording even when the mode
    // says Stand.
    const DummyMode dummy = settings.dummyScript.empty() ? settings.dummy : DummyMode::Script;
    if (dummy == DummyMode::Script) return false;
    // A partner answering on its own (or from a slot) is not part of a replay either.
    const PartnerOption partner = settings.partner            ? *settings.partner
                                  : dummy == DummyMode::AI    ? PartnerOption::Computer
                                  : dummy == DummyMode::Guard ? PartnerOption::GuardAll
                                                              : PartnerOption::Stand;
    if (partner != PartnerOption::Stand && partner != PartnerOption::GuardAll &&
        partner != PartnerOption::Computer)
        return false;
    const ConfigFighter& table = *ConfigDataManager::configFighter;
    const int player = FighterSandbox::FindFighter(table, settings.fighter);
    // With no opponent named, the next fighter in the table is taken, wrapping at the end: in a
    // table of 10, fighter 9 meets fighter 0. A player not found as -1 gives 0 here, so the test
    // below has to look at both indices before the table is read.
    int other = (player + 1) % int(table.records.size());
    if (!settings.opponent.empty()) other = FighterSandbox::FindFighter(table, settings.opponent);
    if (player < 0 || other < 0) return false;
    out = ReplayFile{};
    out.seed = seed;
    out.arena = ReplayArena::TrainingGround;
    out.partner = partner == PartnerOption::Computer   ? ReplayPartner::Computer
                  : partner == PartnerOption::GuardAll ? ReplayPartner::Guard
                                                       : ReplayPartner::Stand;
    out.mode = uint8_t(settings.rules == SandboxRules::Arcade ? GameMode::ARCADE : GameMode::TRANING);
    out.difficulty = uint8_t(settings.difficulty);
    out.stage = uint16_t(settings.map);
    const ConfigFighterRecord& otherRecord = table.records[size_t(other)];
    out.playerKey = table.records[size_t(player)].name;
    out.opponentKey = otherRecord.name;
    out.playerLevel = uint8_t(settings.level);
    // As the sandbox builds it: clamped to the partner's levels.
    out.opponentLevel =
        uint8_t(std::clamp(settings.opponentLevel, 1, int(otherRecord.GetLevelData().size())));
    return true;
}

// Needs a sandbox that is already built, since the recorder takes its fighters and frame object.
// Returns null when Header refuses, and the fight goes on unrecorded.
ReplayRecorder* Record(FighterSandbox& sandbox, const SandboxSettings& settings, uint64_t seed) {
    ReplayFile header;
    if (!Header(sandbox, settings, seed, header)) {
        Log().info(
            "replay: this training-ground fight is not recorded (a scripted or self-acting partner is "
            "not part of a replay)");
        return nullptr;
    }
    auto* recorder = sandbox.frame->gameObject().AddComponent<ReplayRecorder>();
    recorder->Begin(header, sandbox.player, sandbox.partner);
    return recorder;
}

// Partners other than Computer and Guard become Stand, and modes other than ARCADE become
// Training. The seed is not carried over, as these settings have no place for it here; the
// playback restores the random state itself.
SandboxSettings Settings(const ReplayFile& replay) {
    SandboxSettings s;
    s.fighter = replay.playerKey;
    s.level = replay.playerLevel;
    s.opponent = replay.opponentKey;
    s.opponentLevel = replay.opponentLevel;
    s.map = replay.stage;
    s.dummy = replay.partner == ReplayPartner::Computer ? DummyMode::AI
              : replay.partner == ReplayPartner::Guard  ? DummyMode::Guard
                                                        : DummyMode::Stand;
    s.rules = replay.mode == uint8_t(GameMode::ARCADE) ? SandboxRules::Arcade : SandboxRules::Training;
    s.difficulty = GameDifficult(replay.difficulty);
    return s;
}

// The sandbox is built first because the playback needs living fighters to feed. Null means either
// step failed; if it was Begin, the sandbox stays built and the reason has been logged there.
ReplayPlayback* Play(bx::World& world, const ReplayFile& replay, FighterSandbox& sandbox) {
    if (!sandbox.Build(world, Settings(replay))) {
        Log().error(
            "replay: the recorded training-ground fight ({} against {} on stage {}) could not be built",
            replay.playerKey, replay.opponentKey, replay.stage);
        return nullptr;
    }
    auto* playback = sandbox.frame->gameObject().AddComponent<ReplayPlayback>();
    if (!playback->Begin(replay, sandbox.player, sandbox.partner)) return nullptr;
    return playback;
}

}  // namespace ReplayTrainingGround
