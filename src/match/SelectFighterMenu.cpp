/*
 * Builds the fighter selection screen in code and redraws it from choice, which holds who is
 * picked, what is locked and which step is under way. Preload creates the widgets once and has to
 * run before Init, which fits them to the game mode. Clicks, keys and pad buttons end in the same
 * handlers: a handler passes the action to choice, then UpdateUI repaints the cells, buttons and
 * one portrait from the result. Cells keep their place on the screen while order_ says which entry
 * each one stands for, so a cell index has to go through order_ before it is used on
 * choice.entries().
 */
#include "match/SelectFighterMenu.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "flow/BuyFighterDialog.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "flow/TournamentManager.h"
#include "match/GlobalGUI.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/TranslatedText.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

using namespace select_ui;

namespace {
// In the grid, kTrial marks a locked fighter that can be tried, kLocked one that cannot, and
// kDisabled an entry that is not interactable.
const bx::Color kTrial{0.2f, 0.62f, 0.5f, 1};
const bx::Color kLocked{0.16f, 0.16f, 0.2f, 1};
const bx::Color kDisabled{0.09f, 0.09f, 0.11f, 1};
constexpr const char* kCardFolder = "UI/SelectFighter/";
constexpr const char* kAvatarFolder = "UI/MenuAvatar/";

// How a locked fighter is unlocked, in a line.
std::string UnlockRule(const ConfigFighterRecord& r) {
    // The price goes into the Zeni, Diamond and the two ad texts; the casino and gift texts take
    // no number, and any other price type reads as coming soon.
    const std::string n = std::to_string(r.unlock_price);
    switch (r.price_type) {
        case CurrencyType::ZENIE:
            return FillPlaceholders(::Text("FIGHTER_LOCKED_ZENI"), {n});
        case CurrencyType::DIAMOND:
            return FillPlaceholders(::Text("FIGHTER_LOCKED_DIAMOND"), {n});
        case CurrencyType::ADS:
            return FillPlaceholders(::Text("FIGHTER_LOCKED_ADS"), {n});
        case CurrencyType::DIRECT_ADS:
            return FillPlaceholders(::Text("FIGHTER_LOCKED_DIRECT_ADS"), {n});
        case CurrencyType::CASINO:
            return ::Text("FIGHTER_LOCKED_CASINO");
        case CurrencyType::NOEL_GIFT:
            return ::Text("FIGHTER_LOCKED_GIFT");
        default:
            return ::Text("COMING_SOON_TITLE");
    }
}
}  // namespace

// Builds one fighter panel and returns pointers to the parts that ShowFighter fills in. The frame
// is not among them: Preload reaches it as the portrait's parent. All texts start empty.
SelectFighterMenu::View SelectFighterMenu::MakeView(bx::GameObject* parent, const char* name, float x) {
    bx::World& w = world();
    View v;
    bx::Image* frame =
        Panel(w, parent, name, {x, 70}, {380, 220}, {0.1f, 0.12f, 0.3f, 1}, {0.1f, 0.12f, 0.3f, 1}, 0);
    frame->gradient = false;
    v.portrait = Panel(w, &frame->gameObject(), "PORTRAIT", {0, 12}, {130, 130}, kSelected, kSelected, 65);
    v.initial = Text(w, &v.portrait->gameObject(), "INITIAL", "", {0, 0}, {130, 130}, 56, bx::Color::White());
    // The card and the initial share the portrait; ShowFighter blanks the initial when the card
    // has a picture, and ShowPicture hides the card when it has none.
    v.card = Panel(w, &v.portrait->gameObject(), "CARD", {0, -6}, {92, 138}, bx::Color::White(),
                   bx::Color::White(), 0);
    v.card->gradient = false;
    v.card->outlineWidth = 0;
    v.card->raycastTarget = false;
    v.name = Text(w, &frame->gameObject(), "NAME", "", {0, 146}, {360, 40}, 30, kGold);
    v.rule = Text(w, &frame->gameObject(), "RULE", "", {0, 184}, {360, 28}, 18, kCyan);
    return v;
}

