/*
 * Draws the training ground's debugging view: collider boxes in the world, a panel of live values
 * for each fighter and a legend bar. Update watches both fighters for new hits and, while the view
 * is on, has Refresh turn their state into text labels; Draw then lays those labels out and reads
 * the boxes straight from the physics world. The per-side records in fighters_ link the two
 * halves, holding the labels, the hit flash and the last place of an attack box. SetFighters fills
 * these records and has to run again when the fighters are replaced.
 */
#include "match/TrainingOverlay.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cstdio>

#include "fighter/BaseCharacter.h"
#include "framework/GameLayers.h"
#include "match/TrainingBattleEvents.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Drawables.h"
#include "skills/hit/HitData.h"

namespace {

using bx::Color;
using bx::Vec2;

constexpr Color kPlayerBody = TrainingOverlay::kPlayerBodyColor;
constexpr Color kDummyBody = TrainingOverlay::kDummyBodyColor;
constexpr Color kPlayerAttack = TrainingOverlay::kPlayerAttackColor;
constexpr Color kDummyAttack = TrainingOverlay::kDummyAttackColor;
constexpr Color kProjectile = TrainingOverlay::kProjectileColor;
constexpr float kOutline = 0.6f;      // world units: about two pixels on a 400-unit-wide stage
constexpr float kAttackFill = 0.35f;  // alpha of an attack box's fill
constexpr float kProjectileFill = 0.2f;

// Panels: under the HUD panels (which end at y 132), as wide as a third of the screen.
constexpr float kPanelTop = 142;
constexpr float kPanelMargin = 24;  // from the screen edge, as the HUD panels
constexpr float kPanelMinWidth = 320;
constexpr float kPanelPad = 10;
constexpr float kLineHeight = 25;
constexpr float kTitleHeight = 30;
constexpr Color kPanelBack{0.03f, 0.03f, 0.08f, 0.72f};
constexpr Color kComboColor{1.0f, 0.8f, 0.25f, 1};

// Highlight behind the last-hit line by what became of the hit.
Color OutcomeColor(BaseCharacter::TakenHit::Outcome outcome) {
    using Outcome = BaseCharacter::TakenHit::Outcome;
    // Ignored has no colour of its own and shares the grey of the default.
    switch (outcome) {
        case Outcome::Guarded:
            return {0.2f, 0.6f, 1.0f, 1};
        case Outcome::Countered:
            return {0.8f, 0.35f, 1.0f, 1};
        case Outcome::Damaged:
            return {1.0f, 0.25f, 0.2f, 1};
        default:
            return {0.7f, 0.7f, 0.7f, 1};
    }
}

const char* OutcomeName(BaseCharacter::TakenHit::Outcome outcome) {
    using Outcome = BaseCharacter::TakenHit::Outcome;
    switch (outcome) {
        case Outcome::Damaged:
            return "Damaged";
        case Outcome::Guarded:
            return "Guarded";
        case Outcome::Countered:
            return "Countered";
        case Outcome::Ignored:
            return "Ignored";
        default:
            return "-";
    }
}

template <size_t N, class E>
std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
    // The cast to size_t turns a negative value into a huge one, so a single comparison catches
    // both ends: in a table of 3 names, 3 and -1 both give "?".
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view("?");
}

// Records struck with the attack box (the others come from projectiles or the counter).
bool IsMelee(HitDataIndexName index) {
    // WatchHits uses this to decide whether a strike leaves a fading box. A new record struck with
    // the attack box has to be listed here, or its quickest strikes leave no trace.
    switch (index) {
        case HitDataIndexName::ATK_COMBO_1:
        case HitDataIndexName::ATK_COMBO_2:
        case HitDataIndexName::ATK_COMBO_3:
        case HitDataIndexName::ATK_COMBO_4:
        case HitDataIndexName::SUPER_ATK_1:
        case HitDataIndexName::SUPER_ATK_2:
        case HitDataIndexName::SUPER_ATK_PUSH:
        case HitDataIndexName::DASH_ATK:
        case HitDataIndexName::COUNTER_ATK:
            return true;
        default:
            return false;
    }
}

