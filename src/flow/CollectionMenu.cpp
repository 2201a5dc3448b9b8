/*
 * Lays out a paged grid of fighter cards and turns presses on them into purchases, ad views or a
 * visit to the lucky spin. Preload creates the widgets and fixes the display order; from then on
 * UpdateUI rewrites their contents from the player data, so a change of page, money or ownership
 * shows only after it has run. Two kinds of index are in play: a display position points into
 * mFighterUIs, and the value stored there is a row of the fighter table. A press goes from slot to
 * position to row before the price type decides what happens.
 */
#include "flow/CollectionMenu.h"

#include "data/DataManager.h"
#include "data/FighterCatalog.h"
#include "data/FighterCollection.h"
#include "data/GameDataManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/EconomyTexts.h"
#include "match/GlobalGUI.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "services/TranslatedText.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/MenuSound.h"
#include "ui/RewardedAds.h"

#include <algorithm>

namespace {

using namespace select_ui;

const bx::Color kCard{0.13f, 0.16f, 0.36f, 1};
const bx::Color kCardOwned{0.2f, 0.3f, 0.55f, 1};
const bx::Color kAdsBlue{0.2f, 0.5f, 0.95f, 1};
const bx::Color kGreen{0.45f, 0.95f, 0.45f, 1};
const bx::Color kDiamondCyan{0.4f, 0.9f, 1, 1};

void Message(const std::string& text) {
    MessageDialogParams params;
    params.msg = text;
    DialogManager::Show(DialogIndex::MessageDialog, &params);
}

// The mark only decorates a card, so it is kept out of pointer hit tests.
bx::Image* Dot(bx::World& w, bx::GameObject* parent, const char* name, bx::Vec2 at, bx::Color color) {
    bx::Image* dot = Panel(w, parent, name, at, {22, 22}, color, color, 0);
    dot->shape = bx::UiShape::Ellipse;
    dot->raycastTarget = false;
    return dot;
}

}  // namespace

IRewardedAds& CollectionMenu::Ads() const {
    return ads ? *ads : RewardedAds();
}

// Gives null when the table is not loaded or is shorter than the catalogue, so callers must test
// the result; they fall back to the catalogue's own name.
const ConfigFighterRecord* CollectionMenu::Record(size_t tableIndex) const {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    return table && tableIndex < table->records.size() ? &table->records[tableIndex] : nullptr;
}

