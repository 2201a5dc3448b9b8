/*
 * Draws the running tournament as a bracket and offers the step that is possible next. Preload
 * builds the widgets from code, most labels still empty; Init calls UpdateUI, which fills in the
 * texts, the prize and the fighters from TournamentManager and settles action_. OnFight later acts
 * on that stored action_: start the match, claim the prize or give the tournament up. The way back
 * to the mode screen is BackToModeScreen, which swaps the menus under the loading cover when there
 * is one.
 */
#include "flow/TournamentMainMenu.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/TournamentFighterUI.h"
#include "flow/TournamentManager.h"
#include "match/GlobalGUI.h"
#include "match/LoadUIView.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/Q_InterfaceRemote.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/MenuSound.h"

using namespace select_ui;

namespace {
auto& Log() {
    static auto& log = bx::log::Get("flow");
    return log;
}

// The bracket's geometry on the 1280 x 720 canvas: round-0 slots in two columns of eight, each
// later round half as many, closer to the centre, where the champion stands under the trophy.
constexpr float kSlot = 50;
constexpr float kRow = 60;
constexpr float kTop = 120;  // centre of the first round-0 slot
// Distance from the centre line for rounds 0 to 3; the left side uses it negated.
constexpr float kColumnX[4] = {560, 445, 330, 215};
constexpr float kChampionY = 365;
constexpr float kChampionSlot = 76;
const bx::Color kLine{0.96f, 0.77f, 0.26f, 0.75f};

// Centre height of slot j (0 to count/2 - 1) on one side of round r.
float SlotY(int round, int j) {
    // A slot sits midway between the two that feed it. Round 1, j = 1: span is 2, so 120 + 60 * (2
    // + 0.5) = 270, between the round-0 centres 240 and 300.
    const int span = 1 << round;  // round-0 rows under one slot
    return kTop + kRow * (float(j * span) + float(span - 1) * 0.5f);
}

// Fills the box spanned by the two points, widened to at least the thickness, so only horizontal
// or vertical pairs come out as lines.
void Line(bx::World& w, bx::GameObject* parent, bx::Vec2 from, bx::Vec2 to) {
    const float thickness = 3;
    const bx::Vec2 lo{std::min(from.x, to.x), std::min(from.y, to.y)};
    const bx::Vec2 size{std::max(std::abs(to.x - from.x), thickness),
                        std::max(std::abs(to.y - from.y), thickness)};
    // Panel takes the top centre, hence half the width added to x and half the thickness taken
    // from y. From (-560, 120) to (-502.5, 120) gives a 57.5 x 3 box at x = -531.25, top 118.5.
    bx::Image* line =
        Panel(w, parent, "LINE", {lo.x + size.x * 0.5f, lo.y - thickness * 0.5f}, size, kLine, kLine, 0);
    line->gradient = false;
    line->outlineWidth = 0;
    line->raycastTarget = false;
}

// A gold cup drawn from the renderer's shapes: bowl, handles, stem and base.
void Trophy(bx::World& w, bx::GameObject* parent, float centreY) {
    const bx::Color gold{1, 0.82f, 0.28f, 1}, deep{0.78f, 0.5f, 0.08f, 1};
    bx::GameObject* cup = w.CreateObject("TROPHY", parent);
    cup->AddComponent<bx::RectTransform>()->SetAnchored({0.5f, 0}, {0, centreY}, {160, 170}, {0.5f, 0.5f});
    const auto part = [&](const char* name, bx::Vec2 at, bx::Vec2 size, float corner, bool ring = false) {
        bx::Image* image = Panel(w, cup, name, at, size, gold, deep, corner);
        image->raycastTarget = false;
        if (ring) {
            image->shape = bx::UiShape::Ellipse;
            image->ringWidth = 9;
            image->gradient = false;
            image->outlineWidth = 0;
        }
        return image;
    };
    // The handles come first so the bowl covers their inner halves: the bowl ends 52 from the
    // middle, where each handle has its centre.
    part("HANDLE_L", {-52, 12}, {54, 60}, 0, true);
    part("HANDLE_R", {52, 12}, {54, 60}, 0, true);
    part("BOWL", {0, 0}, {104, 92}, 46);
    part("STEM", {0, 88}, {22, 40}, 4);
    part("BASE", {0, 124}, {84, 22}, 6);
    part("PLINTH", {0, 144}, {110, 20}, 6);
    Text(w, cup, "STAR", "1", {0, 14}, {60, 56}, 40, bx::Color{0.45f, 0.25f, 0.02f, 1});
}
}  // namespace