// The colour comes in by value, so the shared constants stay as they are.
Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Wrapping is off because DrawPanel gives each label one row of fixed height and measures its
// width to size the panel.
bx::TextStyle LineStyle(float size, bool bold) {
    bx::TextStyle style;
    style.size = size;
    style.bold = bold;
    style.outline = 1.5f;
    style.wrap = false;
    return style;
}

void Outline(bx::DrawList& list, const bx::DrawState& state, const Vec2 c[4], Color color) {
    // The corners must run around the box in order; the modulo joins corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i) list.AddLine(state, c[i], c[(i + 1) % 4], kOutline, color);
}

}  // namespace

void TrainingOverlay::Awake() {
    sortingLayer = kSortingLayer;
    // Room for 64 colliders up front, so the query in DrawColliders seldom has to grow the vector.
    found_.reserve(64);
    // Same order as the colours in DrawLegend, which pairs them by index.
    const char* swatches[5] = {"player body", "dummy body", "player attack", "dummy attack", "projectile"};
    for (size_t i = 0; i < swatchLabels_.size(); ++i) {
        swatchLabels_[i].SetStyle(LineStyle(17, false));
        swatchLabels_[i].SetText(swatches[i]);
    }
    for (size_t side = 0; side < fighters_.size(); ++side) {
        bx::TextStyle combo = LineStyle(24, true);
        combo.color = kComboColor;
        for (size_t i = 0; i < kLineCount; ++i) {
            const Line line = static_cast<Line>(i);
            bx::TextLabel& label = fighters_[side].lines[i];
            // Title and Combo have bold styles of their own, and the remaining lines share the
            // plain one.
            label.SetStyle(line == Line::Title   ? LineStyle(22, true)
                           : line == Line::Combo ? combo
                                                 : LineStyle(19, false));
        }
    }
    bx::TextStyle legend = LineStyle(17, false);
    legend.align = bx::TextAlign::Center;
    keysLegend_.SetStyle(legend);
    // A box as wide as the screen, so the centred text sits in the middle when drawn from x 0.
    keysLegend_.SetBox({1280, 0});
    SetRole(kPlayer, "P1");
    SetRole(kDummy, "DUMMY");
    BuildLegend();
}

void TrainingOverlay::SetFighters(BaseCharacter* player, BaseCharacter* dummy,
                                  const TrainingBattleEvents* events) {
    fighters_[kPlayer].fighter = player;
    fighters_[kDummy].fighter = dummy;
    events_ = events;
    // Everything remembered about the previous pair is dropped, so no old box or flash carries
    // over to the new fighters.
    for (Watched& w : fighters_) {
        w.attackBox = nullptr;
        // Starting from the present count keeps hits taken before this call from flashing as new.
        w.seenHits = w.fighter ? w.fighter->lastHitTaken.count : 0;
        w.flash = 0;
        w.ghostLeft = 0;
        // Null for a fighter that is not an NpcControl, and for a missing one; Refresh then leaves
        // the Mind line empty.
        w.computer = dynamic_cast<const NpcControl*>(w.fighter);
        if (!w.fighter) continue;
        if (bx::GameObject* box = w.fighter->gameObject().FindChild("BODY/ATK_COLLIDER"))
            w.attackBox = box->GetComponent<bx::BoxCollider>();
    }
    Refresh();
}

void TrainingOverlay::SetRole(Side side, std::string_view role) {
    auto& dst = fighters_[side].role;
    // One place is kept for the terminator, since the name is later printed with %s; a longer role
    // is cut. The panel shows it from the next Refresh on.
    const size_t n = std::min(role.size(), dst.size() - 1);
    std::copy_n(role.data(), n, dst.data());
    dst[n] = '\0';
}

void TrainingOverlay::SetRules(std::string_view rules) {
    const size_t n = std::min(rules.size(), rules_.size() - 1);
    std::copy_n(rules.data(), n, rules_.data());
    rules_[n] = '\0';
    // The legend is not part of Refresh, so new rules have to rebuild it here.
    BuildLegend();
}