void CollectionMenu::Preload() {
    bx::World& w = world();
    bx::GameObject* root = &gameObject();
    Panel(w, root, "BACKDROP", {0, 0}, {1280, 720}, {0.06f, 0.05f, 0.16f, 1}, {0.06f, 0.05f, 0.16f, 1}, 0)
        ->gradient = false;
    Title = Text(w, root, "TITLE", "", {0, 14}, {700, 56}, 42, kGold);
    ZeniText = Text(w, root, "ZENI", "", {-470, 20}, {260, 40}, 26, kGold);
    DiamondText = Text(w, root, "DIAMOND", "", {470, 20}, {260, 40}, 26, kDiamondCyan);

    // The list, built once: the table and the unlock state as they are now.
    DataManager& data = DataManager::I();
    // The order is not rebuilt after an unlock: a fighter just bought keeps its place, and
    // positions held by the cards stay valid.
    mFighterUIs = collection::BuildOrder(FighterCatalog::Get(),
                                         [&data](std::string_view n) { return data.IsUnlockCharacter(n); });

    for (int s = 0; s < kCardsPerPage; ++s) {
        FighterCollectionElement card;
        // Columns are centred on x = 0, and a step of 236 leaves 14 between cards 222 wide. Slot 7
        // is column 2 of row 1: x = (2 - 2) * 236 = 0, y = 86 + 270 = 356.
        const float x = (float(s % kColumns) - (kColumns - 1) * 0.5f) * 236;
        const float y = 86 + float(s / kColumns) * 270;
        bx::Image* panel = Panel(w, root, "CARD", {x, y}, {222, 256}, kCard, kCard, 14);
        card.root = &panel->gameObject();
        card.portrait =
            Panel(w, card.root, "PORTRAIT", {0, 10}, {120, 120}, bx::Color::White(), bx::Color::White(), 0);
        card.portrait->gradient = false;
        card.portrait->outlineWidth = 0;
        card.TransLevel = Text(w, card.root, "LEVELS", "", {78, 8}, {56, 26}, 18, kCyan);
        card.AdsLabelText = Text(w, card.root, "AD", "AD", {-84, 8}, {40, 26}, 18, kAdsBlue);
        Translate(&card.AdsLabelText->gameObject(), "ADS_MARK");
        card.name = Text(w, card.root, "NAME", "", {0, 132}, {214, 28}, 20, kGold);
        card.price = Text(w, card.root, "PRICE", "", {0, 160}, {214, 46}, 16, bx::Color::White());
        card.coin = Dot(w, card.root, "COIN", {-58, 172}, kGold);
        card.diamond = Dot(w, card.root, "DIAMOND_ICON", {-58, 172}, kDiamondCyan);
        // Dot makes an ellipse; a rounded square tells this mark from the coin at the same spot.
        // ShowCard turns on at most one of the two.
        card.diamond->cornerRadius = 3;
        card.diamond->shape = bx::UiShape::Rect;
        card.AdsUnlockText = Text(w, card.root, "ADS", "", {0, 160}, {218, 46}, 15, bx::Color::White());
        card.unlocked =
            Text(w, card.root, "UNLOCKED", EconomyText("UNLOCKED"), {0, 210}, {200, 34}, 22, kGreen);
        card.unlockButton =
            Button(w, card.root, "UNLOCK", EconomyText("UNLOCK_BTN"), {0, 208}, {160, 38}, 20);
        const int slot = s;
        // Captures the slot number, not the card: the local card is gone after this pass, and
        // slots_ may move its elements as it grows. Reading shown at press time lets one button
        // serve whichever fighter the current page puts there.
        card.unlockButton->onClick.Add([this, slot] {
            const int shown = slots_[size_t(slot)].shown;
            if (shown >= 0) OnUnlockButton(size_t(shown));
        });
        slots_.push_back(card);
    }
    BackButton = Button(w, root, "BACK", EconomyText("BACK_BTN"), {-500, 640}, {200, 60});
    BackButton->onClick.Add([this] { OnBack(); });
    PrevButton = Button(w, root, "PREV", "<", {-110, 640}, {80, 60}, 32);
    PrevButton->onClick.Add([this] {
        PlayMenuSound("CLICK");
        ShowPage(page_ - 1);
    });
    PageText = Text(w, root, "PAGE", "", {0, 646}, {120, 48}, 26, bx::Color::White());
    NextButton = Button(w, root, "NEXT", ">", {110, 640}, {80, 60}, 32);
    NextButton->onClick.Add([this] {
        PlayMenuSound("CLICK");
        ShowPage(page_ + 1);
    });
}

// Preload leaves most texts empty and the cards unassigned, so this first refresh has to come
// after it.
void CollectionMenu::Init(const UIParams*) {
    UpdateUI();
}

// Rounds up: 23 fighters give (23 + 9) / 10 = 3 pages, 20 give 2. An empty list still counts as
// one page, which keeps the clamp in ShowPage from getting an upper bound of -1.
int CollectionMenu::pageCount() const {
    return std::max(1, int((mFighterUIs.size() + kCardsPerPage - 1) / kCardsPerPage));
}

// Takes any number and clamps it, so the arrow buttons can ask for page_ - 1 or page_ + 1 without
// checking.
void CollectionMenu::ShowPage(int page) {
    page_ = std::clamp(page, 0, pageCount() - 1);
    UpdateUI();
}

