/*
 * A spin's prize is drawn first and kept as a pending record in the save data; the wheel then only
 * turns to the slot already chosen. FreeSpin and AdsSpin lead to RequestSpin, Update runs the turn
 * and a short delay, OfferDouble may propose an ad, and GetCasinoReward pays and queues the
 * message. Because the record outlives the menu, Init can finish a spin that was cut short.
 * mIsSpinning blocks new spins and leaving until the prize is paid, and angle_ is the one value
 * the wheel's layout is computed from.
 */
#include "flow/CasinoMenu.h"

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/FighterCatalog.h"
#include "data/GameDataManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/EconomyTexts.h"
#include "framework/TextFormat.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/MenuSound.h"
#include "ui/RewardedAds.h"

#include <cmath>

namespace {

using namespace select_ui;
using casino::CasinoRewardType;

const bx::Color kDiamondCyan{0.4f, 0.9f, 1, 1};
const bx::Color kWedgeA{0.85f, 0.22f, 0.2f, 1};
const bx::Color kWedgeB{0.98f, 0.72f, 0.2f, 1};
const bx::Color kAds{0.2f, 0.5f, 0.95f, 1};
const bx::Color kGrey{0.4f, 0.4f, 0.45f, 1};
// These are all "Out" curves, so whichever one RequestSpin picks, the wheel starts fast and slows
// to its stop.
constexpr bx::Ease kEases[] = {bx::Ease::OutSine,  bx::Ease::OutQuad, bx::Ease::OutCubic, bx::Ease::OutQuart,
                               bx::Ease::OutQuint, bx::Ease::OutExpo, bx::Ease::OutCirc};
constexpr float kWheelTop = 120;
constexpr float kWheelX = -190;

// Null when the table is not loaded or no name matches. Callers cope with both: the wheel skips
// the avatar and the prize message uses the raw name.
const ConfigFighterRecord* FindFighter(const std::string& name) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table) return nullptr;
    for (const ConfigFighterRecord& record : table->records)
        if (record.name == name) return &record;
    return nullptr;
}

void Message(const std::string& text) {
    MessageDialogParams params;
    params.msg = text;
    DialogManager::Show(DialogIndex::MessageDialog, &params);
}

bx::Image* Disc(bx::World& w, bx::GameObject* parent, const char* name, bx::Vec2 at, float size,
                bx::Color c) {
    bx::Image* disc = Panel(w, parent, name, at, {size, size}, c, c, 0);
    disc->shape = bx::UiShape::Ellipse;
    disc->gradient = false;
    // A disc is decoration and must not take clicks meant for the widgets around it.
    disc->raycastTarget = false;
    return disc;
}

// The prize icon of a currency: a gold coin or a cyan gem, drawn.
void ShowIcon(bx::Image* image, CasinoRewardType type) {
    const bx::Color c = type == CasinoRewardType::DIAMOND ? kDiamondCyan : kGold;
    // The same image may have shown a fighter's avatar before, so the texture, colours and shape
    // are all put back.
    image->SetTexture(0);
    image->color = image->colorBottom = c;
    image->shape = type == CasinoRewardType::DIAMOND ? bx::UiShape::Rect : bx::UiShape::Ellipse;
    image->cornerRadius = 6;
    image->outlineWidth = 3;
    image->greyscale = false;
}

}  // namespace

// Asked on each use, so a service set in ads after the menu was built is still picked up.
IRewardedAds& CasinoMenu::Ads() const {
    return ads ? *ads : RewardedAds();
}

