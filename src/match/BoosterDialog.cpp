/*
 * Builds and runs the dialog in which boosters are chosen for a match. The widgets are made once
 * on waking, and each showing clears the choice, fills in the localized labels and redraws the
 * rows from the profile's charges. Pressing a row either selects the booster or, when that is
 * refused, offers a rewarded advertisement whose reward goes to the profile but not to the choice.
 * Nothing is spent until Continue, which turns the choice into the game manager's boost flags
 * before starting the match.
 */
#include "match/BoosterDialog.h"

#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "flow/GameManager.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"
#include "ui/RewardedAds.h"

using namespace select_ui;

namespace {
// Parallel tables, like the ones after them and the widget arrays, indexed by BoosterType's value:
// 0 POWER, 1 HP, 2 KI. A change of order has to be made in all of them.
constexpr std::array<const char*, kBoosterCount> kRowNames{"POWER", "HP", "KI"};
constexpr std::array<const char*, kBoosterCount> kRowTitles{"DIALOG_BOOSTER_POWER", "DIALOG_BOOSTER_HP",
                                                            "DIALOG_BOOSTER_KI"};
constexpr std::array<const char*, kBoosterCount> kOfferKeys{"DIALOG_BOOSTER_MSG1", "DIALOG_BOOSTER_MSG2",
                                                            "DIALOG_BOOSTER_MSG3"};
const std::array<bx::Color, kBoosterCount> kRowColors{
    bx::Color{0.92f, 0.32f, 0.2f, 1}, bx::Color{0.25f, 0.8f, 0.35f, 1}, bx::Color{0.3f, 0.6f, 1, 1}};

// The parameters are a local, so they live only until Show returns.
void ShowMessage(const std::string& msg) {
    MessageDialogParams p;
    p.msg = msg;
    DialogManager::Show(DialogIndex::MessageDialog, &p);
}
}  // namespace

std::string BoosterDialog::Localized(const char* key) {
    return LanguageManager::I().Text(key);
}

// Texts are created empty: the fixed ones wait in labels_ with their keys for Setup, the rest are
// written by UpdateUI.
void BoosterDialog::Awake() {
    BaseDialog::Awake();
    if (!ads) ads = &RewardedAds();
    bx::World& w = world();
    bx::GameObject* content = contentRect ? contentRect : &gameObject();
    Panel(w, content, "FRAME", {0, 0}, {820, 440}, {0.09f, 0.13f, 0.29f, 1}, {0.03f, 0.04f, 0.11f, 1}, 22);
    labels_.push_back({Text(w, content, "TITLE", "", {0, 14}, {760, 56}, 40, kGold), "DIALOG_BOOSTER_TITLE"});
    for (int i = 0; i < kBoosterCount; ++i) {
        // The offsets are -260, 0 and 260; with rows 230 wide this leaves gaps of 30.
        const float x = float(i - 1) * 260;
        bx::Button* row = Button(w, content, kRowNames[size_t(i)], "", {x, 86}, {230, 240}, 24);
        Tint(row, kNormal);
        bx::GameObject* r = &row->gameObject();
        BoosterImage[size_t(i)] =
            Panel(w, r, "IMAGE", {0, 16}, {110, 110}, kRowColors[size_t(i)], kRowColors[size_t(i)], 55);
        labels_.push_back(
            {Text(w, r, "NAME", "", {0, 130}, {220, 34}, 24, bx::Color::White()), kRowTitles[size_t(i)]});
        BoosterRemainText[size_t(i)] = Text(w, r, "REMAIN", "", {0, 164}, {220, 30}, 22, kCyan);
        BoosterUseText[size_t(i)] = Text(w, r, "STATE", "", {0, 196}, {220, 34}, 24, kGold);
        // i is captured by value because the loop variable is gone when the press comes.
        Wire(row, [this, i] { AdsBoost(i); });
        BoosterButton[size_t(i)] = row;
    }
    bx::Button* back = Button(w, content, "BACK", "", {-170, 350}, {260, 64});
    // Relies on Button() making a child named LABEL with a TextWidget on it, since the lookup's
    // result is used directly.
    labels_.push_back({back->gameObject().FindChild("LABEL")->GetComponent<bx::TextWidget>(), "BACK_BTN"});
    Wire(back, [this] { OnBack(); });
    NextButton = Button(w, content, "NEXT", "", {170, 350}, {260, 64});
    labels_.push_back(
        {NextButton->gameObject().FindChild("LABEL")->GetComponent<bx::TextWidget>(), "CONTINUE_BTN"});
    Tint(NextButton, kSelected);
    Wire(NextButton, [this] { OnNext(); });
}