void CollectionMenu::UpdateUI() {
    DataManager& data = DataManager::I();
    ZeniText->SetText(EconomyText("ZENI") + " " + std::to_string(data.zeni()));
    DiamondText->SetText(EconomyText("DIAMOND") + " " + std::to_string(data.diamond()));
    // Hidden fighters count in the total: the collection is "x of the whole roster".
    Title->SetText(EconomyText("COLLECTION_TITLE") + "  " + std::to_string(data.GetNumUnlockedCharacter()) +
                   "/" + std::to_string(FighterCatalog::Get().size()));
    PageText->SetText(std::to_string(page_ + 1) + "/" + std::to_string(pageCount()));
    PrevButton->interactable = page_ > 0;
    NextButton->interactable = page_ + 1 < pageCount();
    // A page has more slots than the list has fighters left: those slots stay empty and hidden.
    const size_t first = size_t(page_) * kCardsPerPage;
    // With 23 fighters, the third page has first = 20: slots 0 to 2 show positions 20 to 22, and
    // slots 3 to 9 get -1, which also makes their button callbacks do nothing.
    for (size_t s = 0; s < slots_.size(); ++s) {
        FighterCollectionElement& card = slots_[s];
        const size_t position = first + s;
        const bool used = position < mFighterUIs.size();
        card.shown = used ? int(position) : -1;
        card.root->SetActive(used);
        if (used) ShowCard(card, mFighterUIs[position]);
    }
}

// The same card is reused for different fighters, so visibility is set both on and off here rather
// than only switched on; otherwise marks of the previous page's fighter would remain.
void CollectionMenu::ShowCard(FighterCollectionElement& card, size_t tableIndex) {
    const auto& fighters = FighterCatalog::Get();
    if (tableIndex >= fighters.size()) return;
    const FighterUnlock& f = fighters[tableIndex];
    const ConfigFighterRecord* r = Record(tableIndex);
    DataManager& data = DataManager::I();
    const bool owned = data.IsUnlockCharacter(f.name);
    card.name->SetText(r ? r->display_name : f.name);
    card.TransLevel->SetText(r ? EconomyText("LEVEL_SHORT") + " " + std::to_string(r->GetLevelData().size())
                               : "");
    // Refreshes are frequent, so the sprite is set only when its path differs from the one already
    // in place.
    if (r && card.portrait->spritePath() != "UI/MenuAvatar/" + r->image)
        card.portrait->SetSprite("UI/MenuAvatar/" + r->image);
    card.portrait->greyscale = !owned;  // locked fighters show in grey until had
    Tint(card.unlockButton, f.priceType == CurrencyType::DIRECT_ADS ? kAdsBlue : kSelected);
    card.unlockButton->gameObject().SetActive(!owned);
    card.unlocked->gameObject().SetActive(owned);
    // The panel's image sits on the card's root object. Both of its colours are set together so
    // that the card stays one flat tone.
    bx::Image* look = card.root->GetComponent<bx::Image>();
    look->color = look->colorBottom = owned ? kCardOwned : kCard;

    const bool priced = f.priceType == CurrencyType::ZENIE || f.priceType == CurrencyType::DIAMOND;
    const bool directAds = f.priceType == CurrencyType::DIRECT_ADS;
    // An owned fighter shows its marker, not what it cost.
    card.price->gameObject().SetActive(!owned && (priced || f.priceType == CurrencyType::CASINO));
    card.coin->gameObject().SetActive(!owned && f.priceType == CurrencyType::ZENIE);
    card.diamond->gameObject().SetActive(!owned && f.priceType == CurrencyType::DIAMOND && f.unlockPrice > 0);
    card.AdsUnlockText->gameObject().SetActive(!owned && directAds);
    card.AdsLabelText->gameObject().SetActive(directAds);
    // The count is read again at each refresh: with 2 ads watched and a price of 5, the middle of
    // the text reads "2/5".
    if (directAds) {
        card.AdsUnlockText->SetText(EconomyText("VIEW_BTN") + " " +
                                    std::to_string(collection::AdProgress(data.saveData, f.name)) + "/" +
                                    std::to_string(f.unlockPrice) + " " + EconomyText("ADS_TO_UNLOCK_BTN"));
    } else if (f.priceType == CurrencyType::CASINO) {
        card.price->SetText(EconomyText("LUCKY_SPIN"));
    } else if (priced) {
        // The leading spaces shift the amount to the right, away from the currency mark on the
        // left.
        card.price->SetText("   x" + std::to_string(f.unlockPrice) + "\n" + EconomyText("TO_UNLOCK_BTN"));
    }
    // The ad-count fighters unlock by themselves as ads are watched anywhere: nothing to press.
    if (f.priceType == CurrencyType::ADS && !owned) card.unlockButton->gameObject().SetActive(false);
}