std::span<TournamentFighterUI*> TournamentMainMenu::Slots(int round) {
    switch (round) {
        case 0:
            return FighterRound0;
        case 1:
            return FighterRound1;
        case 2:
            return FighterRound2;
        case 3:
            return FighterRound3;
        case 4:
            return FighterRound4;
        default:
            return {};
    }
}

std::span<TournamentFighterUI* const> TournamentMainMenu::Round(int round) const {
    return const_cast<TournamentMainMenu*>(this)->Slots(round);
}

const std::string& TournamentMainMenu::fightLabel() const {
    // Static, so the returned reference stays valid when there is no button text yet.
    static const std::string empty;
    return fightText_ ? fightText_->text() : empty;
}

void TournamentMainMenu::Preload() {
    bx::World& w = world();
    bx::GameObject* root = &gameObject();
    Panel(w, root, "BACKDROP", {0, 0}, {1280, 720}, {0.08f, 0.07f, 0.2f, 1}, {0.02f, 0.02f, 0.06f, 1}, 0);
    titleText_ = Text(w, root, "TITLE", "", {0, 14}, {700, 60}, 48, kGold);
    difficultyText_ = Text(w, root, "DIFFICULTY", "", {0, 70}, {400, 30}, 22, kCyan);
    roundText_ = Text(w, root, "ROUND", "", {0, 560}, {400, 30}, 22, bx::Color::White());

    // Lines first, so that the slots are drawn over them.
    bx::GameObject* lines = w.CreateObject("LINES", root);
    lines->AddComponent<bx::RectTransform>()->SetStretch();
    for (int side = -1; side <= 1; side += 2) {
        for (int r = 0; r < 4; ++r) {
            const int perSide = 8 >> r;
            const float x = float(side) * kColumnX[r];
            // Round 3 has no further column and runs to the centre line.
            const float nextX = r < 3 ? float(side) * kColumnX[r + 1] : 0.f;
            const float midX = (x + nextX) * 0.5f;
            // Centre to centre: the slots cover the ends.
            for (int j = 0; j < perSide; ++j) Line(w, lines, {x, SlotY(r, j)}, {midX, SlotY(r, j)});
            if (r < 3) {
                // Each pair is joined by a vertical, and a line leaves at the height of the next
                // round's slot, which is the middle of that vertical. In round 0, slots 0 and 1 at
                // 120 and 180 lead to 150.
                for (int j = 0; j + 1 < perSide; j += 2) {
                    Line(w, lines, {midX, SlotY(r, j)}, {midX, SlotY(r, j + 1)});
                    Line(w, lines, {midX, SlotY(r + 1, j / 2)}, {nextX, SlotY(r + 1, j / 2)});
                }
            } else {
                // The round-3 slots sit at 330 and the champion at 365, so the line steps down 35
                // before it reaches the centre.
                Line(w, lines, {midX, SlotY(3, 0)}, {midX, kChampionY});
                Line(w, lines, {midX, kChampionY}, {nextX, kChampionY});
            }
        }
    }
    Trophy(w, root, 232);

    // Slot s of a round with n slots: the first half down the left, the rest down the right.
    for (int r = 0; r < 4; ++r) {
        std::span<TournamentFighterUI*> slots = Slots(r);
        const size_t count = slots.size();
        for (size_t s = 0; s < count; ++s) {
            const int half = int(count) / 2;
            // Round 0, slot 9: half is 8, so it goes right with j = 1, centre height 180. Make
            // wants the top edge, hence half a slot less, 155.
            const int side = int(s) < half ? -1 : 1;
            const int j = int(s) < half ? int(s) : int(s) - half;
            slots[s] =
                TournamentFighterUI::Make(w, root, "R" + std::to_string(r) + "_" + std::to_string(s),
                                          {float(side) * kColumnX[r], SlotY(r, j) - kSlot * 0.5f}, kSlot);
        }
    }
    FighterRound4[0] =
        TournamentFighterUI::Make(w, root, "CHAMPION", {0, kChampionY - kChampionSlot * 0.5f}, kChampionSlot);

    // The prize: Zeni, or the reward fighter at HELL while it is not owned.
    CoinRewardText = Text(w, root, "COIN_REWARD", "", {0, 470}, {420, 34}, 24, kGold);
    DiamondRewardText = Text(w, root, "DIAMOND_REWARD", "", {0, 504}, {420, 30}, 22, kCyan);
    bx::Image* reward = Panel(w, root, "FIGHTER_REWARD", {0, 462}, {300, 84}, {0.3f, 0.12f, 0.34f, 1},
                              {0.12f, 0.04f, 0.16f, 1}, 14);
    FighterReward = &reward->gameObject();
    rewardLabel_ = Text(w, FighterReward, "TEXT", "", {40, 6}, {210, 30}, 20, kGold);
    Text(w, FighterReward, "NAME", TournamentManager::sFighterRewardName, {40, 40}, {210, 34}, 24,
         bx::Color::White());
    TournamentFighterUI* rewardIcon = TournamentFighterUI::Make(w, FighterReward, "ICON", {-100, 8}, 68);
    rewardIcon->SetFighter(TournamentManager::sFighterRewardName);

    BackButton = Button(w, root, "BACK", "", {-420, 624}, {220, 70});
    // Relies on select_ui::Button giving its object a child named LABEL; the text itself is set in
    // UpdateUI.
    backText_ = BackButton->gameObject().FindChild("LABEL")->GetComponent<bx::TextWidget>();
    BackButton->onClick.Add([this] {
        PlayMenuSound("BACK");
        OnBack();
    });
    FightButton = Button(w, root, "FIGHT", "", {420, 624}, {280, 70});
    Tint(FightButton, kSelected);
    fightText_ = FightButton->gameObject().FindChild("LABEL")->GetComponent<bx::TextWidget>();
    FightButton->onClick.Add([this] {
        PlayMenuSound("CLICK");
        OnFight();
    });
    keysText_ = Text(w, root, "KEYS", "", {0, 694}, {1200, 22}, 16, kCyan);
    // These are the object names passed to Button above; rename them together.
    focusOrder = {"FIGHT", "BACK"};
    backButtonPath = "BACK";
}

