/*
 * Shows the outcome of a tournament match and lets a beaten fighter be revived once, for Diamonds
 * or a watched advertisement. Preload builds the widgets and wires the buttons, and Init fills in
 * the texts and picks which offer is visible for each showing. Every way out goes through
 * leaving_, which Init resets, so one showing leads to one exit. A revival closes the menu and
 * hands back to InGameManager; otherwise the match is recorded and the scene changes.
 */
#include "match/TournamentRewardMenu.h"

#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "flow/GameManager.h"
#include "flow/TournamentManager.h"
#include "match/InGameGUI.h"
#include "match/InGameManager.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/MenuSound.h"
#include "ui/RewardedAds.h"

using namespace select_ui;

namespace {
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}

// The parameters live on this stack frame, so the dialog has to take what it needs before Show
// returns.
void ShowMessage(const std::string& text) {
    MessageDialogParams params;
    params.msg = text;
    DialogManager::Show(DialogIndex::MessageDialog, &params);
}

// The way back to the bracket, whether the screen is still open or was closed for a revival.
void ReturnToTournament() {
    GameManager& game = GameManager::I();
    // The result is handed over before GameManager is cleared for the bracket, and the scene
    // changes last. The match is looked up afresh because an advertisement may have run in
    // between.
    TournamentManager::I().PlayerEndGame(game.isWin);
    game.ClearToTournament();
    if (InGameManager::Exists()) InGameManager::I().ChangeScene();
}
}  // namespace

void TournamentRewardMenu::Preload() {
    bx::World& w = world();
    bx::GameObject* root = &gameObject();
    Panel(w, root, "DIM", {0, 0}, {1280, 720}, {0.02f, 0.03f, 0.08f, 0.72f}, {0.02f, 0.03f, 0.08f, 0.72f}, 0);
    bx::GameObject* content = &Panel(w, root, "Content", {0, 150}, {680, 420}, {0.09f, 0.11f, 0.24f, 0.96f},
                                     {0.03f, 0.04f, 0.09f, 0.96f}, 18)
                                   ->gameObject();
    TitleText = Text(w, content, "TITLE", "", {0, 26}, {640, 70}, 54, kGold);
    RoundText = Text(w, content, "ROUND", "", {0, 100}, {640, 40}, 28, bx::Color::White());
    // Both offer panels take the same place, as at most one of them is active. The offer text is
    // returned through the reference, straight into the member passed in.
    const auto panel = [&](const char* name, bx::TextWidget*& offer) {
        bx::GameObject* o = w.CreateObject(name, content);
        o->AddComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, {0, 160}, {640, 150}, {0.5f, 0});
        offer = Text(w, o, "OFFER", "", {0, 0}, {640, 36}, 22, kCyan);
        return o;
    };
    const auto label = [](bx::Button* button) {
        // Relies on the button helper naming its text child LABEL.
        return button->gameObject().FindChild("LABEL")->GetComponent<bx::TextWidget>();
    };
    Full_REBORN = panel("FULL_REBORN", offerText_);
    // Centres 320 apart with a width of 300 leave 20 units between the two buttons.
    RebornAdsButton = Button(w, Full_REBORN, "REBORN_ADS", "", {-160, 56}, {300, 70}, 22);
    RebornDiamondButton = Button(w, Full_REBORN, "REBORN_DIAMOND", "", {160, 56}, {300, 70}, 22);
    Half_REBORN = panel("HALF_REBORN", offer2Text_);
    RebornDiamondButton2 = Button(w, Half_REBORN, "REBORN_DIAMOND", "", {0, 56}, {320, 70}, 22);
    MainMenuButton = Button(w, content, "CONTINUE", "", {0, 326}, {280, 70});
    continueText_ = label(MainMenuButton);
    rebornAdsText_ = label(RebornAdsButton);
    rebornDiamondText_ = label(RebornDiamondButton);
    rebornDiamond2Text_ = label(RebornDiamondButton2);
    Tint(MainMenuButton, kSelected);
    MainMenuButton->onClick.Add([this] { BackToTournament(); });
    RebornAdsButton->onClick.Add([this] { OnRebornAds(); });
    RebornDiamondButton->onClick.Add([this] { OnRebornDiamond(); });
    RebornDiamondButton2->onClick.Add([this] { OnRebornDiamond(); });
    // The two Diamond buttons share a name, so the panel in the path is what tells them apart.
    focusOrder = {"Content/CONTINUE", "Content/FULL_REBORN/REBORN_ADS", "Content/FULL_REBORN/REBORN_DIAMOND",
                  "Content/HALF_REBORN/REBORN_DIAMOND"};
    backButtonPath = "Content/CONTINUE";
}