// Takes a display position, not a table row, and ignores one outside either list. Zeni and Diamond
// fighters are bought at once, while the ad and spin kinds first ask through a dialog.
void CollectionMenu::OnUnlockButton(size_t position) {
    const auto& fighters = FighterCatalog::Get();
    if (position >= mFighterUIs.size() || mFighterUIs[position] >= fighters.size()) return;
    const size_t index = mFighterUIs[position];
    const FighterUnlock fighter = fighters[index];
    PlayMenuSound("CLICK");
    switch (fighter.priceType) {
        case CurrencyType::ZENIE:
        case CurrencyType::DIAMOND:
            Unlock(fighter);
            break;
        case CurrencyType::DIRECT_ADS: {
            MessageWithOptionDialogParams p;
            p.msg = EconomyText("NOTIFY_WATCH_TO_UNLOCK");
            p.option = EconomyText("WATCH_BTN");
            p.defaultOption = EconomyText("BACK_BTN");
            p.isWatchAds = true;
            // Keeps the table row rather than the display position, since WatchAdFor looks the
            // fighter up by row when the player accepts.
            p.OnOptionButton = [this, index] { WatchAdFor(index); };
            DialogManager::Show(DialogIndex::MessageWithOptionDialog, &p);
            break;
        }
        case CurrencyType::CASINO: {
            const ConfigFighterRecord* r = Record(index);
            MessageWithOptionDialogParams p;
            p.msg = (r ? r->display_name : fighter.name) + " " + EconomyText("NOTIFY_UNLOCK_SPIN");
            p.option = EconomyText("SPIN_BTN");
            p.defaultOption = EconomyText("BACK_BTN");
            p.OnOptionButton = [] { GlobalGUI::I().CoverThenPush("CasinoMenu"); };
            DialogManager::Show(DialogIndex::MessageWithOptionDialog, &p);
            break;
        }
        default:
            break;
    }
    UpdateUI();
}

// Buy makes the decision and this only reports it. OnUnlockButton sends just Zeni and Diamond
// fighters here, so a currency that is not Zeni means the Diamond message.
void CollectionMenu::Unlock(const FighterUnlock& fighter) {
    switch (collection::Buy(DataManager::I(), fighter)) {
        case collection::BuyResult::Unlocked:
            Message(EconomyText("NOTIFY_UNLOCK_FIGHTER"));
            UpdateUI();
            break;
        case collection::BuyResult::NotEnough:
            Message(EconomyText(fighter.priceType == CurrencyType::ZENIE ? "NOTIFY_ENOUGHT_ZENI"
                                                                         : "NOTIFY_ENOUGHT_DIAMOND"));
            break;
        default:
            break;  // owned, not for sale, a price that is refused: nothing happens
    }
}

void CollectionMenu::WatchAdFor(size_t tableIndex) {
    // The request keeps the daily limit, says when none is ready or it was cut short, and counts
    // only an ad watched to the end.
    RequestRewardedAd(
        "UNLOCK_CHARACTER",
        [this, tableIndex](bool watched) {
            // The order of the tests matters: CountWatchedAd changes saved progress, so it has to
            // stay behind the watched flag and the range check. Its true result brings the unlock
            // message; the refresh below runs however the ad ended, so the card's count is
            // current.
            const auto& fighters = FighterCatalog::Get();
            if (watched && tableIndex < fighters.size() &&
                collection::CountWatchedAd(DataManager::I(), fighters[tableIndex]))
                Message(EconomyText("NOTIFY_UNLOCK_FIGHTER"));
            UpdateUI();
        },
        Ads());
}

void CollectionMenu::OnBack() {
    PlayMenuSound("BACK");
    Pop();
}
