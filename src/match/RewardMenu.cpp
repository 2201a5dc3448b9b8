#include "match/RewardMenu.h"

#include <array>
#include <string_view>
#include <utility>

#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "data/TrackingManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/ConfigTables.h"
#include "flow/GameManager.h"
#include "match/InGameGUI.h"
#include "match/InGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/Q_InterfaceRemote.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/MenuSound.h"
#include "ui/RewardedAds.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}

void SetActive(bx::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
void SetActive(bx::Button* button, bool active) {
    if (button) button->gameObject().SetActive(active);
}
void SetText(bx::TextWidget* text, const std::string& value) {
    if (text) text->SetText(value);
}

// What the results did for the current match, kept on the match manager's object so that it goes
// with the match, whichever instance of the screen shows it.
class FightEndRecord : public bx::Component {
public:
    int shownReborn = -1;  // revivals used when the screen was last shown
    bool paid = false;
    bool counted = false;  // the daily mission of the match
};

// The current match's record; the screen's own when there is no match.
FightEndRecord& CurrentRecord(FightEndRecord& own) {
    if (!InGameManager::Exists()) return own;
    bx::GameObject& match = InGameManager::I().gameObject();
    auto* record = match.GetComponent<FightEndRecord>();
    return record ? *record : *match.AddComponent<FightEndRecord>();
}

// The game manager's reward for the fight that just ended; the tables load first when a match was
// started without the boot (a command, a test).
int CurrentZenieReward() {
    if (!ConfigDataManager::configGameMode) ConfigDataManager::LoadAll();
    return GameManager::I().GetZenieReward();
}

void ShowMessage(const std::string& text) {
    MessageDialogParams params;
    params.msg = text;
    DialogManager::Show(DialogIndex::MessageDialog, &params);
}
}  // namespace

std::string RewardMenu::Localized(const char* key) {
    return Text(key);
}

void RewardMenu::ReadFields(bx::FieldReader& fields) {
    BaseUIMenu::ReadFields(fields);
    parts_.From(fields);
    fields.Read("TitleText", titlePath_);
    fields.Read("ZenieText", zeniePath_);
    fields.Read("DiamondText", diamondPath_);
    fields.Read("RewardAmountText", rewardPath_);
    fields.Read("BonusAmountText", bonusPath_);
    fields.Read("MainMenuButton", mainMenuPath_);
    fields.Read("RebornAdsButton", rebornAdsPath_);
    fields.Read("RebornDiamondButton", rebornDiamondPath_);
    fields.Read("RebornDiamondButton2", rebornDiamond2Path_);
    fields.Read("ClaimButton", claimPath_);
    fields.Read("Full_REBORN", fullPath_);
    fields.Read("Half_REBORN", halfPath_);
    fields.Read("X2Obj", x2Path_);
}

void RewardMenu::Preload() {
    bx::GameObject& root = gameObject();
    TitleText = parts_.Find<bx::TextWidget>(root, titlePath_, "TitleText", "TextWidget");
    ZenieText = parts_.Find<bx::TextWidget>(root, zeniePath_, "ZenieText", "TextWidget");
    DiamondText = parts_.Find<bx::TextWidget>(root, diamondPath_, "DiamondText", "TextWidget");
    RewardAmountText = parts_.Find<bx::TextWidget>(root, rewardPath_, "RewardAmountText", "TextWidget");
    BonusAmountText = parts_.Find<bx::TextWidget>(root, bonusPath_, "BonusAmountText", "TextWidget");
    MainMenuButton = parts_.Find<bx::Button>(root, mainMenuPath_, "MainMenuButton", "Button");
    RebornAdsButton = parts_.Find<bx::Button>(root, rebornAdsPath_, "RebornAdsButton", "Button");
    RebornDiamondButton = parts_.Find<bx::Button>(root, rebornDiamondPath_, "RebornDiamondButton", "Button");
    RebornDiamondButton2 = parts_.Find<bx::Button>(root, rebornDiamond2Path_, "RebornDiamondButton2",
                                                   "Button", /*required=*/false);
    ClaimButton = parts_.Find<bx::Button>(root, claimPath_, "ClaimButton", "Button");
    Full_REBORN = parts_.FindObject(root, fullPath_, "Full_REBORN");
    Half_REBORN = parts_.FindObject(root, halfPath_, "Half_REBORN");
    X2Obj = parts_.FindObject(root, x2Path_, "X2Obj");
    const auto wire = [](bx::Button* button, auto action) {
        if (!button) return;
        button->clickSound.clear();  // the handler plays its own
        button->onClick.Add(action);
    };
    wire(MainMenuButton, [this] { OnMainMenu(); });
    wire(RebornAdsButton, [this] { OnRebornAds(); });
    wire(RebornDiamondButton, [this] { OnRebornDiamond(); });
    wire(RebornDiamondButton2, [this] { OnRebornDiamond(); });
    wire(ClaimButton, [this] { OnClaim(); });
}