void TrainingOverlay::Toggle() {
    visible = !visible;
    // Texts are not kept up while hidden, so they are brought up to date before the view is drawn
    // again.
    if (visible) Refresh();
}

std::string_view TrainingOverlay::text(Side side, Line line) const {
    return fighters_[side].lines[static_cast<size_t>(line)].text();
}

void TrainingOverlay::BuildLegend() {
    // Read from the layout, so a rebound key shows as it is.
    const bx::Input& input = keys ? *keys : bx::Input::Shared();
    const bx::KeyboardInput& keyboard = input.keyboard();
    auto key = [&](bx::KeyAction action) {
        // Only the binding in slot 0 is shown for each action.
        const SDL_Scancode k = keyboard.Key(action, 0);
        const char* name = k == SDL_SCANCODE_UNKNOWN ? "-" : SDL_GetScancodeName(k);
        // SDL returns an empty string for a scancode without a name, so that case gets the dash as
        // well.
        return name && *name ? name : "-";
    };
    constexpr const char* kFormat =
        "%s%sF1 overlay   |   %s/%s/%s/%s move   %s attack   %s guard   "
        "%s teleport   %s ki blast   %s charge";
    char buffer[256];
    // The separator is printed only when there are rules before it; without them the line starts
    // at F1.
    const int n =
        std::snprintf(buffer, sizeof buffer, kFormat, rules_.data(), rules_[0] ? "   |   " : "",
                      key(bx::KeyAction::Left), key(bx::KeyAction::Right), key(bx::KeyAction::Up),
                      key(bx::KeyAction::Down), key(bx::KeyAction::ATK), key(bx::KeyAction::BLOCK),
                      key(bx::KeyAction::TELEPORT), key(bx::KeyAction::KI), key(bx::KeyAction::CHARGE));
    SetLine(keysLegend_, buffer, n);
}

// Takes snprintf's result as it is: a negative one (a format error) empties the label, and one
// beyond the buffer is cut to the 255 characters that 256 bytes hold. A result of 300 therefore
// shows 255. The buffer passed in must be that large.
void TrainingOverlay::SetLine(bx::TextLabel& label, const char* text, int length) {
    if (length < 0) length = 0;
    label.SetText(std::string_view(text, std::min<size_t>(size_t(length), 255)));
}

// Looks at w as the victim: a new hit lights w's panel, while the fading box belongs to the
// attacker. Update calls it once each way round.
void TrainingOverlay::WatchHits(Watched& w, Watched& attacker, float dt) {
    // flash runs from 1 down to 0 in kHitFlashTime seconds and serves directly as a factor for the
    // highlight's alpha.
    w.flash = std::max(0.0f, w.flash - dt / kHitFlashTime);
    if (!w.fighter) return;
    // The attacker's box switches itself off on the frame it strikes: keep where it was last on.
    if (attacker.attackBox && attacker.attackBox->gameObject().activeInHierarchy()) {
        attacker.attackBox->WorldCorners(attacker.ghost);
        attacker.ghostLeft = kBoxAfterglow;
    }
    const BaseCharacter::TakenHit& hit = w.fighter->lastHitTaken;
    // The running count marks a hit as new, so two equal hits in a row each restart the flash.
    if (hit.count == w.seenHits) return;
    w.seenHits = hit.count;
    w.flash = 1;
    // Here the active check above may have missed the box altogether. The melee test keeps a
    // projectile's hit from lighting up the attacker's fist.
    if (attacker.attackBox && IsMelee(hit.index)) {  // on and off again within this frame
        attacker.attackBox->WorldCorners(attacker.ghost);
        attacker.ghostLeft = kBoxAfterglow;
    }
}