// Builds the widgets once, with no prizes on the wheel yet; SetupSpiner fills those in. The free
// button has an empty label of its own, and three texts inside it are switched on and off by the
// countdown methods.
void CasinoMenu::Preload() {
    bx::World& w = world();
    bx::GameObject* root = &gameObject();
    Panel(w, root, "BACKDROP", {0, 0}, {1280, 720}, {0.07f, 0.04f, 0.15f, 1}, {0.07f, 0.04f, 0.15f, 1}, 0)
        ->gradient = false;
    Text(w, root, "TITLE", EconomyText("LUCKY_TITLE"), {0, 14}, {700, 56}, 42, kGold);
    ZeniText = Text(w, root, "ZENI", "", {-470, 20}, {260, 40}, 26, kGold);
    DiamondText = Text(w, root, "DIAMOND", "", {470, 20}, {260, 40}, 26, kDiamondCyan);

    // The wheel: a rim, eight wedges swept from their angle, the prizes on them, a hub.
    Disc(w, root, "RIM", {kWheelX, kWheelTop - 14}, kWheelSize + 28, {0.25f, 0.12f, 0.05f, 1})->outlineWidth =
        4;
    RotateGroup = w.CreateObject("RotateGroup", root);
    RotateGroup->AddComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, {kWheelX, kWheelTop},
                                                                {kWheelSize, kWheelSize}, {0.5f, 0});
    for (int k = 0; k < casino::kSlots; ++k) {
        bx::Image* wedge = Disc(w, RotateGroup, "WEDGE", {0, 0}, kWheelSize, k % 2 ? kWedgeB : kWedgeA);
        wedge->fill = bx::ImageFill::Radial;
        // With eight slots each wedge fills 0.125 of its disc, or 45 degrees. PlaceWheel sets
        // where each one starts.
        wedge->fillAmount = 1.0f / casino::kSlots;
        wedge->outlineWidth = 0;
        wedges[size_t(k)] = wedge;
    }
    // The prizes are made in a loop of their own, after all the wedges, so that no later wedge
    // covers an earlier prize.
    for (int k = 0; k < casino::kSlots; ++k) {
        Reward& r = Rewards[size_t(k)];
        r.root = w.CreateObject("Reward", RotateGroup);
        r.root->AddComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, {0, 0}, {90, 100}, {0.5f, 0});
        r.image = Panel(w, r.root, "IMAGE", {0, 0}, {52, 52}, kGold, kGold, 0);
        r.image->raycastTarget = false;
        r.text = Text(w, r.root, "TEXT", "", {0, 56}, {90, 34}, 26, bx::Color::White());
    }
    // Positions give the top edge, so half the hub's size of 72 is taken off to put its middle on
    // the wheel's middle.
    Disc(w, root, "HUB", {kWheelX, kWheelTop + kWheelSize / 2 - 36}, 72, {0.2f, 0.1f, 0.3f, 1})
        ->outlineWidth = 4;
    // The pointer: a small marker over the rim at the top.
    Panel(w, root, "POINTER", {kWheelX, kWheelTop - 30}, {22, 54}, bx::Color::White(), {0.8f, 0.8f, 0.85f, 1},
          8);

    FreeButton = Button(w, root, "FREE", "", {330, 250}, {320, 96}, 30);
    FreeButton->onClick.Add([this] { FreeSpin(); });
    FreeText = Text(w, &FreeButton->gameObject(), "FreeText", EconomyText("FREE_SPIN_BTN"), {0, 0}, {320, 96},
                    34, bx::Color::White());
    CooldownText =
        Text(w, &FreeButton->gameObject(), "CooldownText", "", {0, 6}, {320, 44}, 30, bx::Color::White());
    PriceText = Text(w, &FreeButton->gameObject(), "PriceText", "", {0, 50}, {320, 38}, 24, kGold);
    NextFreeText =
        Text(w, root, "NEXT_FREE", EconomyText("NEXT_FREE_SPIN"), {330, 210}, {320, 34}, 20, kCyan);
    AdsButton = Button(w, root, "ADS", EconomyText("ADS_SPIN_BTN"), {330, 380}, {320, 80}, 30);
    AdsButton->onClick.Add([this] { AdsSpin(); });
    BackButton = Button(w, root, "BACK", EconomyText("BACK_BTN"), {-500, 640}, {200, 60});
    BackButton->onClick.Add([this] { OnBack(); });
    PriceText->SetText("x" + std::to_string(casino::sZenniSpinPrice) + " " + EconomyText("ZENI"));
}

void CasinoMenu::Init(const UIParams*) {
    // Has to come before SetupSpiner, which reads the wheel that GetWheel returns.
    casino::TryGenerateRewards(DataManager::I());
    SetupSpiner();
    // StartCountdown shows the timer and turns ticking on. With no wait left, ShowCountdown takes
    // its other path and gives the button its free look.
    if (FreeWait() > 0)
        StartCountdown();
    else
        ShowCountdown();
    // A prize drawn before the game was closed mid-spin is shown and paid now.
    if (!mIsSpinning && casino::Pending(DataManager::I().saveData)) RequestSpin(false);
    UpdateUI();
}

double CasinoMenu::FreeWait() const {
    return casino::FreeSpinWait(DataManager::I().saveData, DateTimeHelper::GetTimeNow().ticks());
}

