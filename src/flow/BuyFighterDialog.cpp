/*
 * Awake builds the widgets once, Setup fills them for one fighter index, and OnBuyFighter acts on
 * that stored index. The same index is used in two tables: the catalog gives the price and
 * currency, the configuration table the display name and avatar. Zeni and Diamond fighters are
 * paid for through collection::Buy, while ad fighters go through a second dialog and a rewarded
 * ad. The ad path carries its own copy of the index, because this dialog is hidden by then.
 */
#include "flow/BuyFighterDialog.h"

#include "data/DataManager.h"
#include "data/FighterCatalog.h"
#include "data/FighterCollection.h"
#include "data/GameDataManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/EconomyTexts.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/TranslatedText.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"
#include "ui/RewardedAds.h"

#include <cstdlib>

namespace {

using namespace select_ui;

void Message(const std::string& text) {
    MessageDialogParams params;
    params.msg = text;
    DialogManager::Show(DialogIndex::MessageDialog, &params);
}

// Null for an index outside the catalog, including the -1 that stands for no fighter; callers have
// to test it.
const FighterUnlock* Fighter(int index) {
    const auto& fighters = FighterCatalog::Get();
    return index >= 0 && size_t(index) < fighters.size() ? &fighters[size_t(index)] : nullptr;
}

}  // namespace

void BuyFighterDialog::Awake() {
    // The panel is drawn here under the template's "Content"; the base then finds its parts.
    bx::World& w = world();
    // Without a "Content" child no widget is made and the pointers stay null, which Setup checks
    // through portrait.
    if (bx::GameObject* content = gameObject().FindChild("Content")) {
        Panel(w, content, "FRAME", {0, 150}, {520, 376}, {0.16f, 0.2f, 0.45f, 1}, {0.05f, 0.07f, 0.2f, 1}, 22)
            ->outlineColor = kGold;
        portrait =
            Panel(w, content, "PORTRAIT", {0, 176}, {140, 140}, bx::Color::White(), bx::Color::White(), 0);
        portrait->gradient = false;
        nameText = Text(w, content, "NAME", "", {0, 320}, {480, 40}, 30, kGold);
        priceText = Text(w, content, "PRICE", "", {0, 366}, {480, 60}, 26, bx::Color::White());
        adsText = Text(w, content, "ADS", "AD", {-200, 170}, {60, 30}, 22, {0.2f, 0.5f, 0.95f, 1});
        Translate(&adsText->gameObject(), "ADS_MARK");
        coinIcon = Panel(w, content, "COIN", {-70, 382}, {28, 28}, kGold, kGold, 0);
        coinIcon->shape = bx::UiShape::Ellipse;
        diamondIcon = Panel(w, content, "DIAMOND", {-70, 382}, {28, 28}, kCyan, kCyan, 4);
        buyButton = Button(w, content, "BUY", EconomyText("UNLOCK_BTN"), {110, 440}, {200, 60});
        Tint(buyButton, kSelected);
        buyButton->onClick.Add([this] { OnBuyFighter(); });
        Button(w, content, "OK", EconomyText("BACK_BTN"), {-110, 440},
               {200, 60});  // the base wires it to OnBack
    }
    BaseDialog::Awake();
}