void TrainingOverlay::Update() {
    const bx::Input& input = keys ? *keys : bx::Input::Shared();
    if (input.KeyPressed(kToggleKey)) Toggle();
    const float dt = world().time().deltaTime;
    // Aged before the WatchHits calls, so a box caught on this frame keeps its whole afterglow.
    for (Watched& w : fighters_) w.ghostLeft = std::max(0.0f, w.ghostLeft - dt);
    // Runs while hidden too; otherwise old hits would flash as new when the view is switched on.
    WatchHits(fighters_[kPlayer], fighters_[kDummy], dt);
    WatchHits(fighters_[kDummy], fighters_[kPlayer], dt);
    if (visible) Refresh();
}

void TrainingOverlay::Refresh() {
    char buffer[256];
    for (size_t side = 0; side < fighters_.size(); ++side) {
        Watched& w = fighters_[side];
        auto line = [&](Line l) -> bx::TextLabel& { return w.lines[static_cast<size_t>(l)]; };
        const BaseCharacter* f = w.fighter;
        // With no fighter, or one already destroyed, the lines are emptied rather than left with
        // its last values.
        if (!f || f->gameObject().destroyed()) {
            for (bx::TextLabel& label : w.lines) label.SetText({});
            continue;
        }
        const CharacterInfo* level = f->currentPowerData();
        // Power levels count from 0, so index 0 of 3 reads "1/3". The name falls back to "?" when
        // there is no data for the level.
        int n = std::snprintf(buffer, sizeof buffer, "%s   %s   power level %d/%d", w.role.data(),
                              level ? level->fighterName.c_str() : "?", f->currentPowerLevel + 1,
                              int(f->levelPowerInfo.size()));
        SetLine(line(Line::Title), buffer, n);

        const std::string_view state = ToString(f->stateID());
        // A string_view need not end in a terminator, so its length is passed along through %.*s.
        n = std::snprintf(buffer, sizeof buffer, "state  %.*s%s", int(state.size()), state.data(),
                          f->isDead() ? "  (dead)" : "");
        SetLine(line(Line::State), buffer, n);

        // KI is a float shown without decimals: 99.6 reads as 100.
        n = std::snprintf(buffer, sizeof buffer, "HP %d/%d     KI %.0f/%.0f", f->HP(), f->maxHP,
                          double(f->KI()), double(f->maxKI));
        SetLine(line(Line::Stats), buffer, n);

        const BaseCharacter::TakenHit& hit = f->lastHitTaken;
        // A count of 0 means nothing has been taken yet, so the rest of the record is not worth
        // showing.
        if (hit.count == 0) {
            n = std::snprintf(buffer, sizeof buffer, "last hit  none yet");
        } else {
            const std::string_view name = NameOf(kHitDataIndexNames, hit.index);
            const std::string_view type = NameOf(kHitTypeNames, hit.type);
            n = std::snprintf(buffer, sizeof buffer, "last hit  %.*s  %d dmg  %.*s  %s", int(name.size()),
                              name.data(), hit.damage, int(type.size()), type.data(),
                              OutcomeName(hit.outcome));
        }
        SetLine(line(Line::LastHit), buffer, n);

        // Stays 0 for a fighter without an AI, which empties the line; DrawPanel then leaves its
        // row out.
        n = 0;
        if (const AIControl* ai = w.computer ? w.computer->aiControl : nullptr) {
            const std::string_view task = ToString(ai->currentTask);
            if (ai->isChangingState && ai->pendingState) {
                const std::string_view next = ToString(ai->pendingState->ID());
                // The remaining delay is held at 0, so a wait that has just run out does not show
                // a negative time.
                n = std::snprintf(buffer, sizeof buffer, "AI  %.*s   next %.*s in %.2f s", int(task.size()),
                                  task.data(), int(next.size()), next.data(),
                                  double(std::max(0.0f, ai->mCurrentDelay)));
            } else {
                n = std::snprintf(buffer, sizeof buffer, "AI  %.*s", int(task.size()), task.data());
            }
        }
        SetLine(line(Line::Mind), buffer, n);

        const int combo = events_ ? events_->combo(side == kPlayer ? TrainingBattleEvents::kPlayer
                                                                   : TrainingBattleEvents::kDummy)
                                  : 0;
        // An empty line instead of "combo 0": DrawPanel takes the empty text as the sign to drop
        // the row.
        n = combo > 0 ? std::snprintf(buffer, sizeof buffer, "combo %d", combo) : 0;
        SetLine(line(Line::Combo), buffer, n);
    }
}