void CasinoMenu::SetupSpiner() {
    const casino::CurrentWheel* wheel = casino::GetWheel();
    // When no wheel has been generated the slots come from BuildWheel(false), so the menu still
    // has prizes to show.
    const casino::Wheel slots = wheel ? wheel->slots : casino::BuildWheel(false);
    for (int k = 0; k < casino::kSlots; ++k) {
        Reward& r = Rewards[size_t(k)];
        const casino::CasinoRewardConfig& slot = slots[size_t(k)];
        auto* rect = r.image->gameObject().GetComponent<bx::RectTransform>();
        // The test on wheel guards the read of wheel->hero; without a wheel, a fighter slot is
        // drawn like a currency slot.
        if (slot.Type == CasinoRewardType::FIGHTER && wheel) {
            const ConfigFighterRecord* record = FindFighter(wheel->hero);
            // The jackpot fighter's avatar, half as large again as a prize icon, and no text.
            r.image->color = r.image->colorBottom = bx::Color::White();
            r.image->shape = bx::UiShape::Rect;  // a textured ellipse can round its uv past 1
            r.image->outlineWidth = 3;
            r.image->outlineColor = kGold;
            r.image->cornerRadius = 0;
            if (record) r.image->SetSprite("UI/MenuAvatar/" + record->image);
            rect->SetAnchored({0.5f, 0}, {0, -10}, {78, 78}, {0.5f, 0});
            r.text->SetText("");
        } else {
            ShowIcon(r.image, slot.Type);
            // Restores the size and position, because the avatar branch enlarges the same image to
            // 78 and moves it up by 10.
            rect->SetAnchored({0.5f, 0}, {0, 0}, {52, 52}, {0.5f, 0});
            r.text->SetText(std::to_string(slot.Amount));
        }
    }
    PlaceWheel();
    UpdateUI();
}

// Lays out wedges and prizes from angle_, so it must be called after each change to angle_. The
// group object is not rotated; the prizes are moved round the circle instead and so stay upright.
void CasinoMenu::PlaceWheel() {
    const float radius = kWheelSize * 0.34f;
    for (int k = 0; k < casino::kSlots; ++k) {
        // At angle_ 0, slot 2 stands at 90 degrees, to the right, and its wedge starts at 67.5 so
        // that the prize sits in the wedge's middle.
        const float screen = 45.0f * float(k) - angle_;  // clockwise from the top
        wedges[size_t(k)]->radialStart = screen - 22.5f;
        const float rad = screen * 3.14159265f / 180.0f;
        // y grows downwards, hence the minus before the cosine. The 50 is half a prize's height of
        // 100, since the position is its top edge. Slot 2 at angle_ 0 lands at x = radius and y =
        // kWheelSize / 2 - 50.
        const bx::Vec2 centre{radius * std::sin(rad), kWheelSize / 2 - radius * std::cos(rad) - 50};
        Rewards[size_t(k)].root->GetComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, centre, {90, 100},
                                                                                {0.5f, 0});
    }
}

int CasinoMenu::SlotUnderPointer() const {
    // The inner steps bring any angle, negative ones too, into one positive turn, and the added
    // 22.5 makes the later truncation round to the nearest slot. For -30 this gives 352.5, and
    // 352.5 / 45 is 7.83, so slot 7.
    const float turned = std::fmod(std::fmod(angle_, 360.0f) + 360.0f + 22.5f, 360.0f);
    return int(turned / 45.0f) % casino::kSlots;
}

void CasinoMenu::UpdateUI() {
    DataManager& data = DataManager::I();
    ZeniText->SetText(EconomyText("ZENI") + " " + std::to_string(data.zeni()));
    DiamondText->SetText(EconomyText("DIAMOND") + " " + std::to_string(data.diamond()));
    FreeButton->interactable = !mIsSpinning;
    // The ad button stays clickable while grey, so that AdsSpin can tell the player why no ad is
    // on offer.
    AdsButton->interactable = !mIsSpinning;
    // Kept so that Update can notice a change and redraw only then.
    adsReady_ = Ads().Ready();
    Tint(AdsButton, adsReady_ ? kAds : kGrey);  // grey while no ad is ready
}

void CasinoMenu::StartCountdown() {
    FreeText->gameObject().SetActive(false);
    CooldownText->gameObject().SetActive(true);
    PriceText->gameObject().SetActive(true);
    NextFreeText->gameObject().SetActive(true);
    counting_ = true;
    // Fills in the time at once instead of a second later, and undoes the switches above if the
    // wait is already over.
    ShowCountdown();
}

