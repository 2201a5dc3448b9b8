/*
 * Parses a text script into steps and plays them against the running game. The parser checks each
 * step's verb, argument count and numbers up front, so the player rereads arguments without
 * checking them again. On each frame the player advances the profile clock, makes sure a match
 * will build a computer-driven player, and tries the current step once. A step that is not ready
 * is tried again next frame while its time adds up; one that is done moves the script on, and a
 * failure ends it. Progress goes to a transcript, and the end of the script asks the world to
 * quit.
 */
#include "app/GameScript.h"

#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "data/DataManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/ConfigTables.h"
#include "match/ComputerPlayer.h"
#include "match/GlobalGUI.h"
#include "match/InGameManager.h"
#include "opponent/NpcControl.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "ui/BaseDialog.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/MenuFocus.h"

namespace brawlix {
namespace {

auto& Log() {
    static auto& log = bx::log::Get("script");
    return log;
}

// The whole word must be a finite number of at least 0: "2.5" passes, while "2.5s" leaves a tail
// unread and "-1", "inf" and "nan" fail the last tests. `out` may already hold the parsed number
// when this returns false.
bool ParseNumber(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

bool IsComparison(const std::string& op) {
    return op == "==" || op == "!=" || op == ">" || op == ">=" || op == "<" || op == "<=";
}

// Expects an operator that IsComparison accepted, because whatever matches none of the tests is
// treated as "<=".
bool Compare(int value, const std::string& op, int target) {
    if (op == "==") return value == target;
    if (op == "!=") return value != target;
    if (op == ">") return value > target;
    if (op == ">=") return value >= target;
    if (op == "<") return value < target;
    return value <= target;
}

// The active button named `name` below `root`, or null.
bx::Button* FindButton(const bx::GameObject& root, const std::string& name) {
    // When several buttons share the name, the first one gathered wins.
    std::vector<bx::Button*> buttons;
    root.GetComponentsInChildren<bx::Button>(buttons);
    for (bx::Button* b : buttons)
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

// Empty when there is no canvas manager or no menu. Script words are never empty, so a `menu` step
// simply keeps waiting in that case.
std::string TopMenu() {
    if (!Orvelkit::CanvasManager::Exists()) return {};
    const BaseUIMenu* top = Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu);
    return top ? top->UIIdentifier : std::string();
}

// What `expect` can read from the profile; false when the field is unknown.
bool ProfileValue(const std::vector<std::string>& args, int& value, size_t& opAt) {
    // No data manager gives the same false as an unknown field, so an `expect` that comes too
    // early fails.
    if (!DataManager::Exists()) return false;
    GameSaveData& p = DataManager::I().saveData;
    const std::string& field = args[1];
    // opAt is the index of the comparison word. `expect zeni > 0` has it at 2; `expect mission 3
    // >= 1` has it at 3, because the mission number takes a place. The parser works out the same
    // index for itself, so the two must change together.
    opAt = 2;
    if (field == "zeni")
        value = p.zeni;
    else if (field == "diamond")
        value = p.diamond;
    else if (field == "boostPower")
        value = p.boostPower;
    else if (field == "boostHp")
        value = p.boostHp;
    else if (field == "boostKi")
        value = p.boostKi;
    else if (field == "ratingCounter")
        value = p.ratingCounter;
    else if (field == "mission" && args.size() > 2) {
        int id = 0;
        auto [ptr, ec] = std::from_chars(args[2].data(), args[2].data() + args[2].size(), id);
        if (ec != std::errc()) return false;
        value = DataManager::I().GetDailyMission(id).number();
        opAt = 3;
    } else {
        return false;
    }
    return true;
}

// Walks the levels from 0 to HELL, so the enum has to stay contiguous with HELL last. The match is
// exact, case included. The -1 for an unknown word is also the player's "no level chosen" value,
// which is why the parser refuses such words.
int ParseLevel(const std::string& word) {
    for (int level = 0; level <= int(GameDifficult::HELL); ++level)
        if (word == ToString(GameDifficult(level))) return level;
    return -1;
}

}  // namespace

// Stops at the first bad line, leaving the steps before it in `steps`, so callers should use the
// list only when this returns true.
bool ParseGameScript(const std::string& text, const std::string& file, std::vector<ScriptStep>& steps,
                     std::string& error) {
    steps.clear();
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // Captures by reference, so the message quotes the line being read at the time of the call. It
    // returns false so that a check can report and leave in one statement.
    const auto bad = [&](const std::string& why) {
        error = file + ":" + std::to_string(line) + ": " + why + " (\"" + raw + "\")";
        return false;
    };
    while (std::getline(in, raw)) {
        ++line;
        // getline strips only the newline, so files with Windows line endings would otherwise keep
        // a '\r' in the text quoted by errors.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t hash = raw.find('#');
        // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts the line
        // wherever it stands and words split at white space, so no argument can contain either.
        std::istringstream words(raw.substr(0, hash));
        ScriptStep step;
        step.line = line;
        for (std::string w; words >> w;) step.args.push_back(w);
        if (step.args.empty()) continue;
        // Joined again with single spaces: "wait   2  # pause" becomes "wait 2" in the transcript.
        for (size_t i = 0; i < step.args.size(); ++i) step.text += (i ? " " : "") + step.args[i];
        const std::string& verb = step.args[0];
        const size_t n = step.args.size();
        float seconds = 0;
        if (verb == "wait") {
            if (n != 2 || !ParseNumber(step.args[1], seconds)) return bad("wait takes seconds");
        } else if (verb == "menu" || verb == "dialog") {
            // The optional number is parsed only when the third word exists, which keeps the index
            // in range.
            if (n < 2 || n > 3 || (n == 3 && !ParseNumber(step.args[2], seconds)))
                return bad(verb + " takes a name and optional timeout seconds");
        } else if (verb == "fight") {
            if (n > 2 || (n == 2 && !ParseNumber(step.args[1], seconds)))
                return bad("fight takes optional timeout seconds");
        } else if (verb == "dismiss") {
            if (n < 3 || n > 4 || (n == 4 && !ParseNumber(step.args[3], seconds)))
                return bad("dismiss takes a dialog name, a button name and optional seconds");
        } else if (verb == "player-ai") {
            if (n != 2 || ParseLevel(step.args[1]) < 0)
                return bad("player-ai takes EASY, MEDIUM, HARD or HELL");
        } else if (verb == "click") {
            if (n != 2) return bad("click takes a button name");
        } else if (verb == "tap") {
            float x = 0, y = 0;
            if (n != 3 || !ParseNumber(step.args[1], x) || !ParseNumber(step.args[2], y) || x > 1280 ||
                y > 720)
                return bad("tap takes a canvas point: x from 0 to 1280, y from 0 to 720");
        } else if (verb == "screenshot") {
            if (n != 2) return bad("screenshot takes a file name");
        } else if (verb == "key") {
            if (n != 2 || SDL_GetScancodeFromName(step.args[1].c_str()) == SDL_SCANCODE_UNKNOWN)
                return bad("key takes an SDL key name (RETURN, ESCAPE, LEFT, ...)");
        } else if (verb == "expect") {
            // The n > 1 test guards args[1], and the count is compared before args[opAt] is read.
            // `expect mission 3 >= 1` has 5 words, which is opAt 3 plus 2.
            const size_t opAt = n > 1 && step.args[1] == "mission" ? 3 : 2;
            float target = 0;
            if (n != opAt + 2 || !IsComparison(step.args[opAt]) || !ParseNumber(step.args[opAt + 1], target))
                return bad("expect takes a field, a comparison and a number");
        } else {
            return bad("unknown step '" + verb + "'");
        }
        // `verb` refers into `step`, so the move has to come after its last use.
        steps.push_back(std::move(step));
    }
    // A file holding only blank lines and comments is an error, not a script that succeeds at
    // once.
    if (steps.empty()) {
        line = 0;
        raw.clear();
        error = file + ": no steps";
        return false;
    }
    return true;
}

bool GameScriptDraws(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.args[0] == "screenshot") return true;
    return false;
}

void GameScriptPlayer::Awake() {
    world().DontDestroyOnLoad(&gameObject());
}

// A step's first try sees stepSeconds_ at 0, since the frame's time is added only after a try that
// did not finish.
void GameScriptPlayer::Update() {
    if (finished_) return;
    // Unscaled time keeps the profile clock moving even when the game's time scale is slowed or
    // zero.
    if (clock) clock->AdvanceSeconds(world().time().unscaledDeltaTime);
    // Every match's player side is the computer's: the factory goes in before the battle's
    // first frame builds the fighters.
    if (InGameManager::Exists() && !InGameManager::I().playerP1 && !InGameManager::I().playerFactory)
        InGameManager::I().playerFactory = [this](InGameManager& match, const ConfigFighterRecord& record) {
            // Runs when the match builds its fighter, not when the factory is installed, so
            // playerAiLevel_ is read at that moment.
            BaseCharacter* fighter = MakeComputerPlayer(match, record);
            // The script may have the player's side decide with the records of another level.
            auto* npc = dynamic_cast<NpcControl*>(fighter);
            // At -1 the fighter keeps the record it was made with. The cast gives null for a
            // fighter that is not an NpcControl, and that one is left alone too.
            if (npc && playerAiLevel_ >= 0 && ConfigDataManager::configAI) {
                const auto records = ConfigDataManager::configAI->GetAiLevel(playerAiLevel_);
                if (!records.empty()) npc->aiRecord = records.front();
            }
            return fighter;
        };
    // Reached the frame after the last step succeeded, so that step's effects get one more frame
    // before the quit is requested.
    if (next_ >= steps.size()) {
        Finish();
        return;
    }
    const ScriptStep& step = steps[next_];
    // True covers failure as well as success. Advancing past a failed step does no harm, because
    // Finish stops all later updates.
    if (Run(step)) {
        ++next_;
        stepSeconds_ = 0;
        if (failed_) Finish();
    } else {
        stepSeconds_ += world().time().unscaledDeltaTime;
    }
}

// Only writes the transcript line, such as "frame 90: expect zeni > 0 -> 500"; the caller still
// has to return true to move on.
void GameScriptPlayer::Done(const ScriptStep& step, const std::string& detail) {
    transcript += "frame " + std::to_string(world().time().frameCount) + ": " + step.text;
    if (!detail.empty()) transcript += " -> " + detail;
    transcript += "\n";
}

// Returns true because to Update that means "stop waiting". Update then sees failed_ and ends the
// script.
bool GameScriptPlayer::Fail(const ScriptStep& step, const std::string& why) {
    failed_ = true;
    failure_ = "line " + std::to_string(step.line) + " (" + step.text + "): " + why;
    transcript += "frame " + std::to_string(world().time().frameCount) + ": FAILED " + failure_ + "\n";
    Log().error("script: {}", failure_);
    return true;
}

// Called once a step's condition was found unmet. `arg` is the index of the optional seconds:
// "menu MainMenu" has two words, so index 2 is absent and the default 30 holds, while "menu
// MainMenu 5" gives 5. A limit of 0 fails on the first unmet try.
bool GameScriptPlayer::Timeout(const ScriptStep& step, size_t arg, float defaultSeconds,
                               const std::string& what) {
    float limit = defaultSeconds;
    if (step.args.size() > arg) ParseNumber(step.args[arg], limit);
    if (stepSeconds_ < limit) return false;
    return Fail(step, "timed out after " + std::to_string(int(limit)) + " s; " + what);
}

bool GameScriptPlayer::Run(const ScriptStep& step) {
    const std::string& verb = step.args[0];
    if (verb == "wait") {
        float seconds = 0;
        ParseNumber(step.args[1], seconds);
        // The small margin absorbs rounding in the summed frame times. At 1/60 s a frame, `wait
        // 0.5` needs 30 additions, and a sum a hair under 0.5 would otherwise cost one more frame.
        if (stepSeconds_ + 1e-4f < seconds) return false;
        Done(step);
        return true;
    }
    if (verb == "menu") {
        const std::string top = TopMenu();
        // A dialog over the right menu keeps the step waiting, and the timeout message then names
        // that dialog.
        if (top == step.args[1] && !DialogManager::CurrentDialog()) {
            Done(step);
            return true;
        }
        const BaseDialog* d = DialogManager::CurrentDialog();
        return Timeout(
            step, 2, 30,
            "the top menu is '" + top + "'" +
                (d ? ", under the dialog '" + std::string(DialogIndexName(d->dialogID)) + "'" : ""));
    }
    if (verb == "dialog") {
        BaseDialog* d = DialogManager::CurrentDialog();
        const std::string name = d ? std::string(DialogIndexName(d->dialogID)) : std::string();
        if (d && name == step.args[1] && d->arrived()) {
            Done(step);
            return true;
        }
        return Timeout(step, 2, 10, "the top dialog is '" + name + "'");
    }
    if (verb == "player-ai") {
        // Takes effect when the next player fighter is built; one already in the match keeps its
        // record.
        playerAiLevel_ = ParseLevel(step.args[1]);
        Done(step);
        return true;
    }
    if (verb == "dismiss") {
        // A dialog that may or may not come (an offer that depends on an ad being ready).
        BaseDialog* d = DialogManager::CurrentDialog();
        if (d && DialogIndexName(d->dialogID) == step.args[1] && d->arrived()) {
            bx::Button* button = FindButton(d->gameObject(), step.args[2]);
            // A missing dialog is acceptable to this step, but one that has arrived without a
            // usable button is a failure straight away.
            if (!button || !button->interactable)
                return Fail(step, "no active button '" + step.args[2] + "' on '" + step.args[1] + "'");
            Done(step, "shown, " + step.args[2]);
            button->Click();
            return true;
        }
        float limit = 2;
        if (step.args.size() > 3) ParseNumber(step.args[3], limit);
        // Running out of time counts as success here, which is why Timeout is not used.
        if (stepSeconds_ < limit) return false;
        Done(step, "not shown");
        return true;
    }
    if (verb == "click") {
        // Only the topmost layer is searched: the dialog, else the popup, else the menu. A button
        // hidden beneath a dialog is not found, and the step fails at once without waiting, so
        // scripts should put a `menu` or `dialog` step before it.
        bx::GameObject* root = nullptr;
        if (BaseDialog* d = DialogManager::CurrentDialog()) {
            root = &d->gameObject();
        } else if (Orvelkit::CanvasManager::Exists()) {
            BaseUIMenu* popup = Orvelkit::CanvasManager::GetTopMenu(eUILayer::Popup);
            BaseUIMenu* menu = popup ? popup : Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu);
            if (menu) root = &menu->gameObject();
        }
        bx::Button* button = root ? FindButton(*root, step.args[1]) : nullptr;
        if (!button || !button->interactable)
            return Fail(step,
                        "no active button '" + step.args[1] + "' on '" + (root ? root->name() : "") + "'");
        // Written before the click, whose handlers may close the very menu that `root` points to.
        Done(step, root->name());
        button->Click();
        return true;
    }
    if (verb == "key") {
        const SDL_Scancode key = SDL_GetScancodeFromName(step.args[1].c_str());
        auto& keyboard = bx::Input::Shared().keyboard();
        // A key step spans three frames, told apart by two fields: with neither set it presses,
        // with keyDown_ set it releases, and with keyReleased_ set it reports. Pressed on frame
        // 10, a key is released on 11 and the step is done on 12.
        if (keyDown_ < 0 && !keyReleased_) {
            keyboard.SetKey(key, true);
            keyDown_ = int(key);
            return false;
        }
        if (keyDown_ >= 0) {
            keyboard.SetKey(key, false);
            keyDown_ = -1;
            keyReleased_ = true;
            return false;
        }
        // The frame after: the menus have taken the key. Where the menu focus went, so a
        // keyboard-only run shows what it reached.
        keyReleased_ = false;
        const bx::Widget* focused = MenuFocus::Exists() ? MenuFocus::I().focusedWidget() : nullptr;
        Done(step, focused ? "focus " + focused->gameObject().name() : std::string());
        return true;
    }
    if (verb == "tap") {
        // Pressed this frame, released the next, as a mouse click would be.
        bx::PointerEvent p;
        // Both events carry the same id and position, so the release pairs with the press.
        p.id = -1;
        ParseNumber(step.args[1], p.position.x);
        ParseNumber(step.args[2], p.position.y);
        p.phase = tapDown_ ? bx::PointerPhase::Up : bx::PointerPhase::Down;
        // The transcript reports the result of the release; that of the press is dropped.
        const bool taken = bx::PointerRouter::Shared().Dispatch(p);
        if (!tapDown_) {
            tapDown_ = true;
            return false;
        }
        tapDown_ = false;
        Done(step, taken ? "taken" : "nothing there");
        return true;
    }
    if (verb == "screenshot") {
        bx::Application* app = bx::Application::Current();
        // A headless run without drawing has no renderer. GameScriptDraws lets the caller learn
        // beforehand that frames must be drawn.
        if (!app || !app->renderer()) return Fail(step, "nothing is drawn in this run");
        if (!app->SaveScreenshot(step.args[1])) return Fail(step, "cannot write '" + step.args[1] + "'");
        Done(step);
        return true;
    }
    if (verb == "fight") {
        // The frame of the decision identifies the match. A second `fight` step therefore waits
        // for a new result and does not report again the match that is still on show.
        if (InGameManager::Exists() && InGameManager::I().decided() &&
            InGameManager::I().decidedFrame() != lastDecided_) {
            const InGameManager& match = InGameManager::I();
            lastDecided_ = match.decidedFrame();
            Done(step, std::string(match.playerWon() ? "the player won" : "the opponent won") + " at frame " +
                           std::to_string(match.decidedFrame()));
            return true;
        }
        return Timeout(step, 1, 300, "no match was decided");
    }
    // expect
    int value = 0;
    size_t opAt = 2;
    if (!ProfileValue(step.args, value, opAt)) return Fail(step, "no profile field '" + step.args[1] + "'");
    float target = 0;
    ParseNumber(step.args[opAt + 1], target);
    if (!Compare(value, step.args[opAt], int(target)))
        return Fail(step, "the value is " + std::to_string(value));
    Done(step, std::to_string(value));
    return true;
}

// The guard keeps the closing line and the quit request to one each. The outcome itself stays in
// failed() and failure() for the owner to read.
void GameScriptPlayer::Finish() {
    if (finished_) return;
    finished_ = true;
    transcript += "frame " + std::to_string(world().time().frameCount) + ": " +
                  (failed_ ? "stopped" : "all steps done") + "\n";
    world().RequestQuit();
}

}  // namespace brawlix