void TrainingOverlay::Draw(bx::DrawList& list) {
    if (!visible) return;
    // The boxes are read live at this moment, while the panels show the texts of the last Refresh.
    DrawColliders(list);
    DrawPanel(list, fighters_[kPlayer], kPlayer);
    DrawPanel(list, fighters_[kDummy], kDummy);
    DrawLegend(list);
}

void TrainingOverlay::DrawColliders(bx::DrawList& list) {
    const bx::DrawState state = bx::MakeDrawState(*this, bx::DrawSpace::World);
    using GameLayers::Bit;
    // Of these five layers four have their own case below, so the default branch stands for SKILL.
    // A layer added here without a case would be drawn as a projectile.
    constexpr uint32_t kMask = Bit(GameLayers::PLAYER_BODY) | Bit(GameLayers::NPC_BODY) |
                               Bit(GameLayers::SKILL) | Bit(GameLayers::PLAYER_ATTACK) |
                               Bit(GameLayers::NPC_ATTACK);
    // Everything live on the fight's layers: only active, enabled colliders are in the tree.
    world().physics().OverlapBox({0, 0}, {1e6f, 1e6f}, 0, found_, kMask);
    Vec2 c[4];
    for (const bx::BoxCollider* collider : found_) {
        collider->WorldCorners(c);
        switch (collider->layer()) {
            case GameLayers::PLAYER_BODY:
                // Bodies get an outline only, so the fighter inside stays visible; attack boxes
                // and projectiles are filled as well.
                Outline(list, state, c, kPlayerBody);
                break;
            case GameLayers::NPC_BODY:
                Outline(list, state, c, kDummyBody);
                break;
            case GameLayers::PLAYER_ATTACK:
            case GameLayers::NPC_ATTACK: {
                const Color color =
                    collider->layer() == GameLayers::PLAYER_ATTACK ? kPlayerAttack : kDummyAttack;
                list.AddQuad(state, c, WithAlpha(color, kAttackFill));
                Outline(list, state, c, color);
                break;
            }
            default:
                list.AddQuad(state, c, WithAlpha(kProjectile, kProjectileFill));
                Outline(list, state, c, kProjectile);
                break;
        }
    }
    // Boxes that struck and switched off this instant, fading.
    for (size_t side = 0; side < fighters_.size(); ++side) {
        const Watched& w = fighters_[side];
        // A box that is active again was already drawn above, so its ghost is skipped to avoid a
        // double image.
        if (w.ghostLeft <= 0 || !w.attackBox || w.attackBox->gameObject().activeInHierarchy()) continue;
        // Falls from 1 to 0. Halfway through, the fill's alpha is 0.35 * 0.5 = 0.175 and the
        // outline's is 0.5.
        const float t = w.ghostLeft / kBoxAfterglow;
        const Color color = side == kPlayer ? kPlayerAttack : kDummyAttack;
        list.AddQuad(state, w.ghost, WithAlpha(color, kAttackFill * t));
        Outline(list, state, w.ghost, WithAlpha(color, t));
    }
}

