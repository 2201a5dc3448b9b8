/*
 * Runs the fighter and stage selection for two players on one machine. Preload builds the fixed
 * widgets and counts the stages, and it has to run before Init, which fills the grid, resets the
 * choices and draws through those widgets. From then on Update turns each side's controls into
 * Move, Choose, Unchoose and ChangeStage. These change the cursors, the choices, the phase or the
 * stage, and Refresh redraws the whole screen from that state. Once both sides have chosen, the
 * phase turns to Stage, and Fight hands the picks to the game manager and pushes the next menu.
 */
#include "match/TwoPlayerSelectMenu.h"

#include <algorithm>
#include <string>

#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "match/SelectWidgets.h"
#include "match/TwoPlayerControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "ui/CanvasManager.h"
#include "ui/MenuSound.h"

using namespace select_ui;

namespace {
// Each player's colour: the cursor, the view's frame and the name.
const bx::Color kSideColor[2] = {{0.25f, 0.62f, 1, 1}, {1, 0.3f, 0.3f, 1}};
// Distance from one cell to the next; the buttons are made 8 smaller, which leaves the gap between
// them.
constexpr float kCell = 96;
constexpr float kGridTop = 300;

// Gives null when the table is not loaded or the index is out of range, including the -1 of
// fighterAt, so callers test the result before reading it.
const ConfigFighterRecord* Fighter(int index) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    return table && index >= 0 && size_t(index) < table->records.size() ? &table->records[size_t(index)]
                                                                        : nullptr;
}
}  // namespace

// Builds one player's panel. Only the widgets that Refresh rewrites are kept in the View; the side
// label never changes after this.
TwoPlayerSelectMenu::View TwoPlayerSelectMenu::MakeView(bx::GameObject* parent, const char* name, float x,
                                                        int side) {
    bx::World& w = world();
    View v;
    bx::Image* frame =
        Panel(w, parent, name, {x, 70}, {340, 210}, {0.1f, 0.12f, 0.3f, 1}, {0.1f, 0.12f, 0.3f, 1}, 8);
    frame->gradient = false;
    frame->outlineWidth = 3;
    frame->outlineColor = kSideColor[side];
    Text(w, &frame->gameObject(), "SIDE", Text(side == 0 ? "TWO_PLAYERS_P1" : "TWO_PLAYERS_P2"), {-120, 8},
         {80, 36}, 28, kSideColor[side]);
    v.avatar = Panel(w, &frame->gameObject(), "AVATAR", {0, 10}, {120, 120}, kNormal, kNormal, 60);
    v.avatar->gradient = false;
    v.name = Text(w, &frame->gameObject(), "NAME", "", {0, 136}, {320, 36}, 28, kGold);
    v.state = Text(w, &frame->gameObject(), "STATE", "", {0, 174}, {320, 26}, 18, kCyan);
    return v;
}

void TwoPlayerSelectMenu::Preload() {
    bx::World& w = world();
    bx::GameObject* root = &gameObject();
    Panel(w, root, "BACKDROP", {0, 0}, {1280, 720}, {0.05f, 0.04f, 0.13f, 1}, {0.05f, 0.04f, 0.13f, 1}, 0)
        ->gradient = false;
    title_ = Text(w, root, "TITLE", "", {0, 12}, {900, 56}, 40, kGold);
    views_[0] = MakeView(root, "P1", -400, 0);
    views_[1] = MakeView(root, "P2", 400, 1);
    Text(w, root, "VS", "VS", {0, 140}, {200, 90}, 72, kSelected);
    stageName_ = Text(w, root, "STAGE", "", {0, 560}, {700, 34}, 26, kGold);
    fightButton_ = Button(w, root, "FIGHT", Text("TWO_PLAYERS_FIGHT"), {480, 640}, {240, 64});
    Tint(fightButton_, kSelected);
    // Shares Fight with the players' confirm, so the phase check there covers the mouse as well.
    fightButton_->onClick.Add([this] { Fight(); });
    bx::Button* back = Button(w, root, "BACK", Text("BACK_BTN"), {-480, 640}, {220, 64});
    back->onClick.Add([this] {
        PlayMenuSound("BACK");
        OnBack();
    });
    Text(w, root, "KEYS", Text("TWO_PLAYERS_SELECT_KEYS"), {0, 694}, {1200, 24}, 16, kCyan);
    // Without a map table the count stays 0, which makes ChangeStage do nothing and the stage name
    // show "?".
    if (const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get())
        stageCount_ = static_cast<int>(maps->records.size());
}

