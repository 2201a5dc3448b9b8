/*
 * Drives the game's first menu. Preload turns the stored child paths into widgets and hangs a
 * click action on the buttons it found; Init then refreshes what can change between two showings:
 * rewards, badges and the seasonal gift. Update repeats the parts that must wait or follow time:
 * popups held until the screen is clear, and the free-spin countdown while counting_ is set. The
 * pending state is kept in members, so Init can arm a popup that Update opens some frames later.
 */
#include "flow/MainMenu.h"

#include <cmath>
#include <cstdio>

#include "data/DailyRewardManager.h"
#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/LuckySpin.h"
#include "flow/ConfigDataManager.h"
#include "flow/DailyResetWatch.h"
#include "flow/DailyTaskPanel.h"
#include "flow/EconomyTexts.h"
#include "flow/GameManager.h"
#include "framework/GameConfig.h"
#include "match/GlobalGUI.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/NoelGiftManager.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/MenuSound.h"
#include "ui/NoelGiftDialog.h"

namespace {

void ShowComingSoon() {
    MessageDialogParams params;
    params.msg = Text(MainMenu::kComingSoon);
    DialogManager::Show(DialogIndex::MessageDialog, &params);
}
}  // namespace

void MainMenu::ReadFields(bx::FieldReader& fields) {
    BaseUIMenu::ReadFields(fields);
    parts_.From(fields);
    fields.Read("StartGameButton", startPath_);
    fields.Read("CollectionButton", collectionPath_);
    fields.Read("DailyTaskButton", dailyPath_);
    fields.Read("CasinoButton", casinoPath_);
    fields.Read("SettingButton", settingPath_);
    fields.Read("GiftButton", giftPath_);
    fields.Read("DailyTaskNotify", dailyNotifyPath_);
    fields.Read("CasinoNotify", casinoNotifyPath_);
    fields.Read("CasinoText", casinoTextPath_);
    fields.Read("DailyTaskPanel", dailyPanelPath_);
}

void MainMenu::Preload() {
    bx::GameObject& root = gameObject();
    StartGameButton = parts_.Find<bx::Button>(root, startPath_, "StartGameButton", "Button");
    CollectionButton = parts_.Find<bx::Button>(root, collectionPath_, "CollectionButton", "Button");
    DailyTaskButton = parts_.Find<bx::Button>(root, dailyPath_, "DailyTaskButton", "Button");
    CasinoButton = parts_.Find<bx::Button>(root, casinoPath_, "CasinoButton", "Button");
    SettingButton = parts_.Find<bx::Button>(root, settingPath_, "SettingButton", "Button");
    // An empty path means the menu has no gift button; GiftButton then stays null, and both wire
    // and UpdateGift allow for that.
    if (!giftPath_.empty()) GiftButton = parts_.Find<bx::Button>(root, giftPath_, "GiftButton", "Button");
    DailyTaskNotify = parts_.FindObject(root, dailyNotifyPath_, "DailyTaskNotify");
    CasinoNotify = parts_.FindObject(root, casinoNotifyPath_, "CasinoNotify");
    CasinoText = parts_.Find<bx::TextWidget>(root, casinoTextPath_, "CasinoText", "TextWidget");
    if (bx::GameObject* panel =
            parts_.FindObject(root, dailyPanelPath_, "DailyTaskPanel", /*required=*/false)) {
        // The leading :: picks the type, since the member DailyTaskPanel hides it inside the
        // class.
        DailyTaskPanel = panel->GetComponent<::DailyTaskPanel>();
    }
    // The lambda captures nothing, so the hook stays valid when this menu is gone.
    DailyRewardManager::I().openDialog = [] { DialogManager::Show(DialogIndex::DailyRewardDialog); };
    DailyResetWatch::Check();
    const auto wire = [](bx::Button* button, auto action) {
        if (!button) return;
        button->clickSound.clear();  // the handler plays its own
        button->onClick.Add([action] {
            PlayMenuSound("CLICK");
            action();
        });
    };
    wire(StartGameButton, [this] { OpenMenu("SelectModeMenu"); });
    wire(CollectionButton, [this] { OpenMenu("CollectionMenu"); });
    wire(CasinoButton, [this] { OpenMenu("CasinoMenu"); });
    wire(SettingButton, [this] { OpenMenu("SettingMenu"); });
    wire(GiftButton, [this] { OpenGift(); });
    wire(DailyTaskButton, [this] {
        // The badge goes away on a press even without a panel; Init works out again whether it is
        // due.
        if (DailyTaskNotify) DailyTaskNotify->SetActive(false);
        if (!DailyTaskPanel) {
            ShowComingSoon();
            return;
        }
        if (DailyTaskPanel->IsOpen) {
            DailyTaskPanel->Close();
        } else {
            DailyTaskPanel->Open();
        }
    });
}