// Creates the widgets and their click handlers. The texts that depend on the selection stay empty
// here and are filled by UpdateUI and ShowFighter.
void SelectFighterMenu::Preload() {
    bx::World& w = world();
    bx::GameObject* root = &gameObject();
    // Ads that were set before Preload are kept; the shared ones are just the default.
    if (!ads) ads = &RewardedAds();
    // A plain backdrop: a full-screen gradient costs the software renderer most of a frame.
    Panel(w, root, "BACKDROP", {0, 0}, {1280, 720}, {0.05f, 0.04f, 0.13f, 1}, {0.05f, 0.04f, 0.13f, 1}, 0)
        ->gradient = false;
    Title = Text(w, root, "TITLE", "", {0, 12}, {900, 56}, 44, kGold);
    player_ = MakeView(root, "PLAYER", -330);
    npc_ = MakeView(root, "NPC", 330);
    // These are the frames, so hiding NPCImage in Init takes the portrait, the name and the rule
    // line with it.
    PlayerImage = player_.portrait->gameObject().parent();
    NPCImage = npc_.portrait->gameObject().parent();
    VS = &Text(w, root, "VS", "VS", {0, 140}, {200, 90}, 72, kSelected)->gameObject();

    DataManager& data = DataManager::I();
    // The entries must exist before the grid is built, since the loop below makes one cell for
    // each of them.
    choice.Build([&data](const std::string& name) { return data.IsUnlockCharacter(name); });
    CharacterContent = w.CreateObject("CONTENT", root);
    CharacterContent->AddComponent<bx::RectTransform>()->SetStretch();
    for (size_t i = 0; i < choice.entries().size(); ++i) {
        // The position is a placeholder: Layout places the cell once the screen order is known.
        bx::Button* cell = Button(w, CharacterContent, "CELL", "", {0, 0}, {100, 54}, 20);
        // Flat, square cells: the grid is most of the screen and stays cheap to draw.
        bx::Image* look = cell->gameObject().GetComponent<bx::Image>();
        look->gradient = false;
        look->cornerRadius = 0;
        // The fighter's avatar at the cell's left, its name beside it.
        bx::Image* avatar = Panel(w, &cell->gameObject(), "AVATAR", {-27, 5}, {44, 44}, bx::Color::White(),
                                  bx::Color::White(), 0);
        avatar->gradient = false;
        avatar->outlineWidth = 0;
        // The picture lies on top of the button and must not catch the clicks meant for it.
        avatar->raycastTarget = false;
        avatars_.push_back(avatar);
        if (auto* label = cell->gameObject().FindChild("LABEL")) {
            // The label moves right to make room for the avatar: 56 wide around +22, it spans -6
            // to 50 in a cell that runs from -50 to 50, which leaves 44 at the left.
            label->GetComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, {22, 0}, {56, 54}, {0.5f, 0});
            bx::TextWidget* text = label->GetComponent<bx::TextWidget>();
            bx::TextStyle style = text->style();
            style.size = 15;
            style.bestFit = true;
            style.minSize = 10;
            text->SetStyle(style);
        }
        // The entry is looked up in order_ at the moment of the click and not captured, because
        // Layout may have given this cell another fighter since it was built.
        cell->onClick.Add([this, cell] {
            for (size_t c = 0; c < cells_.size(); ++c)
                if (cells_[c] == cell) {
                    PlayMenuSound("CHOOSE");
                    focus_ = c;
                    OnSelectFighterUI(order_[c]);
                }
        });
        // cells_ and avatars_ grow together, one each per entry; UpdateUI uses the same index for
        // both.
        cells_.push_back(cell);
    }
    stageName = Text(w, root, "STAGE", "", {0, 548}, {600, 34}, 24, kGold);
    mapTab = w.CreateObject("MAPTAB", root);
    mapTab->AddComponent<bx::RectTransform>()->SetStretch();
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    // Without a map table there are no tabs, and ChangeStage shows "?" as the stage name.
    const int stages = maps ? int(maps->records.size()) : 0;
    for (int i = 0; i < stages; ++i) {
        // Centres the row of tabs, 74 apart: four stages sit at -111, -37, 37 and 111.
        bx::Button* tab = Button(w, mapTab, "TAB", std::to_string(i + 1),
                                 {(float(i) - (stages - 1) * 0.5f) * 74, 584}, {66, 40}, 22);
        tab->onClick.Add([this, i] { OnChangeStage(i); });
        tabs_.push_back(tab);
    }
    BackButton = Button(w, root, "BACK", "", {-480, 640}, {220, 64});
    Translate(&BackButton->gameObject(), "BACK_BTN");
    BackButton->onClick.Add([this] { OnBack(); });
    ChooseButton = Button(w, root, "CHOOSE", "", {480, 640}, {240, 64});
    Translate(&ChooseButton->gameObject(), "CHOOSE_BTN");
    // One button serves two flows: it moves on to the opponent's pick when the mode needs one, and
    // otherwise goes straight to the fight.
    ChooseButton->onClick.Add([this] {
        PlayMenuSound("CLICK");
        if (NeedChooseEnemy())
            OnChoosePlayer();
        else
            OnFight();
    });
    // Trial, Choose and Fight are built on the same spot; UpdateUI shows or hides each one by its
    // own flag in choice.
    TrialButton = Button(w, root, "TRIAL", "", {480, 640}, {240, 64});
    Translate(&TrialButton->gameObject(), "TRIAL_BTN");
    Tint(TrialButton, kTrial);
    TrialButton->onClick.Add([this] { OnTrial(); });
    FightButton = Button(w, root, "FIGHT", "", {480, 640}, {240, 64});
    FightButton->onClick.Add([this] {
        PlayMenuSound("CLICK");
        OnFight();
    });
    for (bx::Button* b : {ChooseButton, FightButton}) Tint(b, kSelected);
    Translate(&Text(w, root, "KEYS", "", {0, 694}, {900, 24}, 16, kCyan)->gameObject(), "FIGHTER_KEYS_HINT");
    // Comes last because ChangeStage tints the tabs and writes the stage name, which have to be
    // there by now.
    ChangeStage(data.saveData.lastMapChoose);
}