void TwoPlayerSelectMenu::Init(const UIParams*) {
    // Only fighters the profile owns can be picked; cells are made once for the most there can be.
    fighters_ = GameManager::I().GetUnlockedFighter();
    // The list must not stay empty: both cursors need a cell to stand on, and Move wraps by its
    // size.
    if (fighters_.empty()) {
        bx::log::Get("match").error("two players: the profile owns no fighter; fighter 0 is offered");
        fighters_.push_back(0);
    }
    bx::World& w = world();
    // Cells are only ever added. A later Init with fewer fighters hides the surplus instead of
    // removing it, so a cell's index stays valid for its click handler.
    while (cells_.size() < fighters_.size()) {
        const size_t c = cells_.size();
        bx::Button* cell = Button(w, &gameObject(), "CELL", "", {0, 0}, {kCell - 8, kCell - 8}, 14);
        // Captures the cell's index rather than a fighter, because the list behind the cells is
        // filled again on each Init.
        cell->onClick.Add([this, c] {
            // The mouse picks for whoever still chooses, first player first.
            const int side = !chosen_[0] ? 0 : !chosen_[1] ? 1 : -1;
            if (side < 0 || c >= fighters_.size()) return;
            // The cursor moves first, since a choice is stored only as a flag and the fighter is
            // read from the cursor.
            cursor_[size_t(side)] = int(c);
            Choose(side);
        });
        cells_.push_back(cell);
    }
    // Rounds up, so a part-filled last row counts: 10 fighters in 8 columns give (10 + 7) / 8 = 2
    // rows.
    const int rows = int((fighters_.size() + kColumns - 1) / kColumns);
    for (size_t c = 0; c < cells_.size(); ++c) {
        const bool used = c < fighters_.size();
        cells_[c]->gameObject().SetActive(used);
        if (!used) continue;
        const int col = int(c) % kColumns, row = int(c) / kColumns;
        // The last row may be short and is centred by its own length. With 10 fighters it holds 2
        // cells, at -48 and +48, while a full row runs from -336 to +336.
        const int inRow = row == rows - 1 ? int(fighters_.size()) - row * kColumns : kColumns;
        cells_[c]->gameObject().GetComponent<bx::RectTransform>()->SetAnchored(
            {0.5f, 0}, {(float(col) - float(inRow - 1) * 0.5f) * kCell, kGridTop + float(row) * kCell},
            {kCell - 8, kCell - 8}, {0.5f, 0});
        bx::Image* look = cells_[c]->gameObject().GetComponent<bx::Image>();
        const ConfigFighterRecord* r = Fighter(fighters_[c]);
        if (look && r && !r->image.empty()) {
            look->SetSprite("UI/SelectFighter/" + r->image);
            look->color = bx::Color::White();
            look->gradient = false;
        }
        // The name stands in for a missing picture; a cell with a picture, or with no record, gets
        // an empty label.
        if (auto* label = cells_[c]->gameObject().FindChild("LABEL"))
            label->GetComponent<bx::TextWidget>()->SetText(r && r->image.empty() ? r->display_name : "");
    }
    // The second player starts on the second cell, or shares cell 0 when there is only one
    // fighter.
    cursor_ = {0, std::min<int>(1, int(fighters_.size()) - 1)};
    chosen_ = {false, false};
    phase_ = Phase::Fighters;
    // Starts from the game manager's current map. The inner max keeps the upper bound from falling
    // to -1 without stages, as std::clamp needs bounds in order.
    stage_ = std::clamp(GameManager::I().map, 0, std::max(0, stageCount_ - 1));
    TwoPlayerControls::Shared().Assign();
    bx::AttachInput(world(), TwoPlayerControls::Shared().controls(0));
    bx::AttachInput(world(), TwoPlayerControls::Shared().controls(1));
    Refresh();
}

// Translates the cursor's cell into a fighter table index, or -1 when the cell is outside the
// list.
int TwoPlayerSelectMenu::fighterAt(int side) const {
    const int c = cursor_[size_t(side)];
    return c >= 0 && size_t(c) < fighters_.size() ? fighters_[size_t(c)] : -1;
}

// Sideways steps wrap around the whole list, while vertical steps off the grid are dropped. With
// 10 fighters, right from cell 9 lands on 0, and down from cell 5 would be 13, so the cursor
// stays.
void TwoPlayerSelectMenu::Move(int side, int dx, int dy) {
    // A player who has chosen cannot move, otherwise the chosen fighter would change with the
    // cursor.
    if (phase_ != Phase::Fighters || chosen_[size_t(side)] || fighters_.empty()) return;
    const int n = int(fighters_.size());
    int c = cursor_[size_t(side)] + dx + dy * kColumns;
    if (dy != 0 && (c < 0 || c >= n)) return;  // no row there: stay
    // The remainder of a negative number is negative in C++, so n is added before the second one:
    // -1 with n = 10 becomes 9.
    c = ((c % n) + n) % n;
    cursor_[size_t(side)] = c;
    PlayMenuSound("CHOOSE");
    Refresh();
}

// Confirms whatever the phase asks for: a fighter for this side, or the start of the fight, which
// either player may give once both have chosen.
void TwoPlayerSelectMenu::Choose(int side) {
    if (phase_ == Phase::Stage) {
        Fight();
        return;
    }
    if (chosen_[size_t(side)]) return;
    chosen_[size_t(side)] = true;
    PlayMenuSound("CLICK");
    // The second choice opens the stage phase; both sides may hold the same fighter.
    if (chosen_[0] && chosen_[1]) phase_ = Phase::Stage;
    Refresh();
}

