/*
 * Samples a fight once per step and turns it into a numbered replay file. The Input phase arms the
 * recorder and notes the time scale; the Late phase adds the controls to run-length lists and the
 * fighters' state hash to a per-frame list. Finish writes the file, reached from Record when the
 * fight is over, from OnDestroy, or from a direct call, and then removes the oldest files. Begin's
 * reserved capacities double as the recording limits, so growing those vectors elsewhere would
 * change when a recording stops.
 */
#include "match/ReplayRecorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "fighter/BaseCharacter.h"
#include "fighter/player/PlayerControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/BuildInfo.h"
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("replay");
    return log;
}

// The number of a replay's file name ("000012.bxr" is 12); 0 for any other name.
uint64_t NumberOf(const std::string& fileName) {
    const std::string_view ext = ReplayRecorder::kExtension;
    if (fileName.size() <= ext.size() || fileName.compare(fileName.size() - ext.size(), ext.size(), ext) != 0)
        return 0;
    uint64_t n = 0;
    const char* end = fileName.data() + fileName.size() - ext.size();
    // The whole stem must be digits: "12a.bxr" stops early and gives 0, as does a number too large
    // for 64 bits.
    auto [at, error] = std::from_chars(fileName.data(), end, n);
    return error == std::errc() && at == end ? n : 0;
}
}  // namespace

void ReplayRecorder::Awake() {
    world().AddSystem(this);
}

void ReplayRecorder::OnDestroy() {
    world().RemoveSystem(this);
    Finish();  // the match was left before it ended
}

void ReplayRecorder::Begin(const ReplayFile& header, BaseCharacter* player, BaseCharacter* opponent) {
    replay_ = header;
    replay_.buildId = bx::BuildId();
    // The generator's state at this moment is what ReplayPlayback::Begin restores, so draws made
    // before it do not matter to the replay.
    replay_.random = world().random().state();
    replay_.runs.clear();
    replay_.secondRuns.clear();
    replay_.hashes.clear();
    replay_.runs.reserve(kReserveRuns);
    if (replay_.partner == ReplayPartner::SecondPlayer) replay_.secondRuns.reserve(kReserveRuns);
    replay_.hashes.reserve(ReplayFile::kMaxFrames);
    replay_.end = ReplayFrameState::Of(player, opponent);
    fighters_.Fix(player, opponent);
    ended_ = nullptr;
    finished_ = false;
    armed_ = false;
    written_.clear();
    // Without a PlayerControl no frame is ever added, and Finish then has nothing to write.
    recording_ = dynamic_cast<PlayerControl*>(player) != nullptr;
    if (!recording_) Log().error("replay: no player fighter to record; this fight is not recorded");
}

void ReplayRecorder::Follow(Fighters fighters, std::function<bool()> ended) {
    fighters_.lookup = std::move(fighters);
    ended_ = std::move(ended);
}

void ReplayRecorder::RunPhase(bx::FramePhase phase, bx::World&) {
    if (phase == bx::FramePhase::Input) {
        // If Begin is called after a step's Input phase, armed_ is still false in that step's Late
        // phase, so the half-seen frame is skipped and the next one becomes frame 1.
        armed_ = recording_;
        frameScale_ = world().time().timeScale;
    }
    if (phase == bx::FramePhase::Late && recording_ && armed_) Record();
}

// Ends the sampling but leaves finished_ false, so the frames gathered so far are still written
// when Finish is called, at the latest from OnDestroy.
void ReplayRecorder::Stop(const char* why) {
    Log().warn("replay: recording stopped at frame {}: {}; the replay ends there", replay_.hashes.size(),
               why);
    recording_ = false;
}

void ReplayRecorder::Record() {
    const auto [player, opponent] = fighters_.Find(world());
    auto* controls = dynamic_cast<PlayerControl*>(player);
    if (!controls) {
        Stop("the player's fighter is gone");
        return;
    }
    // Checked before the push, so the vector never reallocates during a fight.
    if (replay_.hashes.size() == replay_.hashes.capacity()) {
        Stop("the fight is longer than a replay holds");
        return;
    }
    ReplayInput input = ReplayInput::Of(*controls);
    input.timeScale = frameScale_;
    if (!Append(replay_.runs, input)) return;
    if (replay_.partner == ReplayPartner::SecondPlayer) {
        auto* second = dynamic_cast<PlayerControl*>(opponent);
        if (!second) {
            Stop("the second player's fighter is gone");
            return;
        }
        ReplayInput secondInput = ReplayInput::Of(*second);
        secondInput.timeScale = frameScale_;
        if (!Append(replay_.secondRuns, secondInput)) return;
    }
    // Overwritten each frame, so at the end it holds the state of the last recorded frame.
    replay_.end = ReplayFrameState::Of(player, opponent);
    replay_.hashes.push_back(replay_.end.Hash());
    // Asked after the hash is stored, so the deciding frame is part of the replay. A callback
    // given to Follow replaces the rule that a fallen fighter ends the fight; it is not added to
    // it.
    const bool over = ended_ ? ended_() : player->isDead() || (opponent && opponent->isDead());
    if (over) Finish();
}

// Equal controls in a row share one run: a button held unchanged for 90 frames is one entry with
// frames at 90, and letting go starts a new entry at 1. A full list therefore still accepts frames
// that repeat its last entry.
bool ReplayRecorder::Append(std::vector<ReplayRun>& runs, const ReplayInput& input) {
    if (!runs.empty() && runs.back().input == input) {
        ++runs.back().frames;
    } else if (runs.size() == runs.capacity()) {
        Stop("the controls changed more often than a replay holds");
        return false;
    } else {
        runs.push_back({1, input});
    }
    return true;
}

std::string ReplayRecorder::Finish() {
    if (finished_) return written_;
    finished_ = true;
    recording_ = false;
    if (replay_.hashes.empty()) return written_;
    // One above the highest number present, so gaps are not refilled: with 3 and 7 in the folder
    // the next file is 000008.bxr.
    uint64_t last = 0;
    for (const std::string& name : List())
        last = std::max(last, NumberOf(std::filesystem::path(name).filename().string()));
    char name[64];
    std::snprintf(name, sizeof name, "%s/%06llu%s", kFolder, static_cast<unsigned long long>(last + 1),
                  kExtension);
    if (!bx::DataDirectory::WriteFile(name, replay_.Serialize())) {
        Log().error("replay: {} could not be written (see above); this fight's replay is lost", name);
        return written_;
    }
    written_ = name;
    Log().info("replay: {} frames recorded into {}", replay_.hashes.size(), name);
    // Runs only after a successful write, so a failed one does not cost an old replay.
    Prune();
    return written_;
}

std::vector<std::string> ReplayRecorder::List() {
    std::vector<std::pair<uint64_t, std::string>> found;
    const std::filesystem::path folder = bx::DataDirectory::Path() / kFolder;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened, such as one not yet created,
    // gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        const uint64_t n = NumberOf(file);
        if (n > 0 && entry.is_regular_file(error)) found.emplace_back(n, std::string(kFolder) + "/" + file);
    }
    // Pairs sort by number first, so the order stays right even when a number outgrows its six
    // digits.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [n, name] : found) names.push_back(std::move(name));
    return names;
}

void ReplayRecorder::Prune() {
    const std::vector<std::string> names = List();
    // Adding kKeep on the left avoids subtracting from an unsigned size: with 23 files indices 0
    // to 2 are deleted, with 20 or fewer none.
    for (size_t i = 0; i + kKeep < names.size(); ++i)
        if (!bx::DataDirectory::DeleteFile(names[i]))
            Log().error("replay: the old replay {} could not be removed", names[i]);
}