void BoosterDialog::Setup(const DialogParams*) {
    choice.Clear();
    // The fixed labels in the language of this showing.
    for (const auto& [label, key] : labels_)
        if (label) label->SetText(Localized(key));
    UpdateUI();
}

// Has to be called after a change to the charges or the choice, as the rows do not follow them by
// themselves. Without a DataManager the rows keep what they showed.
void BoosterDialog::UpdateUI() {
    if (!DataManager::Exists()) return;
    const GameSaveData& profile = DataManager::I().saveData;
    for (int i = 0; i < kBoosterCount; ++i) {
        const auto type = BoosterType(i);
        const size_t s = size_t(i);
        if (BoosterRemainText[s])
            BoosterRemainText[s]->SetText("x" + std::to_string(BoosterCharges(profile, type)));
        if (BoosterImage[s]) BoosterImage[s]->greyscale = !choice.Used(type);
        const BoosterState state = choice.StateOf(profile, type);
        if (BoosterUseText[s])
            BoosterUseText[s]->SetText(Localized(state == BoosterState::USED  ? "DIALOG_BOOSTER_USED"
                                                 : state == BoosterState::ADS ? "DIALOG_BOOSTER_ADS"
                                                                              : "DIALOG_BOOSTER_USE"));
        if (BoosterButton[s]) Tint(BoosterButton[s], state == BoosterState::USED ? kSelected : kNormal);
    }
}

void BoosterDialog::AdsBoost(int boostType) {
    if (boostType < 0 || boostType >= kBoosterCount || !DataManager::Exists()) return;
    PlayMenuSound("CHOOSE");
    const auto type = BoosterType(boostType);
    if (choice.Used(type)) return;  // a selection is not undone here
    // With the already selected case ruled out above, a false result here leads to the
    // advertisement offer.
    if (choice.Select(DataManager::I().saveData, type)) {
        UpdateUI();
        return;
    }
    OfferAdvertisement(type);
}

void BoosterDialog::OfferAdvertisement(BoosterType type) {
    MessageWithOptionDialogParams p;
    p.msg = Localized(kOfferKeys[size_t(type)]);
    p.option = Localized("WATCH_BTN");
    p.defaultOption = Localized("NO_BTN");
    p.isWatchAds = true;
    p.OnOptionButton = [this, type] {
        IRewardedAds& a = ads ? *ads : RewardedAds();
        // The daily cap is tested before availability, so a player who has reached it is told so
        // and no reload is started. The test runs on the press, not when the offer is shown.
        if (DataManager::I().saveData.rewardVideoView >= a.maxRewardPerDay()) {
            ShowMessage(Localized("NOTIFY_MAX_ADS"));
            return;
        }
        if (!a.Ready()) {
            ShowMessage(Localized("NOTIFY_ADS_NOT_AVAILABLE"));
            a.Reload();
            return;
        }
        // The result arrives in a callback; a view reported as not watched grants no charges and
        // returns before the save.
        a.Show([this, type](bool watched) {
            if (!watched) {
                ShowMessage(Localized("NOTIFY_ADS_CANCELED"));
                return;
            }
            DataManager& data = DataManager::I();
            GameDataManager::I().WatchAds("BOOSTER");
            GrantBoosterCharges(data.saveData, type);
            GameDataManager::I().TrackingUseBooster(BoosterName(type), ToString(GameManager::I().gameMode));
            data.ViewRewaredAds();
            // Saved last, once the charges have been granted, so that the stored profile includes
            // them.
            data.SaveGameData();
            // Not selected by this: pressing the booster again uses a charge.
            UpdateUI();
        });
    };
    DialogManager::Show(DialogIndex::MessageWithOptionDialog, &p);
}

void BoosterDialog::OnNext() {
    PlayMenuSound("CLICK");
    GameManager& game = GameManager::I();
    // The flags are cleared first, so that a previous match's boosts cannot carry over when there
    // is no DataManager to spend from.
    game.BoostPower = game.BoostHp = game.BoostKi = false;
    if (DataManager::Exists()) {
        const BoosterFlags flags = choice.Spend(DataManager::I().saveData, game.gameMode);
        game.BoostPower = flags.power;
        game.BoostHp = flags.hp;
        game.BoostKi = flags.ki;
    }
    choice.Clear();  // a second press while the dialog leaves spends nothing more
    DialogManager::Hide(this);
    bx::log::Get("flow").info("boosters for the match: power {} hp {} ki {}", game.BoostPower, game.BoostHp,
                              game.BoostKi);
    game.OnPlay();  // saves the profile with the spent charges
}

void BoosterDialog::OnBack() {
    PlayMenuSound("CLICK");
    choice.Clear();
    DialogManager::Hide(this);
}