// FighterIndex is set before the early return, so OnBuyFighter works from the latest request even
// when no widgets exist. Missing parameters give -1, which leaves the name and price empty and
// hides the buy button.
void BuyFighterDialog::Setup(const DialogParams* dialogParams) {
    const auto* params = ParamsAs<BuyFighterDialogParams>(dialogParams, "BuyFighterDialogParams");
    FighterIndex = params ? params->FighterIndex : -1;
    const FighterUnlock* f = Fighter(FighterIndex);
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    // The row is taken only when the catalog also has the fighter and the index lies inside this
    // table, as the two lists may differ in length.
    const ConfigFighterRecord* r = table && f && size_t(FighterIndex) < table->records.size()
                                       ? &table->records[size_t(FighterIndex)]
                                       : nullptr;
    if (!portrait) return;
    // Falls back from the display name to the catalog name, then to an empty text.
    nameText->SetText(r ? r->display_name : f ? f->name : "");
    if (r) portrait->SetSprite("UI/MenuAvatar/" + r->image);
    const bool zeni = f && f->priceType == CurrencyType::ZENIE;
    // A Diamond fighter priced at 0 or below gets no icon and, as the flag is also used for the
    // button, no way to buy.
    const bool diamond = f && f->priceType == CurrencyType::DIAMOND && f->unlockPrice > 0;
    const bool directAds = f && f->priceType == CurrencyType::DIRECT_ADS;
    coinIcon->gameObject().SetActive(zeni);
    diamondIcon->gameObject().SetActive(diamond);
    // With an icon the price sits to its right.
    priceText->gameObject().GetComponent<bx::RectTransform>()->SetAnchored(
        {0.5f, 0}, {zeni || diamond ? 20.5f : 0.f, 366}, {480, 60}, {0.5f, 0});
    // The sign is dropped for display, so a stored -500 reads 500.
    priceText->SetText(f ? std::to_string(std::abs(f->unlockPrice)) : "");
    adsText->gameObject().SetActive(directAds);
    // For an ad fighter unlockPrice is a number of ads, not an amount of money. With 2 watched of
    // 5 the line shows "2/5" between the two texts, replacing the plain price set above.
    if (directAds) {
        priceText->SetText(EconomyText("VIEW_BTN") + " " +
                           std::to_string(collection::AdProgress(DataManager::I().saveData, f->name)) + "/" +
                           std::to_string(f->unlockPrice) + "\n" + EconomyText("ADS_TO_UNLOCK_BTN"));
    }
    buyButton->gameObject().SetActive(zeni || diamond || directAds);
}

void BuyFighterDialog::OnBuyFighter() {
    PlayMenuSound("CLICK");
    const FighterUnlock* f = Fighter(FighterIndex);
    if (!f) return;
    if (f->priceType == CurrencyType::DIRECT_ADS) {
        DialogManager::HideDialog();
        // The index and the ad service are copied into locals so that the button callback holds no
        // pointer to this dialog, which has just been hidden.
        const int index = FighterIndex;
        IRewardedAds* shown = ads ? ads : &RewardedAds();
        MessageWithOptionDialogParams p;
        p.msg = EconomyText("NOTIFY_WATCH_ADS_UNLOCK");
        p.option = EconomyText("WATCH_BTN");
        p.defaultOption = EconomyText("BACK_BTN");
        p.isWatchAds = true;
        p.OnOptionButton = [index, shown] { OnAdsButtonClick(index, *shown); };
        DialogManager::Show(DialogIndex::MessageWithOptionDialog, &p);
        return;
    }
    // Only a successful purchase closes the dialog and refreshes the menu behind it. A short
    // balance names the currency that is lacking, and other results change nothing here.
    switch (collection::Buy(DataManager::I(), *f)) {
        case collection::BuyResult::Unlocked:
            DialogManager::HideDialog();
            Orvelkit::CanvasManager::RefreshMenu();
            break;
        case collection::BuyResult::NotEnough:
            Message(EconomyText(f->priceType == CurrencyType::ZENIE ? "NOTIFY_ENOUGHT_ZENI"
                                                                    : "NOTIFY_ENOUGHT_DIAMOND"));
            break;
        default:
            break;
    }
}

// Static, so it needs no living dialog; the fighter is looked up again by index when the ad ends.
void BuyFighterDialog::OnAdsButtonClick(int fighterIndex, IRewardedAds& ads) {
    // The request keeps the daily limit, says when none is ready or it was cut short, and counts
    // only an ad watched to the end.
    RequestRewardedAd(
        "UNLOCK_CHARACTER",
        [fighterIndex](bool watched) {
            const FighterUnlock* f = Fighter(fighterIndex);
            if (watched && f) collection::CountWatchedAd(DataManager::I(), *f);
            // Refreshes whether or not the ad was watched to the end, so the menu shows the
            // current progress either way.
            Orvelkit::CanvasManager::RefreshMenu();
        },
        ads);
}

void BuyFighterDialog::OnOK() {
    PlayMenuSound("CLICK");
    DialogManager::HideDialog();
}
