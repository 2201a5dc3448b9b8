#pragma once
// The first menu ("Prefabs/UI/MainMenu", Menu layer): start game (the mode selection), the
// collection, the daily tasks, the lucky spin and the settings, with the badges of the daily
// tasks and of the free spin (its countdown while it is not ready). Each time it opens it offers
// the day's login reward when one is due. While the seasonal gift is offered (the remote switch
// on, its fighter not owned) a gift button opens the gift dialog, which also opens by itself the
// first time a main menu offers it in a run. The screens not built yet answer "Coming soon".
#include <string>

#include "ui/BaseUIMenu.h"
#include "ui/UIParts.h"

namespace bx {
class Button;
class TextWidget;
}  // namespace bx
class DailyTaskPanel;

class MainMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "MainMenu";
    static constexpr const char* kComingSoon = "COMING_SOON";  // the key of its text
    static constexpr int kFreeSpinSeconds = 900;

    // ---- Fields, in the order the main menu is described -----------------------------------------
    bx::Button* StartGameButton = nullptr;
    bx::Button* CollectionButton = nullptr;
    bx::Button* DailyTaskButton = nullptr;
    bx::Button* CasinoButton = nullptr;
    bx::Button* SettingButton = nullptr;
    bx::Button* GiftButton = nullptr;  // the seasonal gift (optional; shown only while offered)
    bx::GameObject* DailyTaskNotify = nullptr;
    bx::GameObject* CasinoNotify = nullptr;
    bx::TextWidget* CasinoText = nullptr;
    ::DailyTaskPanel* DailyTaskPanel = nullptr;  // the daily task panel (a child of the menu)
    int mShowCounter = 0;

    void Preload() override;
    void Init(const UIParams* initParams) override;
    // The first menu has no way back: Escape or B closes the daily task panel, else asks whether
    // to quit.
    void OnBack() override;

    // The lucky-spin badge for a number of seconds since the last free spin: the countdown
    // "HH:MM:SS" while it is not ready, the offer once it is.
    void ShowCasinoBadge(double elapsedSeconds);
    // Opens the seasonal gift dialog (when the gift is offered).
    void OpenGift();

    // Fields: layer and the child paths of the fields above.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Update() override;

private:
    // Through the short cover, the named menu; a menu without a template says "Coming soon".
    void OpenMenu(const std::string& name);
    double SecondsSinceFreeSpin() const;
    // The gift button follows the offer; the dialog opens by itself once a run, over no other.
    void UpdateGift();
    // The day's login reward, offered on the first return from a fight, waits for the cover.
    void OpenPendingLogin();

    UIParts parts_;
    std::string startPath_, collectionPath_, dailyPath_, casinoPath_, settingPath_, giftPath_;
    bool loginPending_ = false;
    std::string dailyNotifyPath_, casinoNotifyPath_, casinoTextPath_, dailyPanelPath_;
    float tick_ = 0;  // real seconds to the next countdown step
    bool counting_ = false;
};