// Fits the screen to the current mode. choice is set up first, as everything below draws from it.
void SelectFighterMenu::Init(const UIParams*) {
    DataManager& data = DataManager::I();
    const GameMode mode = GameManager::I().gameMode;
    choice.Init(mode, GameDataManager::I().IsTrialAvailable(), &data.saveData);
    const bool two = NeedChooseEnemy();
    NPCImage->SetActive(two);
    VS->SetActive(two);
    // With no opponent to pick, the player's panel moves from -330 to the middle.
    PlayerImage->GetComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, {two ? -330.f : 0.f, 70},
                                                                {380, 220}, {0.5f, 0});
    ChangeStage(GameManager::I().map);
    UpdateUI();
    for (size_t c = 0; c < order_.size(); ++c)
        if (order_[c] == choice.current()) focus_ = c;
    // The opponent view starts on fighter 1.
    ShowFighter(npc_, choice.entries()[choice.EntryOf(1)]);
}

// Puts a picture on the image and tells whether there is one to show. A missing file hides the
// image and returns false, so that the caller can fall back on something else.
bool SelectFighterMenu::ShowPicture(bx::Image* image, const char* folder, const std::string& picture) {
    if (!image) return false;
    const std::string path = folder + picture;
    // UpdateUI comes through here for each cell at each redraw; an image that already holds the
    // path skips the file lookup.
    if (image->spritePath() != path) {
        if (!bx::Resources::Exists(path)) {
            bx::log::Get("flow").warn("fighter screen: {}.png is missing; the initials stand in", path);
            image->SetSprite({});
            image->gameObject().SetActive(false);
            return false;
        }
        image->SetSprite(path);
    }
    image->gameObject().SetActive(true);
    return true;
}

