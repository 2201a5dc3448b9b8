#pragma once
// The daily task panel of the main menu: one row per task of the daily mission table, with its
// progress, reward and claim button, and two rewarded-ad options for the whole day (double every
// reward claimed from then on; once every task is claimed, start the tasks over). It slides in
// from the right over a backdrop that closes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "ui/UIParts.h"

namespace bx {
class Button;
class TextWidget;
}  // namespace bx

struct ConfigDailyMissionRecord;
class BaseUIMenu;

// One row of the panel (its parts may be absent; the row does without them).
struct DailyTaskItem {
    bx::GameObject* root = nullptr;
    bx::GameObject* OBJ_ZENIE = nullptr;
    bx::GameObject* OBJ_DIAMOND = nullptr;
    bx::TextWidget* LBL_TASK_DESCRIPTION = nullptr;
    bx::TextWidget* LBL_TASK_PROGRESS = nullptr;
    bx::TextWidget* LBL_REWARD = nullptr;
    bx::TextWidget* LBL_CLAIM = nullptr;
    bx::Button* BTN_CLAIM = nullptr;
};

class DailyTaskPanel : public bx::Component {
public:
    static constexpr int kClaimTaskId = 5;  // the task that counts claims

    std::vector<DailyTaskItem> dailyTaskList;  // row i shows record i of the table
    bx::GameObject* Ground = nullptr;          // the backdrop; a press on it closes the panel
    bx::GameObject* Board = nullptr;           // the part that slides
    bx::Button* BTN_DAILY_TASK_X2 = nullptr;
    bx::Button* BTN_DAILY_TASK_REFRESH = nullptr;
    bool IsOpen = false;
    float posY = -255;      // the board's height, canvas units (the template sets its own)
    float hidePosX = 250;   // the board's x while closed (off the right edge)
    float showPosX = -250;  // and while open
    float showTime = 0.3f;  // seconds of the slide (unscaled)
    bool isSetup = false;

    // Hides the panel, binds the rows once, refreshes them; true when a task can be claimed.
    bool CheckDailyTask();
    void SettupDailyTaskList();
    bool LoadDailyTaskData();
    void OnClaim(int taskIndex);
    void DoubleReward();
    void RefreshTask();
    void Open();
    void Close();

    // The rows in use: no more than the table has records.
    int RowCount() const;
    // The menu the panel belongs to (its focus is kept on the open panel), or null.
    BaseUIMenu* OwningMenu() const;

    // Fields: Ground, Board, List (child paths; each child of List is a row with the children
    // named like DailyTaskItem's parts), BTN_DAILY_TASK_X2, BTN_DAILY_TASK_REFRESH, posY,
    // hidePosX, showPosX, showTime.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const ConfigDailyMissionRecord* Record(int index) const;
    int Multiplier() const;
    bool AllClaimed() const;
    // The shared rewarded-ad request; watched() once an ad of adsType was watched to the end.
    void WatchAd(const char* adsType, std::function<void()> watched);
    // Slides the board to x; hideAtEnd: then hides it.
    void SlideTo(float x, bool hideAtEnd);

    UIParts parts_;
    std::string groundPath_, boardPath_, listPath_, doublePath_, refreshPath_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once destroyed
    bool adShowing_ = false;  // an ad of this panel is on screen; presses wait for it
};