void CasinoMenu::ShowCountdown() {
    const double wait = FreeWait();
    if (wait > 0) {
        CooldownText->SetText(casino::FormatCountdown(wait));
        // One second until the next refresh. The wait is read from the clock each time, so uneven
        // ticks do not add up to an error.
        tick_ = 1;
        return;
    }
    counting_ = false;
    FreeText->gameObject().SetActive(true);
    CooldownText->gameObject().SetActive(false);
    PriceText->gameObject().SetActive(false);
    NextFreeText->gameObject().SetActive(false);  // the spin is free now: no "next" to wait for
    UpdateUI();
}

void CasinoMenu::FreeSpin() {
    if (mIsSpinning) return;
    PlayMenuSound("CLICK");
    // StartSpin decides whether the spin is free or paid and draws the prize, so nothing here
    // touches the balance.
    switch (casino::StartSpin(DataManager::I(), world().random())) {
        case casino::StartResult::NotEnoughZeni:
            return;  // nothing happens
        case casino::StartResult::Busy:
            // Busy goes to the prize still pending, and places the wheel on it without a new turn.
            RequestSpin(false);
            return;
        case casino::StartResult::Free:
            StartCountdown();
            break;
        case casino::StartResult::Paid:
            break;  // the free timer runs on
    }
    RequestSpin(true);
}

void CasinoMenu::AdsSpin() {
    if (mIsSpinning) return;
    PlayMenuSound("CLICK");
    if (!CanOfferRewardedAd(true, Ads())) return;  // the limit, or none ready: said and asked for
    MessageWithOptionDialogParams p;
    p.msg = EconomyText("NOTIFY_WATCH_ADS_SPIN");
    p.option = EconomyText("WATCH_BTN");
    p.defaultOption = EconomyText("BACK_BTN");
    p.isWatchAds = true;
    p.OnOptionButton = [this] {
        // Locks the menu before the ad is requested, so that no second spin can start while it
        // plays. An ad not watched to the end releases the lock again.
        mIsSpinning = true;
        UpdateUI();
        RequestRewardedAd(
            "CASINO",
            [this](bool watched) {
                if (!watched) {
                    mIsSpinning = false;
                    UpdateUI();
                    return;
                }
                // The request counted the ad; the prize is drawn and saved with that count.
                RequestSpin(casino::StartVideoSpin(DataManager::I(), world().random()));
            },
            Ads());
    };
    DialogManager::Show(DialogIndex::MessageWithOptionDialog, &p);
}

// Aims the wheel at the pending prize. With spun true Update animates the turn; with false the
// wheel jumps to the slot and only the prize delay remains.
void CasinoMenu::RequestSpin(bool spun) {
    const GameSaveData::PendingSpin* pending = casino::Pending(DataManager::I().saveData);
    if (!pending) return;
    mIsSpinning = true;
    bx::Random& random = world().random();
    // At most 10 degrees off centre, well inside the 22.5 on either side of a slot, so the pointer
    // cannot stop over a neighbour.
    const int jitter = random.Range(-10, 10);
    const int turns = random.Range(12, 18);
    // Slot 3 with jitter 4 and 12 turns gives -(4 - 135 + 4320) = -4189. Within one turn that is
    // -229, which SlotUnderPointer reads as 153.5 / 45, slot 3.
    const float target = -float(jitter - 45 * pending->slot + 360 * turns);
    // Where the wheel stands now, within one turn, so that it always turns the full count.
    from_ = std::fmod(angle_, 360.0f);
    to_ = target;
    ease_ = random.Range(0, int(std::size(kEases)));
    time_ = 0;
    rotating_ = spun;
    if (!spun) {
        angle_ = std::fmod(target, 360.0f);
        PlaceWheel();
        // Starts the wait that Update runs down; an animated spin sets it only when the wheel has
        // stopped.
        prizeIn_ = kPrizeDelay;
    }
    UpdateUI();
}