void RewardMenu::Init(const UIParams*) {
    // Shown again for the same fight end (pushed twice, or uncovered): it stays as it is, so what
    // was claimed or chosen is not offered again.
    const bool inMatch = InGameManager::Exists();
    FightEndRecord noMatch;
    FightEndRecord& record = CurrentRecord(noMatch);
    const int reborn = inMatch ? InGameManager::I().RebornCounter : -1;
    if (inMatch && record.shownReborn == reborn) {
        Log().info("results: shown again for the same fight end; what was offered stays taken");
        mRewardAmount = mRewardBonus = 0;
        SetActive(ClaimButton, false);
        SetActive(Full_REBORN, false);
        SetActive(Half_REBORN, false);
        SetActive(MainMenuButton, !leaving_);
        return;
    }
    record.shownReborn = reborn;
    GameManager& game = GameManager::I();
    DataManager& profile = DataManager::I();
    claimed_ = false;
    paid_ = 0;
    leaving_ = false;
    leaveIn_ = -1;
    TrackingManager::I().TrackEvent(std::string(game.isWin ? "WIN_MODE_" : "LOSE_MODE_") +
                                    std::string(ToString(game.gameMode)));
    if (InGameGUI::Exists()) InGameGUI::I().HideAll();
    SetText(ZenieText, std::to_string(profile.zeni()));
    SetText(DiamondText, std::to_string(profile.diamond()));
    SetActive(X2Obj, false);

    bool claimable = false;
    if (game.isWin) {
        // A won match is an occasion of the rating prompt; it opens over this screen, and Claim
        // waits below it until it is answered.
        RatingOccasion();
        SetText(TitleText, Localized("REWARD_TOURN_WIN"));
        mRewardBonus = game.isPrefectWin ? kPerfectWinBonus : 0;
        mRewardAmount = CurrentZenieReward();
        claimable = true;
    } else {
        mRewardBonus = game.totalBonus;
        mRewardAmount = CurrentZenieReward();
        if (game.gameMode == GameMode::SURVIVAL && mRewardAmount != 0) {
            SetText(TitleText, Localized("REWARD_RESULT"));
            claimable = true;
        } else {
            SetText(TitleText, Localized("REWARD_DEFEAT"));
            mRewardAmount = 0;
            mRewardBonus = 0;
        }
    }
    // A reward already paid for this match is not offered again (the screen pushed a second time).
    if (claimable && record.paid) claimable = false;
    ShowRewardLabels(false);
    SetActive(ClaimButton, claimable);
    SetActive(MainMenuButton, !claimable);
    const bool revivable = !claimable && !game.isWin && InGameManager::Exists() &&
                           InGameManager::I().RebornCounter < InGameManager::sMaxReborn;
    if (revivable) {
        const bool half = world().random().Range(0, 3) == 0;
        SetActive(Half_REBORN, half);
        SetActive(Full_REBORN, !half);
    } else {
        SetActive(Half_REBORN, false);
        SetActive(Full_REBORN, false);
    }
    CountDailyMission();
    OnAdsRefresh(RewardedAds().Ready());
    OfferTrialFighter();
}