void TournamentRewardMenu::Init(const UIParams*) {
    // The same menu object can be shown again, so the guard from the last showing must be lifted.
    leaving_ = false;
    const GameManager& game = GameManager::I();
    if (InGameGUI::Exists()) InGameGUI::I().HideAll();
    // The leading :: reaches the global lookup of a translated text by key; select_ui's Text, used
    // in Preload, builds a widget. Setting the labels here picks up a language changed since
    // Preload.
    continueText_->SetText(::Text("TOURN_CONTINUE_BTN"));
    rebornAdsText_->SetText(::Text("TOURN_REVIVE_ADS"));
    rebornDiamondText_->SetText(::Text("TOURN_REVIVE_DIAMOND"));
    rebornDiamond2Text_->SetText(::Text("TOURN_REVIVE_DIAMOND"));
    offerText_->SetText(::Text("TOURN_REVIVE_OFFER"));
    offer2Text_->SetText(::Text("TOURN_REVIVE_OFFER"));
    // Rounds count from 0, so round 0 is shown as 1.
    RoundText->SetText(::Text("REWARD_TOURN_ROUND") + " " +
                       std::to_string(TournamentManager::I().GetRound() + 1));
    TitleText->SetText(::Text(game.isWin ? "REWARD_TOURN_WIN" : "REWARD_TOURN_LOSE"));
    // With no match there is nobody to revive; 1 stands for "already revived" and hides both
    // offers.
    const int reborn = InGameManager::Exists() ? InGameManager::I().RebornCounter : 1;
    if (game.isWin || reborn > 0) {
        Full_REBORN->SetActive(false);
        Half_REBORN->SetActive(false);
    } else {
        // One draw picks the panel: 0 gives the one with Diamonds alone, any other value the one
        // with both ways to revive.
        const bool half = world().random().Range(0, 3) == 0;
        Half_REBORN->SetActive(half);
        Full_REBORN->SetActive(!half);
    }
    // Only the look changes: a press on the grey button still reaches OnRebornAds, which explains
    // and asks for a reload.
    if (auto* image = RebornAdsButton->gameObject().GetComponent<bx::Image>())
        image->greyscale = !RewardedAds().Ready();
}

void TournamentRewardMenu::BackToTournament() {
    PlayMenuSound("CLICK");
    if (leaving_) return;  // a second press would record the match twice
    leaving_ = true;
    ReturnToTournament();
}

void TournamentRewardMenu::OnRebornDiamond() {
    PlayMenuSound("CLICK");
    if (leaving_) return;
    DataManager& profile = DataManager::I();
    // Exactly 5 Diamonds are enough; with 4 the message appears and the menu stays usable, as
    // leaving_ is not yet set.
    if (profile.diamond() < kRebornDiamondPrice) {
        ShowMessage(::Text("NOTIFY_ENOUGHT_DIAMOND"));
        return;
    }
    if (!InGameManager::Exists()) {
        Log().error("tournament results: no match to revive in; the Diamonds are kept");
        return;
    }
    // Paid only after the checks for price and match have passed, so a refused revival costs
    // nothing.
    profile.SpendDiamond(kRebornDiamondPrice);
    leaving_ = true;
    Pop();
    InGameManager::I().Reborn(kRebornDiamondHp);
}

void TournamentRewardMenu::OnRebornAds() {
    PlayMenuSound("CLICK");
    if (leaving_) return;
    IRewardedAds& ads = RewardedAds();
    // The daily limit is checked before readiness, so a player at the limit causes no reload.
    if (DataManager::I().saveData.rewardVideoView >= ads.maxRewardPerDay()) {
        ShowMessage(::Text("NOTIFY_MAX_ADS"));
        return;
    }
    if (!ads.Ready()) {
        ShowMessage(::Text("NOTIFY_ADS_NOT_AVAILABLE"));
        ads.Reload();
        return;
    }
    if (!InGameManager::Exists()) {
        Log().error("tournament results: no match to revive in; no advertisement shown");
        return;
    }
    // Set only once the advertisement is really going to be shown; the refusals above leave the
    // other buttons working.
    leaving_ = true;
    Pop();
    // The menu is already popped when the answer comes, so the callback captures nothing of it and
    // uses only the managers and free functions.
    ads.Show([](bool watched) {
        if (!watched) {
            // With the menu closed there is no CONTINUE left to press, so an advertisement broken
            // off leads straight back to the bracket with the defeat recorded.
            ReturnToTournament();
            return;
        }
        // The view is booked in the game data, the profile and the daily mission only when it was
        // watched to the end.
        GameDataManager::I().WatchAds("REBORN");
        DataManager::I().ViewRewaredAds();
        DataManager::I().UpdateDailyMission(kMissionRebornAds, 1);
        if (InGameManager::Exists()) InGameManager::I().Reborn(kRebornAdsHp);
    });
}
