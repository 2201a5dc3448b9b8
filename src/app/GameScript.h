#pragma once
// A scripted run of the whole game: a small text file of steps that waits, presses keys, clicks
// named buttons of the top dialog or menu and expects menus, dialogs, fights and profile values,
// played by a component that survives scene changes (one step a frame at most). Every match's
// player side is played by the computer. Each step done writes a transcript line with its frame.
//
//   # comment                      blank lines and comments are skipped
//   wait 0.5                       seconds of game time
//   menu MainMenu [30]             until the top menu is that one (timeout seconds, default 30)
//   dialog BoosterDialog [10]      until that dialog is on top and has arrived
//   dismiss NAME BUTTON [2]        if that dialog comes within the seconds, its button; else go on
//   click START                    the active button of that name in the top dialog, else the top menu
//   key RETURN                     an SDL key name, pressed for one frame (the transcript names
//                                  the button the menu focus is on afterwards)
//   tap 640 360                    a mouse press and release at that canvas point (1280x720, y down)
//   screenshot shots/menu.png      the last drawn frame as a PNG (the run is drawn when a script
//                                  has one, headless too)
//   player-ai HELL                 the player's side decides with an AI record of that level from
//                                  then on (EASY, MEDIUM, HARD, HELL; by default the match's)
//   fight [300]                    until the running match is decided
//   expect zeni > 0                zeni, diamond, boostPower, boostHp, boostKi, ratingCounter or
//                                  "mission N"; comparisons ==, !=, >, >=, <, <=
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "data/Clock.h"
#include "platform/core/Component.h"

namespace brawlix {

struct ScriptStep {
    int line = 0;                   // in the file, from 1
    std::string text;               // as written, trimmed
    std::vector<std::string> args;  // words; args[0] is the verb
};

// The steps of a script; false with `error` naming the file, the line and what is wrong.
bool ParseGameScript(const std::string& text, const std::string& file, std::vector<ScriptStep>& steps,
                     std::string& error);
// True when a step needs the frames drawn (a screenshot).
bool GameScriptDraws(const std::vector<ScriptStep>& steps);

class GameScriptPlayer : public bx::Component {
public:
    std::vector<ScriptStep> steps;
    std::string transcript;  // one line per step done, then the end
    // The clock the profile reads, moved on by each frame's unscaled time (a run is the same
    // run at any hour); null leaves the clock alone.
    std::shared_ptr<data::ManualClock> clock;

    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

protected:
    void Awake() override;
    void Update() override;

private:
    // True when the current step is done (or failed); false to try again next frame.
    bool Run(const ScriptStep& step);
    bool Fail(const ScriptStep& step, const std::string& why);
    bool Timeout(const ScriptStep& step, size_t arg, float defaultSeconds, const std::string& what);
    void Done(const ScriptStep& step, const std::string& detail = {});
    void Finish();

    size_t next_ = 0;
    float stepSeconds_ = 0;     // game seconds spent on the current step
    int keyDown_ = -1;          // the scancode held by a key step, -1 none
    bool keyReleased_ = false;  // a key step let its key go last frame
    bool tapDown_ = false;      // a tap step's press went out last frame
    int playerAiLevel_ = -1;    // the player's side's AI level; -1 the match's
    uint64_t lastDecided_ = 0;  // the decided frame of the last match a fight step reported
    bool finished_ = false;
    bool failed_ = false;
    std::string failure_;
};

}  // namespace brawlix