void RewardMenu::ShowRewardLabels(bool doubled) {
    const char* suffix = doubled ? "x2" : "";
    SetText(RewardAmountText, " " + std::to_string(mRewardAmount) + suffix);
    SetText(BonusAmountText, " " + std::to_string(mRewardBonus) + suffix);
}

void RewardMenu::CountDailyMission() {
    // A match counts once: a revival that ends in another defeat shows this screen again, and the
    // fight it continues was already counted.
    FightEndRecord noMatch;
    FightEndRecord& record = CurrentRecord(noMatch);
    if (record.counted) return;
    record.counted = true;
    int mission = 0;
    switch (GameManager::I().gameMode) {
        case GameMode::ARCADE:
            mission = kMissionArcade;
            break;
        case GameMode::VERSUS:
            mission = kMissionVersus;
            break;
        case GameMode::SURVIVAL:
            mission = kMissionSurvival;
            break;
        default:
            return;
    }
    DataManager::I().UpdateDailyMission(mission, 1);
}

void RewardMenu::OfferTrialFighter() {
    const int player = GameManager::I().player;
    const auto& fighters = ConfigDataManager::configFighter;
    if (!fighters || player < 0 || size_t(player) >= fighters->records.size()) return;
    const ConfigFighterRecord& record = fighters->records[size_t(player)];
    if (DataManager::I().IsUnlockCharacter(record.name)) return;
    if (record.price_type == CurrencyType::ZENIE || record.price_type == CurrencyType::DIAMOND) {
        // The fighter unlock dialog comes with the collection screens; until then it is only logged.
        Log().info("results: {} was tried; the unlock offer for fighter {} is not built yet", record.name,
                   player);
        return;
    }
    ShowMessage(Localized("NOTIFY_COMEBACK_TRIAL"));
}

void RewardMenu::OnAdsRefresh(bool ready) {
    adsReady_ = ready;
    if (!RebornAdsButton) return;
    if (auto* image = RebornAdsButton->gameObject().GetComponent<bx::Image>()) image->greyscale = !ready;
}

void RewardMenu::Pay(int factor) {
    FightEndRecord noMatch;  // without a match this showing's own paid_ guards it
    FightEndRecord& record = CurrentRecord(noMatch);
    if (paid_ > 0 || record.paid) {
        Log().warn("results: the reward of this fight was already paid; not paid again");
        return;
    }
    record.paid = true;
    paid_ = factor * (mRewardAmount + mRewardBonus);
    DataManager::I().AddZeni(paid_);  // saved at once
    Log().info("results: {} Zeni paid", paid_);
}

void RewardMenu::OnClaim() {
    PlayMenuSound("CLICK");
    if (claimed_) return;  // a second click, or the offer's dialog answered twice
    claimed_ = true;
    const int total = mRewardAmount + mRewardBonus;
    // The doubling is offered only while an ad may be watched; otherwise the reward is simply paid.
    if (CanOfferRewardedAd(/*showMessage=*/false)) {
        MessageWithOptionDialogParams params;
        params.msg = Localized("NOTIFY_X2_REWARD") + " (" + std::to_string(total) + "x2 Zeni)!!";
        params.option = Localized("WATCH_BTN");
        params.defaultOption = Localized("CLAIMP_BTN");
        params.isWatchAds = false;
        params.OnBackButton = [this] {
            Pay(1);
            NextMenu(0);
        };
        params.OnOptionButton = [this] {
            // Counted (and saved) only when watched to the end: see RequestRewardedAd.
            RequestRewardedAd("DOUBLE_REWARD_GAME", [this](bool watched) {
                if (destroyed()) return;
                // Only a watched advertisement doubles: the mark and labels show what is paid.
                SetActive(X2Obj, watched);
                PlayMenuSound("VS2");
                ShowRewardLabels(watched);
                SetActive(ClaimButton, false);
                Pay(watched ? 2 : 1);
                NextMenu(kDoubledWait);
            });
        };
        DialogManager::Show(DialogIndex::MessageWithOptionDialog, &params);
        return;
    }
    Pay(1);
    NextMenu(0);
}