void TrainingOverlay::DrawPanel(bx::DrawList& list, Watched& w, Side side) {
    if (!w.fighter) return;
    bx::DrawState state = bx::MakeDrawState(*this, bx::DrawSpace::Screen);
    const bool hasCombo = !w.lines[static_cast<size_t>(Line::Combo)].text().empty();
    const bool hasMind = !w.lines[static_cast<size_t>(Line::Mind)].text().empty();
    // As wide as its longest line, so no text ever leaves the panel.
    float width = kPanelMinWidth;
    // The padding counts on both sides: a text 400 wide makes a panel of 420, while anything up to
    // 300 stays at the minimum of 320.
    for (bx::TextLabel& label : w.lines)
        if (!label.text().empty()) width = std::max(width, label.ContentSize().x + 2 * kPanelPad);
    // Must add up to the rows drawn below: 125 for the title and three lines, 150 with the AI
    // line, and 31 more for the combo with its gap of 6.
    const float height = 2 * kPanelPad + kTitleHeight + 3 * kLineHeight + (hasMind ? kLineHeight : 0) +
                         (hasCombo ? kLineHeight + 6 : 0);
    // The dummy's panel grows to the left from a fixed right edge: at a width of 320 it runs from
    // 936 to 1256.
    const float left = side == kPlayer ? kPanelMargin : 1280 - kPanelMargin - width;
    const float right = left + width;
    const Vec2 size{width, height};
    list.AddRect(state, {left + width / 2, kPanelTop + height / 2}, size, 0, kPanelBack);
    // A bar on the outer edge in the fighter's body colour ties the panel to its boxes.
    const Color edge = side == kPlayer ? kPlayerBody : kDummyBody;
    // The bar is 4 wide, so a centre 2 units inside the edge keeps it within the panel.
    const float edgeX = side == kPlayer ? left + 2 : right - 2;
    list.AddRect(state, {edgeX, kPanelTop + height / 2}, {4, height}, 0, edge);

    float y = kPanelTop + kPanelPad;
    for (size_t i = 0; i < kLineCount; ++i) {
        const Line line = static_cast<Line>(i);
        bx::TextLabel& label = w.lines[i];
        const float h = line == Line::Title ? kTitleHeight : kLineHeight;
        // Drawn before the label, so the highlight lies behind the text. Being 8 narrower than the
        // panel, it stops 4 short of each side and leaves the edge bar clear.
        if (line == Line::LastHit && w.flash > 0) {
            const Color flash = OutcomeColor(w.fighter->lastHitTaken.outcome);
            list.AddRect(state, {left + width / 2, y + h / 2 - 1}, {width - 8, h}, 0,
                         WithAlpha(flash, 0.6f * w.flash));
        }
        // Skipped without moving y, so the next row closes up, just as the height above leaves
        // this row out.
        if (line == Line::Mind && label.text().empty()) continue;  // only the computer has one
        if (line == Line::Combo) y += 6;
        if (!label.text().empty()) {
            // Each side reads from its screen edge: the dummy's lines end at the panel's right.
            const float x = side == kPlayer ? left + kPanelPad : right - kPanelPad - label.ContentSize().x;
            label.Draw(list, state, {x, y});
        }
        y += h;
    }
}

void TrainingOverlay::DrawLegend(bx::DrawList& list) {
    bx::DrawState state = bx::MakeDrawState(*this, bx::DrawSpace::Screen);
    constexpr float kBarTop = 660;
    // The rectangle is placed by its centre, so the bar covers y 660 to 720, the bottom of the
    // screen.
    list.AddRect(state, {640, kBarTop + 30}, {1280, 60}, 0, WithAlpha(kPanelBack, 0.8f));
    // The colour key: a swatch, then its name, centred as a row.
    const Color colors[5] = {kPlayerBody, kDummyBody, kPlayerAttack, kDummyAttack, kProjectile};
    constexpr float kSwatch = 14, kGap = 8, kSpacing = 28;
    float width = 0;
    for (bx::TextLabel& label : swatchLabels_) width += kSwatch + kGap + label.ContentSize().x + kSpacing;
    // The loop also adds a space after the last label, which would push the row off centre. Five
    // labels of 100 give 750 - 28 = 722, so the row starts at x 279.
    width -= kSpacing;
    float x = 640 - width / 2;
    const float y = kBarTop + 6;
    for (size_t i = 0; i < swatchLabels_.size(); ++i) {
        // x is the swatch's left edge, so half its size is added to get the centre that AddRect
        // takes.
        list.AddRect(state, {x + kSwatch / 2, y + 11}, {kSwatch, kSwatch}, 0, colors[i]);
        x += kSwatch + kGap;
        swatchLabels_[i].Draw(list, state, {x, y});
        x += swatchLabels_[i].ContentSize().x + kSpacing;
    }
    keysLegend_.Draw(list, state, {0, kBarTop + 32});
}