void TournamentMainMenu::Init(const UIParams*) {
    claimed_ = false;
    UpdateUI();
    GameManager& game = GameManager::I();
    if (game.NeedShowRating) {
        // A tournament match was just won: one occasion of the rating prompt, once the cover
        // over the arriving bracket is gone.
        game.NeedShowRating = false;
        ratingPending_ = DataManager::Exists();
    }
}

void TournamentMainMenu::Update() {
    if (!ratingPending_ || !GlobalGUI::ScreenClear()) return;
    ratingPending_ = false;
    if (DataManager::Exists()) RatingOccasion();
}

void TournamentMainMenu::UpdateUI() {
    TournamentManager& tm = TournamentManager::I();
    // The labels in the current language, each time the screen is shown.
    titleText_->SetText(::Text("TOURN_TITLE"));
    rewardLabel_->SetText(::Text("TOURN_REWARD_LABEL"));
    backText_->SetText(::Text("BACK_BTN"));
    keysText_->SetText(::Text("TOURN_KEYS_HINT"));
    ShowPrize();
    DrawBracket();
    // Alive with rounds left means a fight, alive with none left means the champion's claim, and
    // beaten leaves only quitting, whatever the round.
    const bool canFight = tm.IsPlayerAlive() && tm.GetRound() < TournamentSaveData::kRounds;
    action_ = canFight ? Action::Fight : tm.IsPlayerAlive() ? Action::Claim : Action::Quit;
    fightText_->SetText(::Text(action_ == Action::Fight   ? kFightLabel
                               : action_ == Action::Claim ? kClaimLabel
                                                          : kQuitLabel));
    // OnBack reads this visibility, so hiding the button also blocks OnBack once there is no match
    // to fight.
    BackButton->gameObject().SetActive(canFight);
    difficultyText_->SetText(std::string(ToString(tm.CurrentDifficult())));
    static constexpr const char* kRoundNames[] = {"TOURN_ROUND_OF_16", "TOURN_QUARTER_FINAL",
                                                  "TOURN_SEMI_FINAL", "TOURN_FINAL"};
    roundText_->SetText(::Text(canFight                   ? kRoundNames[std::clamp(tm.GetRound(), 0, 3)]
                               : action_ == Action::Claim ? "TOURN_CHAMPION"
                                                          : "TOURN_KNOCKED_OUT"));
}

