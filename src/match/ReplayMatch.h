#pragma once
// Replays of matches. A match records its fight from the frame both fighters can act (the end of
// the opening, whose length may hang on the help dialog) until it is decided or left; when a
// ReplayMatchPlayer waits in the world, the match plays its replay instead of recording.
//
// The match manager calls one hook:
//   ReplayMatch::OnFightStarted(*this);   // the opening's last step, after both StartFight
//
// To play a replay (the replay command, tests):
//   MatchSettings settings;  ReplayMatch::Settings(replay, settings, error);
//   auto* player = ReplayMatchPlayer::Make(world, replay);
//   GameManager::I().settings = settings;  EnterMatch(world);  ReplayMatch::ApplyRules(replay,
//   GameManager::I());
//   ... step until player->playback->done() ...
#include <string>

#include "match/ReplayFile.h"
#include "platform/core/Component.h"

class InGameManager;
class GameManager;
class ReplayPlayback;
class ReplayRecorder;
struct MatchSettings;
namespace bx {
class World;
}

namespace ReplayMatch {

// Both fighters act from the next frame: records the fight (the first time in this battle scene;
// a revival's fight is not recorded), or plays the waiting replay into it.
void OnFightStarted(InGameManager& match);
// The recording of the match, when it records.
ReplayRecorder* Recorder(const InGameManager& match);
// The replay's set-up of the match as it stands; false when the tables or fighters are missing.
bool Header(const InGameManager& match, ReplayFile& out);
// The choices that build the recorded match again; false (with the reason) for an unknown fighter
// key or stage.
bool Settings(const ReplayFile& replay, MatchSettings& out, std::string& error);
// The rest of what the recorded match's fighters read (boosters, carried HP, tutorial, the AI
// record, the opponents already beaten), after the game manager applied the choices.
void ApplyRules(const ReplayFile& replay, GameManager& game);

}  // namespace ReplayMatch

// Holds a replay for the next match to play, on an object that outlives scene changes; the
// playback is on the same object, so its outcome can be read after the match is gone.
class ReplayMatchPlayer : public bx::Component {
public:
    static ReplayMatchPlayer* Make(bx::World& world, const ReplayFile& replay);

    ReplayFile replay;
    ReplayPlayback* playback = nullptr;  // once the match started playing it
    bool quitWhenDone = false;           // ask the world to quit after the last frame
};