// Fills one panel from an entry. An entry without a record is the random choice: it gets the
// "black" picture, or "?" if that is missing, and no rule line.
void SelectFighterMenu::ShowFighter(View& view, const FighterSelection::Entry& entry) {
    const ConfigFighterRecord* r = choice.Record(entry);
    const bool card = ShowPicture(view.card, kCardFolder, r ? r->image : std::string("black"));
    view.initial->SetText(card ? "" : r ? Initials(r->display_name) : "?");
    // A locked fighter that cannot be tried is shown grey.
    view.card->greyscale = r && !entry.unlocked && !entry.mCanTrial;
    view.name->SetText(r ? r->display_name : ::Text("FIGHTER_RANDOM"));
    // The order of the tests matters: random and unlocked fighters show no rule, a fighter that
    // can be tried shows the trial rule, and the price is left for the rest.
    view.rule->SetText(!r || entry.unlocked ? ""
                       : entry.mCanTrial    ? ::Text("FIGHTER_TRIAL_RULE")
                                            : UnlockRule(*r));
    const bx::Color c = !r ? kNormal : entry.unlocked || entry.mCanTrial ? kSelected : kLocked;
    // Both ends of the gradient get the same colour, so the portrait stays evenly filled.
    view.portrait->color = c;
    view.portrait->colorBottom = c;
}

// Takes the screen order from choice and places the cells by it. UpdateUI reads order_ for each
// cell, so the order needs an entry for every cell.
void SelectFighterMenu::Layout() {
    order_ = choice.ScreenOrder();
    // Rounds up, so one fighter more than a full row starts a second row.
    const int rows = int((order_.size() + kColumns - 1) / kColumns);
    for (size_t c = 0; c < cells_.size(); ++c) {
        const int col = int(c) % kColumns, row = int(c) / kColumns;
        // The last row may be short and is centred by its own count: three cells sit at -108, 0
        // and 108.
        const int inRow = row == rows - 1 ? int(order_.size()) - row * kColumns : kColumns;
        cells_[c]->gameObject().GetComponent<bx::RectTransform>()->SetAnchored(
            {0.5f, 0}, {(float(col) - float(inRow - 1) * 0.5f) * 108, 300.f + float(row) * 60}, {100, 54},
            {0.5f, 0});
    }
}

// Repaints the screen from choice; handlers call it after they change the selection. Layout has to
// run before the cell loop, which reads the order it sets.
void SelectFighterMenu::UpdateUI() {
    choice.RefreshUnlocked();  // a fighter bought in the unlock dialog
    Title->SetText(::Text(choice.mIsPlayerSelect ? "SELECT_FIGHTER_P1_TITLE" : "SELECT_FIGHTER_P2_TITLE"));
    TrialButton->gameObject().SetActive(choice.TrialButtonShown());
    ChooseButton->gameObject().SetActive(choice.ChooseButtonShown());
    FightButton->gameObject().SetActive(choice.FightButtonShown());
    if (auto* label = FightButton->gameObject().FindChild("LABEL"))
        label->GetComponent<bx::TextWidget>()->SetText(
            ::Text(choice.mCurrentMode == GameMode::TOURNAMENT ? "JOIN_BTN" : "FIGHT_BTN"));
    Layout();
    for (size_t c = 0; c < cells_.size(); ++c) {
        const FighterSelection::Entry& e = choice.entries()[order_[c]];
        const ConfigFighterRecord* r = choice.Record(e);
        // A trial counts while the player's own fighter is picked. During the opponent's pick the
        // same locked fighter gets the locked colour, a faded name and a grey avatar.
        const bool trial = e.mCanTrial && choice.mIsPlayerSelect && !e.unlocked;
        bx::Color color = e.unlocked || !r ? kNormal : trial ? kTrial : kLocked;
        // Later tests win: not interactable overrides the lock colours, and being chosen overrides
        // both.
        if (!e.interactable) color = kDisabled;
        if (e.mIsChoosed) color = choice.mIsPlayerSelect ? kSelected : bx::Color{0.85f, 0.2f, 0.2f, 1};
        Tint(cells_[c], color);
        bx::TextWidget* label = cells_[c]->gameObject().FindChild("LABEL")->GetComponent<bx::TextWidget>();
        label->SetText(r ? r->display_name : ::Text("FIGHTER_RANDOM"));
        label->alpha = e.unlocked || trial || !r ? 1.f : 0.45f;
        if (ShowPicture(avatars_[c], kAvatarFolder, r ? r->image : std::string("black")))
            avatars_[c]->greyscale = (r && !e.unlocked && !trial) || !e.interactable;
        if (auto* look = cells_[c]->gameObject().GetComponent<bx::Image>()) {
            const bool focused = c == focus_;
            look->outlineWidth = focused ? 3 : 2;
            look->outlineColor = focused ? bx::Color::White() : bx::Color{0, 0, 0, 0.6f};
        }
    }
    // Just the panel being picked for is redrawn; the other one keeps what it last showed.
    ShowFighter(choice.mIsPlayerSelect ? player_ : npc_, choice.currentEntry());
}