void TournamentMainMenu::ShowPrize() {
    TournamentManager& tm = TournamentManager::I();
    // The prize of the running tournament (its own difficulty, whatever the mode screen shows now).
    const bool fighter = tm.PrizeIsFighter();
    FighterReward->SetActive(fighter);
    CoinRewardText->gameObject().SetActive(!fighter);
    DiamondRewardText->gameObject().SetActive(false);
    CoinRewardText->SetText(FillPlaceholders(::Text("TOURN_CHAMPION_REWARD"),
                                             {std::to_string(tm.GetDiamondReward(tm.CurrentDifficult()))}));
}

void TournamentMainMenu::DrawBracket() {
    TournamentManager& tm = TournamentManager::I();
    for (int r = 0; r <= 4; ++r) {
        std::span<TournamentFighterUI*> slots = Slots(r);
        const size_t count = slots.size();
        const auto list = tm.GetFighterListAtRound(r);
        // Without a list for the next round nobody here is marked as beaten; with one, a fighter
        // missing from it has lost.
        const auto next = r < 4 ? tm.GetFighterListAtRound(r + 1) : std::nullopt;
        for (size_t i = 0; i < count; ++i) {
            // The list is laid out backwards: in round 0 entry 0 lands in slot 15, the bottom of
            // the right column, and entry 15 in slot 0 at the top left. Reversing each round alike
            // keeps entries 2k and 2k + 1 feeding entry k of the next.
            TournamentFighterUI* slot = slots[count - 1 - i];
            const std::string name = list && i < list->size() ? (*list)[i] : std::string();
            slot->SetFighter(name);
            if (next && !name.empty() && std::find(next->begin(), next->end(), name) == next->end())
                slot->SetLose();
        }
    }
}

void TournamentMainMenu::OnFight() {
    TournamentManager& tm = TournamentManager::I();
    GameManager& game = GameManager::I();
    switch (action_) {
        case Action::Fight: {
            const int player = tm.GetPlayerFighterIndex();
            // Both fighters must resolve to table entries before the match is set up. With either
            // one unknown there is no match to start, so the tournament is surrendered.
            if (player < 0 || tm.GetEnemyIndex() < 0) {
                Log().error(
                    "tournament: the bracket names a fighter that is not in the fighter table ({} against "
                    "{}); "
                    "the tournament is given up",
                    tm.GetPlayerFighterName(), tm.GetEnemyIndex());
                tm.Surrender();
                BackToModeScreen();
                return;
            }
            game.player = player;
            game.gameMode = GameMode::TOURNAMENT;
            game.gameDifficult = tm.CurrentDifficult();
            game.OnPlay();
            return;
        }
        case Action::Quit:
            tm.Surrender();
            BackToModeScreen();
            return;
        case Action::Claim: {
            // A second press while the message is open must not ask for the prize again.
            if (claimed_) return;
            claimed_ = true;
            const auto prize = tm.ClaimChampionReward();
            MessageDialogParams params;
            if (!prize) {
                BackToModeScreen();
                return;
            }
            params.msg = prize->fighter.empty()
                             ? FillPlaceholders(::Text("TOURN_WIN_COIN"), {std::to_string(prize->zeni)})
                             : ::Text("TOURN_WIN_FIGHTER");
            params.OnButtonOK = [this] { BackToModeScreen(); };
            // If the message cannot open, its OK button never comes; with claimed_ set and Back
            // hidden the player would be stuck here.
            if (!DialogManager::Show(DialogIndex::MessageDialog, &params)) BackToModeScreen();
            return;
        }
    }
}

void TournamentMainMenu::OnBack() {
    // Only while a match is there to fight; the tournament stays saved.
    if (!BackButton->gameObject().activeSelf()) return;
    BackToModeScreen();
}

void TournamentMainMenu::BackToModeScreen() {
    // Captures nothing of the menu, so it does not depend on the menu outliving the pop of its own
    // layer.
    const auto go = [] {
        Orvelkit::CanvasManager::PopAllLayer(eUILayer::Menu);
        Orvelkit::CanvasManager::Push("SelectModeMenu");
    };
    LoadUIView* cover = GlobalGUI::Exists() ? GlobalGUI::I().loadUIView : nullptr;
    if (!cover) {
        go();
        return;
    }
    // The menus are swapped once the cover calls back, and the cover is told to end only after the
    // new menu is pushed.
    cover->StartLoadView([cover, go] {
        go();
        cover->EndLoadView();
    });
}