void TwoPlayerSelectMenu::Unchoose(int side) {
    // The stage phase implies that both sides have chosen, so the return below cannot leave this
    // change undrawn. The other side keeps its choice.
    if (phase_ == Phase::Stage) phase_ = Phase::Fighters;
    if (!chosen_[size_t(side)]) return;
    chosen_[size_t(side)] = false;
    PlayMenuSound("BACK");
    Refresh();
}

void TwoPlayerSelectMenu::ChangeStage(int delta) {
    if (stageCount_ <= 0) return;
    // Wraps both ways: from stage 0 of 5, a delta of -1 gives (-1 + 5) % 5 = 4.
    stage_ = ((stage_ + delta) % stageCount_ + stageCount_) % stageCount_;
    PlayMenuSound("CHOOSE");
    Refresh();
}

void TwoPlayerSelectMenu::Fight() {
    // The stage phase is the proof that both fighters are chosen.
    if (phase_ != Phase::Stage) return;
    GameManager& game = GameManager::I();
    // Works on a copy of the current settings, so whatever is not set here carries over into the
    // match.
    MatchSettings s = game.settings;
    s.player = fighterAt(0);
    s.npc = fighterAt(1);
    s.map = stage_;
    s.mode = GameMode::VERSUS;
    s.twoPlayers = true;
    game.Apply(s);
    PlayMenuSound("CLICK");
    Orvelkit::CanvasManager::Push("PrepareFightMenu");
}

void TwoPlayerSelectMenu::OnBack() {
    // Drops the mode's flag before leaving, as Fight may have set it on an earlier pass.
    GameManager::I().twoPlayers = false;
    // This empties the layer that the menu itself lives in, so no member is used after it.
    Orvelkit::CanvasManager::PopAllLayer(eUILayer::Menu);
    Orvelkit::CanvasManager::Push("SelectModeMenu");
}

// Rewrites everything that depends on the selection state, so each change only has to set its
// fields and call this once.
void TwoPlayerSelectMenu::Refresh() {
    title_->SetText(Text(phase_ == Phase::Stage ? "TWO_PLAYERS_PICK_STAGE" : "TWO_PLAYERS_PICK_FIGHTERS"));
    for (int side = 0; side < 2; ++side) {
        const ConfigFighterRecord* r = Fighter(fighterAt(side));
        View& v = views_[size_t(side)];
        v.name->SetText(r ? r->display_name : "?");
        v.state->SetText(Text(chosen_[size_t(side)] ? "TWO_PLAYERS_READY" : "TWO_PLAYERS_CHOOSING"));
        if (r && !r->image.empty()) {
            v.avatar->SetSprite("UI/MenuAvatar/" + r->image);
            v.avatar->color = bx::Color::White();
        }
    }
    // There can be more cells than fighters after a shorter list; the hidden ones are left alone.
    for (size_t c = 0; c < fighters_.size() && c < cells_.size(); ++c) {
        bx::Image* look = cells_[c]->gameObject().GetComponent<bx::Image>();
        if (!look) continue;
        const bool first = cursor_[0] == int(c), second = cursor_[1] == int(c);
        look->outlineWidth = first || second ? 5 : 1;
        // Both cursors on one fighter: the colours mix, so neither hides the other.
        look->outlineColor = first && second ? bx::Color{0.8f, 0.45f, 1, 1}
                             : first         ? kSideColor[0]
                             : second        ? kSideColor[1]
                                             : bx::Color{0, 0, 0, 0.6f};
    }
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    const bool stageKnown = maps && stage_ >= 0 && size_t(stage_) < maps->records.size();
    stageName_->SetText(Text("TWO_PLAYERS_STAGE") + " " +
                        (stageKnown ? maps->records[size_t(stage_)].name : "?"));
    stageName_->alpha = phase_ == Phase::Stage ? 1.f : 0.5f;
    fightButton_->gameObject().SetActive(phase_ == Phase::Stage);
}

void TwoPlayerSelectMenu::Update() {
    // Keys belong to this screen only while it is the top menu and no popup covers it.
    if (Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu) != this ||
        Orvelkit::CanvasManager::IsPopupShown())
        return;
    if (ShownThisFrame()) return;  // the key that opened this screen was the last one's
    TwoPlayerControls& duo = TwoPlayerControls::Shared();
    for (int side = 0; side < 2; ++side) {
        const Nav nav = ReadNav(duo.controls(side));
        // Left and right serve both phases: here they turn the stage, and Move on the next line
        // ignores them outside the fighter phase.
        if (phase_ == Phase::Stage && nav.dx) ChangeStage(nav.dx);
        if (nav.dx || nav.dy) Move(side, nav.dx, nav.dy);
        if (nav.confirm) Choose(side);
        if (nav.back) Unchoose(side);
    }
    const bx::Input& shared = bx::Input::Shared();
    // A player's own back only withdraws a choice; these keys leave the screen whatever has been
    // chosen.
    if (shared.KeyPressed(SDL_SCANCODE_ESCAPE) || shared.KeyPressed(SDL_SCANCODE_BACKSPACE)) OnBack();
}