void RewardMenu::NextMenu(float seconds) {
    if (leaving_) return;
    leaving_ = true;
    leaveIn_ = seconds;
    if (seconds <= 0) Leave();
}

void RewardMenu::Update() {
    // An ad that loads (or goes) while the screen is up shows on the revival button at once.
    if (const bool ready = RewardedAds().Ready(); ready != adsReady_) OnAdsRefresh(ready);
    if (leaveIn_ <= 0) return;
    leaveIn_ -= world().time().unscaledDeltaTime;
    if (leaveIn_ <= 0) Leave();
}

void RewardMenu::Leave() {
    leaveIn_ = -1;
    SetActive(X2Obj, false);
    GameManager::I().ClearToMenu();
    if (InGameManager::Exists()) InGameManager::I().ChangeScene();
}

void RewardMenu::OnMainMenu() {
    PlayMenuSound("CLICK");
    if (leaving_) return;
    leaving_ = true;
    Leave();
}

void RewardMenu::OnRebornDiamond() {
    PlayMenuSound("CLICK");
    if (leaving_) return;
    DataManager& profile = DataManager::I();
    if (profile.diamond() < kRebornDiamondPrice) {
        ShowMessage(Localized("NOTIFY_ENOUGHT_DIAMOND"));
        return;
    }
    if (!InGameManager::Exists() || InGameManager::I().RebornCounter >= InGameManager::sMaxReborn) {
        Log().error("results: no revival left (or no match); the Diamonds are kept");
        return;
    }
    profile.SpendDiamond(kRebornDiamondPrice);
    Pop();
    InGameManager::I().Reborn(kRebornDiamondHp);
}

void RewardMenu::OnRebornAds() {
    PlayMenuSound("CLICK");
    if (leaving_) return;
    if (!CanOfferRewardedAd()) return;  // the limit or no ad: the message says which
    if (!InGameManager::Exists() || InGameManager::I().RebornCounter >= InGameManager::sMaxReborn) {
        Log().error("results: no revival left (or no match); no advertisement shown");
        return;
    }
    Pop();
    RequestRewardedAd("REBORN", [](bool watched) {
        if (watched) {
            DataManager::I().UpdateDailyMission(kMissionRebornAds, 1);
            if (InGameManager::Exists()) InGameManager::I().Reborn(kRebornAdsHp);
            return;
        }
        GameManager::I().ClearToMenu();
        if (InGameManager::Exists()) InGameManager::I().ChangeScene();
    });
}

void RewardMenu::OnReplay() {
    PlayMenuSound("CLICK");
    if (leaving_) return;
    leaving_ = true;
    GameManager& game = GameManager::I();
    DataManager& profile = DataManager::I();
    // The next match is played without the selection screens, so what they would spend is spent
    // here: a booster charge each (off when none is left), and a trial of a locked fighter (back to
    // the selection when none is left).
    const auto spend = [](bool& active, int& charges) {
        if (!active) return;
        if (charges > 0) {
            charges -= 1;
        } else {
            active = false;
        }
    };
    spend(game.BoostHp, profile.saveData.boostHp);
    spend(game.BoostKi, profile.saveData.boostKi);
    spend(game.BoostPower, profile.saveData.boostPower);
    profile.SaveGameData();
    const auto& fighters = ConfigDataManager::configFighter;
    const int player = game.player;
    if (fighters && player >= 0 && size_t(player) < fighters->records.size()) {
        const std::string& name = fighters->records[size_t(player)].name;
        if (!profile.IsUnlockCharacter(name)) {
            if (!GameDataManager::I().IsTrialAvailable()) {
                Log().info("results: no trial of {} left today; replay goes back to the selection", name);
                game.ClearToMenu();
                if (InGameManager::Exists()) InGameManager::I().ChangeScene();
                return;
            }
            GameDataManager::I().UseTrial(name);
        }
    }
    if (game.gameMode == GameMode::VERSUS) {
        game.ResetVernusMatch();
    } else {
        game.ResetNewMatch();
    }
    if (InGameManager::Exists()) InGameManager::I().ChangeScene();
}
