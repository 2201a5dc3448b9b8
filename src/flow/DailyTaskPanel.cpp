/*
 * Fills the daily task rows from the mission table and the profile, pays claims, and offers two
 * options granted by rewarded ads. ReadFields stores child paths, Awake resolves them to objects,
 * and CheckDailyTask then binds the claim buttons once and puts the panel in its closed state.
 * Each claim or granted ad changes the profile first and then calls LoadDailyTaskData, which
 * redraws the rows from it. Row i stands for record i throughout, and RowCount bounds both. Open
 * and Close slide the board and move the menu's keyboard focus with it.
 */
#include "flow/DailyTaskPanel.h"

#include "data/DataManager.h"
#include "flow/ConfigDataManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "ui/BaseUIMenu.h"
#include "ui/MenuSound.h"
#include "ui/RewardedAds.h"

#include <algorithm>

namespace {

auto& Log() {
    return bx::log::Get("flow");
}

void SetText(bx::TextWidget* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(bx::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// A task's text in the current language ("MAIN_DAILY_TASK_<id>"); the table's own text for a task
// the language files do not know.
std::string Description(const ConfigDailyMissionRecord& record) {
    const std::string key = "MAIN_DAILY_TASK_" + std::to_string(record.id);
    if (const std::string* text = LanguageManager::I().langReader().Find(key)) return *text;
    return record.desciption;
}

std::string Progress(int done, int target) {
    return Text("MAIN_DAILY_PROGRESS") + ": " + std::to_string(done) + "/" + std::to_string(target);
}

}  // namespace

// Only the paths are kept here; Awake looks them up, so this has to run before it.
void DailyTaskPanel::ReadFields(bx::FieldReader& fields) {
    parts_.From(fields);
    fields.Read("Ground", groundPath_);
    fields.Read("Board", boardPath_);
    fields.Read("List", listPath_);
    fields.Read("BTN_DAILY_TASK_X2", doublePath_);
    fields.Read("BTN_DAILY_TASK_REFRESH", refreshPath_);
    fields.Read("posY", posY);
    fields.Read("hidePosX", hidePosX);
    fields.Read("showPosX", showPosX);
    fields.Read("showTime", showTime);
}

void DailyTaskPanel::Awake() {
    bx::GameObject& root = gameObject();
    Ground = parts_.FindObject(root, groundPath_, "Ground");
    Board = parts_.FindObject(root, boardPath_, "Board");
    BTN_DAILY_TASK_X2 = parts_.Find<bx::Button>(root, doublePath_, "BTN_DAILY_TASK_X2", "Button");
    BTN_DAILY_TASK_REFRESH = parts_.Find<bx::Button>(root, refreshPath_, "BTN_DAILY_TASK_REFRESH", "Button");
    if (bx::GameObject* list = parts_.FindObject(root, listPath_, "List")) {
        // Rows are taken in child order, and that order decides which record each one shows.
        // Moving a child in the template moves its task.
        for (bx::GameObject* row : list->children()) {
            DailyTaskItem item;
            item.root = row;
            const auto optional = [&](const char* name) {
                return parts_.FindObject(*row, name, name, false);
            };
            const auto text = [&](const char* name) {
                return parts_.Find<bx::TextWidget>(*row, name, name, "TextWidget", false);
            };
            item.OBJ_ZENIE = optional("OBJ_ZENIE");
            item.OBJ_DIAMOND = optional("OBJ_DIAMOND");
            item.LBL_TASK_DESCRIPTION = text("LBL_TASK_DESCRIPTION");
            item.LBL_TASK_PROGRESS = text("LBL_TASK_PROGRESS");
            item.LBL_REWARD = text("LBL_REWARD");
            item.LBL_CLAIM = text("BTN_CLAIM/LBL_CLAIM");
            item.BTN_CLAIM = parts_.Find<bx::Button>(*row, "BTN_CLAIM", "BTN_CLAIM", "Button", false);
            dailyTaskList.push_back(item);
        }
    }
    const auto wire = [](bx::Button* button, std::function<void()> action) {
        if (!button) return;
        button->clickSound.clear();  // the handler plays its own
        button->onClick.Add(std::move(action));
    };
    wire(BTN_DAILY_TASK_X2, [this] { DoubleReward(); });
    wire(BTN_DAILY_TASK_REFRESH, [this] { RefreshTask(); });
    if (Ground) {
        wire(Ground->GetComponent<bx::Button>(), [this] {
            PlayMenuSound("CLICK");
            Close();
        });
    }
}

// Ad answers still pending hold a copy of this flag, and setting it false makes them return before
// they touch the destroyed panel.
void DailyTaskPanel::OnDestroy() {
    *alive_ = false;
}

// Null when there is no table or the index is outside it. The pointer leads into the table's own
// vector, so it must not be kept across a reload or Clear.
const ConfigDailyMissionRecord* DailyTaskPanel::Record(int index) const {
    const auto& table = ConfigDataManager::configDailyMission;
    if (!table || index < 0 || index >= static_cast<int>(table->records.size())) return nullptr;
    return &table->records[static_cast<size_t>(index)];
}

// The smaller of the two counts: 6 rows and 4 records give 4, and no table gives 0. Loops bounded
// by this may dereference Record(i) without a check.
int DailyTaskPanel::RowCount() const {
    const auto& table = ConfigDataManager::configDailyMission;
    const size_t records = table ? table->records.size() : 0;
    return static_cast<int>(std::min(dailyTaskList.size(), records));
}

bool DailyTaskPanel::AllClaimed() const {
    DataManager& profile = DataManager::I();
    const int rows = RowCount();
    for (int i = 0; i < rows; ++i) {
        if (!profile.GetDailyMission(Record(i)->id).isClaimed()) return false;
    }
    // With no rows nothing has been claimed, so the result is false and no refresh is offered for
    // an empty list.
    return rows > 0;
}

// Read afresh at each redraw and each claim, so doubling applies to rewards claimed after the ad
// and adds nothing to earlier ones.
int DailyTaskPanel::Multiplier() const {
    return DataManager::I().saveData.doubleDailyTaskReward ? 2 : 1;
}

bool DailyTaskPanel::CheckDailyTask() {
    IsOpen = false;
    if (BaseUIMenu* menu = OwningMenu(); menu && menu->focusRoot == Board) menu->focusRoot = nullptr;
    // The board is switched off before SlideTo, which then takes its immediate branch: the board
    // jumps to hidePosX with no visible slide.
    SetActive(Board, false);
    SlideTo(hidePosX, true);
    SetActive(Ground, false);
    // Binding adds click handlers, so a second pass would make one press call OnClaim twice. The
    // data below is refreshed on each call.
    if (!isSetup) SettupDailyTaskList();
    return LoadDailyTaskData();
}

void DailyTaskPanel::SettupDailyTaskList() {
    isSetup = true;
    const int rows = RowCount();
    if (static_cast<int>(dailyTaskList.size()) > rows) {
        Log().warn("daily task panel: {} rows for {} tasks; the rows without a task are hidden",
                   dailyTaskList.size(), rows);
    }
    for (int i = 0; i < static_cast<int>(dailyTaskList.size()); ++i) {
        DailyTaskItem& item = dailyTaskList[static_cast<size_t>(i)];
        SetActive(item.root, i < rows);
        if (i >= rows) continue;
        if (item.BTN_CLAIM) {
            item.BTN_CLAIM->clickSound.clear();
            // The handler captures the row's index, not the item or record, so each press looks up
            // the record of that moment.
            item.BTN_CLAIM->onClick.Add([this, i] { OnClaim(i); });
        }
    }
}

// Redraws each used row and both ad buttons, and tells whether some reward is waiting to be
// claimed. Without a profile it returns false and leaves the widgets as they were.
bool DailyTaskPanel::LoadDailyTaskData() {
    if (!DataManager::Exists()) return false;
    DataManager& profile = DataManager::I();
    const int multiplier = Multiplier();
    const int rows = RowCount();
    bool claimable = false;
    bool allClaimed = true;
    for (int i = 0; i < rows; ++i) {
        const ConfigDailyMissionRecord& record = *Record(i);
        DailyTaskItem& item = dailyTaskList[static_cast<size_t>(i)];
        const DailyTaskData& task = profile.GetDailyMission(record.id);
        SetText(item.LBL_TASK_DESCRIPTION, Description(record));  // the language may have changed
        SetActive(item.OBJ_ZENIE, record.reward_type == CurrencyType::ZENIE);
        SetActive(item.OBJ_DIAMOND, record.reward_type == CurrencyType::DIAMOND);
        SetText(item.LBL_REWARD, "x" + std::to_string(record.reward * multiplier));
        if (task.isClaimed()) {
            // A claimed task shows its full target, whatever count the profile holds.
            SetText(item.LBL_TASK_PROGRESS, Progress(record.target, record.target));
            SetText(item.LBL_CLAIM, Text("CLAIMPED_BTN"));
            if (item.BTN_CLAIM) item.BTN_CLAIM->SetInteractable(false);
            continue;
        }
        allClaimed = false;
        const bool done = task.number() >= record.target;
        claimable = claimable || done;
        // The count is capped for display: 5 of a target of 3 reads 3/3. The uncapped number
        // decides whether the task is done.
        SetText(item.LBL_TASK_PROGRESS, Progress(std::min(task.number(), record.target), record.target));
        SetText(item.LBL_CLAIM, Text("CLAIMP_BTN"));
        if (item.BTN_CLAIM) item.BTN_CLAIM->SetInteractable(done);
    }
    const GameSaveData& save = profile.saveData;
    if (BTN_DAILY_TASK_X2) BTN_DAILY_TASK_X2->SetInteractable(!save.doubleDailyTaskReward);
    if (BTN_DAILY_TASK_REFRESH) {
        // allClaimed starts as true and stays so when the loop has no rows, hence the extra test
        // on rows.
        BTN_DAILY_TASK_REFRESH->SetInteractable(!save.refreshDailyTaskReward && allClaimed && rows > 0);
    }
    return claimable;
}

void DailyTaskPanel::OnClaim(int taskIndex) {
    PlayMenuSound("CHOOSE");
    // RowCount gives the upper bound, because hidden rows have no task; a negative index is turned
    // into null by Record.
    const ConfigDailyMissionRecord* record = taskIndex < RowCount() ? Record(taskIndex) : nullptr;
    if (!record) return;
    DataManager& profile = DataManager::I();
    const DailyTaskData& task = profile.GetDailyMission(record->id);
    // Repeats the button's condition against the profile as it is now, so a press on a button not
    // yet redrawn cannot pay twice or too early.
    if (task.isClaimed() || task.number() < record->target) return;
    // The multiplier is applied here, not in the table: a reward of 50 pays 100 once doubling is
    // on.
    profile.PayDailyMission(record->id, record->reward_type, record->reward * Multiplier(), kClaimTaskId);
    // The whole panel is redrawn, not just this row: the last claim makes the refresh button
    // available, and the claim-counting task may have moved on.
    LoadDailyTaskData();
}

void DailyTaskPanel::WatchAd(const char* adsType, std::function<void()> watched) {
    if (adShowing_) return;
    // The shared request keeps the daily limit, shows the messages and counts only an ad watched
    // to the end, saving the count with what watched() grants.
    adShowing_ = true;  // cleared by the answer, which may come before the request returns
    // The callback holds its own share of alive_, so the flag can still be read after the panel is
    // gone. It must be tested before anything reached through this.
    const bool shown =
        RequestRewardedAd(adsType, [this, alive = alive_, watched = std::move(watched)](bool toTheEnd) {
            if (!*alive) return;  // the menu went away while the ad played
            adShowing_ = false;
            if (toTheEnd) watched();
        });
    // Without an ad there may be no answer to clear the flag, and later presses on both ad buttons
    // would be ignored.
    if (!shown) adShowing_ = false;
}

void DailyTaskPanel::DoubleReward() {
    PlayMenuSound("CLICK");
    // Keeps the player from watching an ad for a bonus the profile already has.
    if (DataManager::I().saveData.doubleDailyTaskReward) return;
    WatchAd("DOUBLE_DAILY_REWARD", [this] {
        DataManager::I().saveData.doubleDailyTaskReward = true;
        LoadDailyTaskData();
    });
}

void DailyTaskPanel::RefreshTask() {
    PlayMenuSound("CLICK");
    // The button is enabled only in this case; a press that slips through does nothing.
    if (DataManager::I().saveData.refreshDailyTaskReward || !AllClaimed()) return;
    WatchAd("REFRESH_DAILY_REWARD", [this] {
        DataManager& profile = DataManager::I();
        profile.saveData.refreshDailyTaskReward = true;
        profile.ResetDailyTask(false);
        // The reset restarts today's ad count; the ad just watched is its first.
        profile.saveData.rewardVideoView = 1;
        LoadDailyTaskData();
    });
}

// Moves the board from wherever it is now, so a panel closed halfway through opening turns back
// from that point.
void DailyTaskPanel::SlideTo(float x, bool hideAtEnd) {
    if (!Board) return;
    auto* rect = Board->GetComponent<bx::RectTransform>();
    // Must come first: an older slide would go on writing x, and the end of a closing slide would
    // hide a board that has just been reopened.
    world().tweens().KillAll(Board);
    // Hidden, the board's buttons are out of the keyboard focus's reach too.
    bx::GameObject* board = Board;
    const auto end = [board, hideAtEnd] {
        if (hideAtEnd) board->SetActive(false);
    };
    // A board without a RectTransform cannot move but must still be hidden on closing.
    if (!rect) {
        end();
        return;
    }
    rect->anchoredPosition.y = posY;
    const float from = rect->anchoredPosition.x;
    // An inactive board or a showTime of 0 gets the final position at once, and the end step runs
    // here instead of after the tween.
    if (showTime <= 0 || !Board->activeInHierarchy()) {
        rect->anchoredPosition.x = x;
        end();
        return;
    }
    // With the default values, opening runs from 250 to -250 in 0.3 s. Unscaled time keeps it
    // moving when the game's time scale is 0.
    world()
        .tweens()
        .Value(
            from, x, showTime, [rect](float value) { rect->anchoredPosition.x = value; }, Board)
        .SetEase(bx::Ease::OutQuad)
        .SetUnscaled()
        .OnComplete(end);
}

void DailyTaskPanel::Open() {
    IsOpen = true;
    SetActive(Ground, true);
    // The board must be active before SlideTo, or it would jump into place instead of sliding.
    SetActive(Board, true);
    LoadDailyTaskData();
    SlideTo(showPosX, false);
    // The keys move among the panel's buttons only: not the backdrop, not the menu it covers.
    if (BaseUIMenu* menu = OwningMenu()) menu->focusRoot = Board;
}

void DailyTaskPanel::Close() {
    IsOpen = false;
    SetActive(Ground, false);
    // The board stays active until the slide ends, while the backdrop and the keyboard focus are
    // released at once.
    SlideTo(hidePosX, true);
    // Clears the focus only if it is still this board, so a root set by something else in the
    // meantime is kept.
    if (BaseUIMenu* menu = OwningMenu(); menu && menu->focusRoot == Board) menu->focusRoot = nullptr;
}

BaseUIMenu* DailyTaskPanel::OwningMenu() const {
    // Starts at the panel's own object and walks up, so the nearest menu wins.
    for (bx::GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* menu = o->GetComponent<BaseUIMenu>()) return menu;
    return nullptr;
}