// The turn and the prize delay exclude each other and run on scaled time. The free-spin countdown
// is independent of both and uses unscaled time, so slowing the game does not slow it.
void CasinoMenu::Update() {
    const bx::Time& time = world().time();
    if (rotating_) {
        time_ += time.deltaTime;
        // Capped at 1 so that a long last frame cannot carry the wheel past the end of its curve.
        const float t = std::min(1.0f, time_ / kSpinSeconds);
        angle_ = from_ + (to_ - from_) * bx::Evaluate(kEases[ease_], t);
        PlaceWheel();
        if (t >= 1) {
            rotating_ = false;
            prizeIn_ = kPrizeDelay;
        }
    } else if (prizeIn_ >= 0) {
        // A negative value means no prize is waiting. Crossing zero calls OfferDouble once,
        // because the test above fails from the next frame on.
        prizeIn_ -= time.deltaTime;
        if (prizeIn_ < 0) OfferDouble();
    }
    if (counting_) {
        tick_ -= time.unscaledDeltaTime;
        if (tick_ <= 0) ShowCountdown();
    }
    if (Ads().Ready() != adsReady_) UpdateUI();
    // Tried each frame, since a message may have to wait for another dialog to close.
    ShowPrizeMessage();  // an ad became ready, or stopped being
}

// Every path with a pending prize ends in GetCasinoReward. A fighter cannot be doubled, so it is
// paid at once, as is any prize when no ad can be offered.
void CasinoMenu::OfferDouble() {
    const GameSaveData::PendingSpin* pending = casino::Pending(DataManager::I().saveData);
    if (!pending) {
        mIsSpinning = false;
        UpdateUI();
        return;
    }
    const auto type = CasinoRewardType(pending->type);
    if (type == CasinoRewardType::FIGHTER || !CanOfferRewardedAd(false, Ads())) {
        GetCasinoReward(1);
        return;
    }
    MessageWithOptionDialogParams p;
    // The offer names the doubled amount: a prize of 50 is announced as 100.
    p.msg = FillPlaceholders(EconomyText("CASINO_X2_OFFER"),
                             {std::to_string(2 * pending->amount),
                              EconomyText(type == CasinoRewardType::DIAMOND ? "DIAMOND" : "ZENI")});
    p.option = EconomyText("WATCH_BTN");
    p.defaultOption = EconomyText("CLAIMP_BTN");
    p.isWatchAds = true;
    // Declining still pays the single prize, and so does an ad broken off early.
    p.OnBackButton = [this] { GetCasinoReward(1); };
    p.OnOptionButton = [this] {
        // Only an ad watched to the end doubles the prize or counts as watched.
        RequestRewardedAd(
            "CASINO_REWARD", [this](bool watched) { GetCasinoReward(watched ? 2 : 1); }, Ads());
    };
    DialogManager::Show(DialogIndex::MessageWithOptionDialog, &p);
}

void CasinoMenu::GetCasinoReward(int multiplier) {
    const GameSaveData::PendingSpin* pending = casino::Pending(DataManager::I().saveData);
    if (!pending) return;
    // Copied before paying, because pending points into the save data that PayPending works on,
    // while the type, hero and amount are still needed for the message.
    const GameSaveData::PendingSpin prize = *pending;
    casino::PayPending(DataManager::I(), multiplier);
    const auto type = CasinoRewardType(prize.type);
    if (type == CasinoRewardType::FIGHTER) {
        const ConfigFighterRecord* record = FindFighter(prize.hero);
        prizeMessage_ =
            EconomyText("NOTIFY_YOU_UNLOCK") + " " + (record ? record->display_name : prize.hero) + "!!";
        SetupSpiner();  // the next jackpot fighter, or Diamonds, in slot 0
    } else {
        prizeMessage_ = EconomyText("NOTIFY_YOU_GET") + " " + std::to_string(prize.amount * multiplier) +
                        " " + EconomyText(type == CasinoRewardType::DIAMOND ? "DIAMOND" : "ZENI") + " " +
                        EconomyText("NOTIFY_FROM_LUCKY");
    }
    // The lock is lifted only after payment, so the buttons come back together with the new
    // balance.
    mIsSpinning = false;
    UpdateUI();
    ShowPrizeMessage();
}

// The text waits in prizeMessage_ while any dialog is open, and is cleared once shown so that it
// appears a single time.
void CasinoMenu::ShowPrizeMessage() {
    if (prizeMessage_.empty() || DialogManager::CurrentDialog()) return;
    Message(prizeMessage_);
    prizeMessage_.clear();
}

void CasinoMenu::OnBack() {
    // Leaving is refused until the prize has been paid.
    if (mIsSpinning) return;
    PlayMenuSound("BACK");
    Pop();
}