// Searches the current order, so the answer holds until the next Layout; null when the entry is
// not on the screen.
bx::Button* SelectFighterMenu::CellOf(size_t entry) const {
    for (size_t c = 0; c < order_.size(); ++c)
        if (order_[c] == entry) return cells_[c];
    return nullptr;
}

// Takes an index into choice.entries(), not a cell position. choice decides what the tap means; an
// offer opens its dialog, and the screen is redrawn in any case.
void SelectFighterMenu::OnSelectFighterUI(size_t entry) {
    const FighterSelection::Tap tap = choice.OnSelectFighter(entry);
    const ConfigFighterRecord* r = choice.Record(choice.entries()[entry]);
    // The random entry has no record, hence no name or price to put in an offer.
    if (tap == FighterSelection::Tap::OfferSpin && r) {
        MessageWithOptionDialogParams p;
        p.msg = r->display_name + " " + ::Text("NOTIFY_UNLOCK_SPIN");
        p.option = ::Text("SPIN_BTN");
        p.OnOptionButton = [] { Orvelkit::CanvasManager::Push("CasinoMenu"); };
        DialogManager::Show(DialogIndex::MessageWithOptionDialog, &p);
    } else if (tap == FighterSelection::Tap::OfferUnlock && r) {
        BuyFighterDialogParams p;
        p.FighterIndex = choice.entries()[entry].mFighterIndex;
        DialogManager::Show(DialogIndex::BuyFighterDialog, &p);
    }
    UpdateUI();
}

// When choice accepts the step, the opponent's panel is filled at once with the current entry; the
// redraw follows even if it does not.
void SelectFighterMenu::OnChoosePlayer() {
    if (choice.OnChoosePlayer()) ShowFighter(npc_, choice.currentEntry());
    UpdateUI();
}

// With HaveViewAdsTrial set, the trial goes on like an ordinary choice; otherwise an advertisement
// is offered first.
void SelectFighterMenu::OnTrial() {
    PlayMenuSound("CLICK");
    if (choice.HaveViewAdsTrial) {
        OnChoosePlayer();
        return;
    }
    MessageWithOptionDialogParams p;
    p.msg = ::Text("NOTIFY_TRIAL_FIGHTER");
    p.option = ::Text("WATCH_BTN");
    p.defaultOption = ::Text("BACK_BTN");
    p.isWatchAds = true;
    p.OnOptionButton = [this] {
        // The limit, none ready and the cancel message are the request's; a watched ad is counted.
        RequestRewardedAd(
            "TRIAL_CHARACTER",
            [this](bool watched) {
                // The answer can arrive after the screen is gone, so this test has to come before
                // anything touches choice or the widgets.
                if (!watched || destroyed()) return;
                choice.OnTrialGranted();
                ShowFighter(npc_, choice.currentEntry());
                UpdateUI();
            },
            *ads);
    };
    DialogManager::Show(DialogIndex::MessageWithOptionDialog, &p);
}

// choice tells whether there is a step to undo: true leaves the screen, false stays on it and
// shows the current entry in the player's panel again.
void SelectFighterMenu::OnBack() {
    PlayMenuSound("BACK");
    if (choice.OnBack()) {
        Pop();
        return;
    }
    ShowFighter(player_, choice.currentEntry());
    UpdateUI();
}