void MainMenu::OpenMenu(const std::string& name) {
    const std::string path = std::string(Orvelkit::CanvasManager::kDefaultDataPath) + name;
    // Checked before the cover starts, so a missing template logs an error and leaves this menu in
    // place.
    if (!bx::Resources::Exists(path)) {
        bx::log::Get("flow").error("main menu: no template {}; the menu is not opened", path);
        return;
    }
    GlobalGUI::I().CoverThenPush(name);
}

void MainMenu::Init(const UIParams*) {
    // A day that changed while the game stayed open resets here too.
    DailyResetWatch::Check();
    DailyRewardManager& login = DailyRewardManager::I();
    if (DataManager::Exists()) login.CheckReward();
    // A new player is offered the first step on returning from the first fight.
    if (DataManager::Exists() && GameManager::Exists() && GameManager::I().HavePlayGame) {
        // Opened once the cover over the arriving menu is gone, not under it.
        if (mShowCounter == 0 && login.IsFirstTime()) loginPending_ = true;
        ++mShowCounter;
    }
    const bool claimable = DailyTaskPanel && DailyTaskPanel->CheckDailyTask();
    if (DailyTaskNotify) DailyTaskNotify->SetActive(claimable);
    ShowCasinoBadge(SecondsSinceFreeSpin());
    OpenPendingLogin();
    UpdateGift();
}

void MainMenu::OpenPendingLogin() {
    if (!loginPending_ || !GlobalGUI::ScreenClear()) return;
    // Cleared before the popup opens, so the per-frame call from Update offers it once.
    loginPending_ = false;
    DailyRewardManager::I().OpenDailyRewardPopup();
}

void MainMenu::OpenGift() {
    if (!NoelGiftManager::I().IsGiftOffered()) return;
    // Set before the dialog is shown: UpdateGift runs each frame and opens the gift only while
    // this is false.
    NoelGiftManager::I().shownThisRun = true;
    NoelGiftDialogParams params;
    const std::string_view name = NoelGiftManager::sNoelGiftFighter;
    params.fighterName = name;
    if (const ConfigFighter* table = ConfigDataManager::configFighter.get()) {
        for (const ConfigFighterRecord& record : table->records) {
            // The raw name set above stays when the table is not loaded, the fighter is not in it
            // or its display name is empty.
            if (record.name != name) continue;
            if (!record.display_name.empty()) params.fighterName = record.display_name;
            if (!record.image.empty())
                params.portrait = FillPlaceholders(GameConfig::MENU_AVATAR_PATH, {record.image});
        }
    }
    params.OnClaimed = [this] { UpdateGift(); };
    DialogManager::Show(DialogIndex::NoelGiftDialog, &params);
}

void MainMenu::UpdateGift() {
    NoelGiftManager& gift = NoelGiftManager::I();
    const bool offered = gift.IsGiftOffered();
    // Update calls this each frame, so the object is touched only when the offer changes.
    if (GiftButton && GiftButton->gameObject().activeSelf() != offered)
        GiftButton->gameObject().SetActive(offered);
    if (offered && !gift.shownThisRun && GlobalGUI::ScreenClear()) OpenGift();
}

// Turns the wait left into time elapsed, as ShowCasinoBadge expects. With 600 seconds to wait the
// result is 900 - 600 = 300, and the badge subtracts again to count down from 600. Without a
// DataManager it returns 900, which the badge treats as a ready spin.
double MainMenu::SecondsSinceFreeSpin() const {
    if (!DataManager::Exists()) return kFreeSpinSeconds;
    const double wait = casino::FreeSpinWait(DataManager::I().saveData, DateTimeHelper::GetTimeNow().ticks());
    return kFreeSpinSeconds - wait;
}

void MainMenu::ShowCasinoBadge(double elapsedSeconds) {
    const double left = kFreeSpinSeconds - elapsedSeconds;
    counting_ = left > 0;
    if (CasinoNotify) CasinoNotify->SetActive(!counting_);
    if (!CasinoText) return;
    if (!counting_) {
        CasinoText->SetText(EconomyText("MAIN_OFFER_LUCKY"));
        return;
    }
    CasinoText->SetText(casino::FormatCountdown(left));
    // One real second until Update redraws. The time left is then computed anew from the clock, so
    // late frames do not add up to an error.
    tick_ = 1;
}

void MainMenu::Update() {
    OpenPendingLogin();
    // The remote switch may arrive while the menu is open, and a claim ends the offer.
    UpdateGift();
    // Once the spin is ready nothing is redrawn until ShowCasinoBadge is called again, as Init
    // does.
    if (!counting_) return;
    // Unscaled time keeps the countdown moving when game time is slowed or stopped.
    tick_ -= world().time().unscaledDeltaTime;
    if (tick_ > 0) return;
    ShowCasinoBadge(SecondsSinceFreeSpin());
}

void MainMenu::OnBack() {
    if (DailyTaskPanel && DailyTaskPanel->IsOpen) {
        PlayMenuSound("CLICK");
        DailyTaskPanel->Close();
        return;
    }
    DialogManager::Show(DialogIndex::ExitGameDialog);
}