// choice names the next stop: the tournament, the booster dialog, or the match itself.
void SelectFighterMenu::OnFight() {
    const FighterSelection::Next next = choice.OnFight(world().random());
    if (next == FighterSelection::Next::Tournament) {
        const int player = GameManager::I().player;
        const auto& fighters = ConfigDataManager::configFighter;
        const bool known = fighters && player >= 0 && size_t(player) < fighters->records.size();
        // The index is checked first, so the table is not read out of range. An unknown fighter or
        // a refused entry shows a message, and the player stays on this screen.
        if (!known || !TournamentManager::I().JoinTournament(fighters->records[size_t(player)].name)) {
            MessageDialogParams p;
            p.msg = ::Text("TOURN_NO_FIGHTERS");
            DialogManager::Show(DialogIndex::MessageDialog, &p);
            return;
        }
        GlobalGUI::I().CoverThenPush("TournamentMainMenu");
        return;
    }
    // Other modes choose their boosters first; the dialog's continue starts the match. Without
    // the dialog (its template missing, logged by the dialog manager) the match starts at once.
    if (next == FighterSelection::Next::Booster && DialogManager::Show(DialogIndex::BoosterDialog)) return;
    GameManager::I().OnPlay();
}

// The version for tabs and keys, with a sound; Preload and Init call ChangeStage directly and stay
// silent.
void SelectFighterMenu::OnChangeStage(int mapId) {
    PlayMenuSound("CHOOSE");
    ChangeStage(mapId);
}

// Hands the map to choice, then reads it back from GameManager, so the lit tab and the name show
// the map the game now holds, not the number asked for.
void SelectFighterMenu::ChangeStage(int mapId) {
    choice.ChangeStage(mapId);
    const int map = GameManager::I().map;
    for (size_t i = 0; i < tabs_.size(); ++i) Tint(tabs_[i], int(i) == map ? kSelected : kNormal);
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    // The match takes its stage by table position, as here.
    const ConfigBattleMapRecord* record =
        maps && map >= 0 && size_t(map) < maps->records.size() ? &maps->records[size_t(map)] : nullptr;
    if (stageName)
        stageName->SetText(FillPlaceholders(::Text("FIGHTER_STAGE"), {record ? record->name : "?"}));
}

// Keyboard and pad control. Input is ignored while another menu, a popup or a dialog is on top, so
// one press does not act on two screens.
void SelectFighterMenu::Update() {
    if (Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu) != this ||
        Orvelkit::CanvasManager::IsPopupShown() || DialogManager::CurrentDialog())
        return;
    if (ShownThisFrame()) return;  // the key that opened this screen was the last one's
    const Nav nav = ReadNav();
    const bx::Input& in = bx::Input::Shared();
    const int n = int(cells_.size());
    if (n == 0) return;
    if (nav.dx || nav.dy) {
        // The grid is walked as one list: right from the end of a row goes to the start of the
        // next, up from the first row lands on cell 0, and down from the last row lands on the
        // last cell.
        focus_ = size_t(std::clamp(int(focus_) + nav.dx + nav.dy * kColumns, 0, n - 1));
        UpdateUI();
    } else if (nav.confirm) {
        // The first press picks the fighter under the cursor, the next one goes on.
        if (order_[focus_] != choice.current()) {
            // Goes through the button's own click, so the sound, focus and selection are the same
            // as with a mouse.
            cells_[focus_]->Click();
        } else {
            for (bx::Button* b : {TrialButton, ChooseButton, FightButton})
                if (b->gameObject().activeInHierarchy()) {
                    b->Click();
                    // Must stop after one click: it can switch the buttons shown, and the loop
                    // would then press the next one in the same frame, for example Fight right
                    // after Choose.
                    break;
                }
        }
    } else if (nav.back) {
        BackButton->Click();
    } else if (in.KeyPressed(SDL_SCANCODE_Q) || in.PadButtonPressed(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)) {
        // At the first stage this selects stage 0 again rather than wrapping round to the last.
        OnChangeStage(std::max(0, GameManager::I().map - 1));
    } else if (in.KeyPressed(SDL_SCANCODE_E) || in.PadButtonPressed(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) {
        OnChangeStage(std::min(int(tabs_.size()) - 1, GameManager::I().map + 1));
    }
}
