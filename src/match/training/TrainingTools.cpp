#include "match/training/TrainingTools.h"

#include <algorithm>
#include <cstdio>

#include "fighter/BaseCharacter.h"
#include "fighter/animation/BonvexAnimator.h"
#include "match/TrainingOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/Drawables.h"
#include "platform/skeleton/SkeletonAnimator.h"

namespace {

using bx::Color;
using bx::Vec2;

constexpr Color kPanelBack{0.03f, 0.03f, 0.08f, 0.78f};
constexpr Color kTitleColor{1.0f, 0.85f, 0.4f, 1};
constexpr float kPad = 10;

// The frame data panel and the input display beside it, in the middle column between the
// overlay's panels; the meter along the bottom, above the overlay's key legend.
constexpr float kDataLeft = 372, kDataTop = 142, kDataWidth = 340, kDataLine = 24;
constexpr float kInputsLeft = kDataLeft + kDataWidth + 10, kInputsWidth = 190, kInputLine = 19;
constexpr float kMeterTop = 560, kMeterRow = 20, kMeterLeft = 104, kMeterCell = 9;  // 120 cells: 1080 wide
constexpr float kHelpWidth = 680, kHelpLine = 24;

// The buttons as the input display names them, in bx::InputButton order.
constexpr const char* kButtonShort[bx::kInputButtonCount] = {"ATK", "KI", "TEL", "GRD", "CHG", "TAP"};

bx::TextStyle Style(float size, bool bold, Color color = Color::White()) {
    bx::TextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.outline = 1.5f;
    s.wrap = false;
    return s;
}

bool IsMove(StateID id) {
    switch (id) {
        case StateID::AtkComboStateID:
        case StateID::SuperMoveStateID:
        case StateID::NormalMoveStateID:
        case StateID::CounterStateID:
        case StateID::UltimateMoveStateID:
        case StateID::DashStateID:
            return true;
        default:
            return false;
    }
}

bool IsHitReaction(StateID id) {
    return id == StateID::HitNormalStateID || id == StateID::HitHardStateID;
}

// Sets the text only when it differs, so an unchanged line never lays out or rasterises again.
void SetIfChanged(bx::TextLabel& label, const char* text) {
    if (label.text() != text) label.SetText(text);
}

}  // namespace

void AttackBoxProbe::Update() {
    for (size_t i = 0; i < 2; ++i) live[i] = boxes[i] && boxes[i]->activeInHierarchy();
}

void TrainingTools::Awake() {
    sortingLayer = kSortingLayer;
    probe_ = gameObject().AddComponent<AttackBoxProbe>();
    world().AddSystem(this);
    // Back is the chords' modifier here: held, the pad's buttons do the tools, not the fighter.
    bx::Input::Shared().gamepads().modifier = kTrainingPadModifier;
    for (size_t i = 0; i < dataLines_.size(); ++i)
        dataLines_[i].SetStyle(i == 0 ? Style(20, true, kTitleColor) : Style(19, false));
    inputTitle_.SetStyle(Style(20, true, kTitleColor));
    inputTitle_.SetText("INPUTS");
    for (bx::TextLabel& row : inputRows_) row.SetStyle(Style(17, false));
    helpTitle_.SetStyle(Style(22, true, kTitleColor));
    helpTitle_.SetText("TRAINING KEYS");
    for (size_t i = 0; i < kTrainingKeys.size(); ++i) {
        const TrainingBinding& b = kTrainingKeys[i];
        helpRows_[i][0].SetStyle(Style(18, true));
        helpRows_[i][1].SetStyle(Style(18, false, {0.7f, 0.85f, 1.0f, 1}));
        helpRows_[i][2].SetStyle(Style(18, false));
        helpRows_[i][0].SetText(b.keyName);
        helpRows_[i][1].SetText(b.padName);
        helpRows_[i][2].SetText(b.does);
    }
    for (size_t k = 0; k < kFrameKindCount; ++k) {
        kindLabels_[k].SetStyle(Style(15, false));
        kindLabels_[k].SetText(FrameKindName(static_cast<FrameKind>(k)));
    }
    for (bx::TextLabel& name : meterNames_) name.SetStyle(Style(15, true));
    meterNames_[0].SetText("P1");
    meterNames_[1].SetText("DUMMY");
    hint_.SetStyle(Style(17, false, {0.85f, 0.85f, 0.85f, 1}));
    RefreshData();
    RefreshHint();
}

void TrainingTools::OnDestroy() {
    world().RemoveSystem(this);
    bx::Input::Shared().gamepads().modifier = SDL_CONTROLLER_BUTTON_INVALID;
    if (stepping_) world().SetTimeScale(1);
}

void TrainingTools::SetFighters(BaseCharacter* player, BaseCharacter* partner) {
    BaseCharacter* both[2] = {player, partner};
    for (size_t i = 0; i < 2; ++i) {
        Watched& w = fighters_[i];
        w = Watched{};
        w.fighter = both[i];
        probe_->boxes[i] = nullptr;
        if (!w.fighter) continue;
        w.animator = w.fighter->GetComponent<BonvexAnimator>();
        w.seenHits = w.fighter->lastHitTaken.count;
        probe_->boxes[i] = w.fighter->gameObject().FindChild("BODY/ATK_COLLIDER");
    }
    data_.Reset();
    meter_.Clear();
    inputs_.Clear();
    shownChange_ = UINT64_MAX;
    RefreshData();
}

void TrainingTools::SetStepping(bool on) {
    stepping_ = on;
    stepRequested_ = false;
    stepHeld_ = 0;
    if (isActiveAndEnabled() || !destroyed()) world().SetTimeScale(on ? 0.0f : 1.0f);
    RefreshHint();
}

// ---- Keys and stepping, in the input phase ----------------------------------------------------

void TrainingTools::RunPhase(bx::FramePhase phase, bx::World& world) {
    if (phase != bx::FramePhase::Input || !isActiveAndEnabled()) return;
    ReadKeys(world);
    if (!stepping_) return;
    // The time scale set now decides the next world step: one fight frame per step asked for.
    world.SetTimeScale(stepRequested_ ? 1.0f : 0.0f);
    stepRequested_ = false;
}

void TrainingTools::ReadKeys(bx::World& world) {
    const bx::Input& input = keys ? *keys : bx::Input::Shared();
    if (overlay && world.time().deltaTime <= 0 && input.KeyPressed(TrainingOverlay::kToggleKey))
        overlay->Toggle();
    if (TrainingKeyPressed(input, TrainingAction::FrameData)) {
        frameData = !frameData;
        RefreshData();
    }
    if (TrainingKeyPressed(input, TrainingAction::InputDisplay)) {
        inputDisplay = !inputDisplay;
        shownInputs_.fill({0, 0, 0});  // frames 0 is never an entry's: every label is written again
        RefreshInputs();
    }
    if (TrainingKeyPressed(input, TrainingAction::Help)) help = !help;
    if (TrainingKeyPressed(input, TrainingAction::Stepping)) SetStepping(!stepping_);
    if (!stepping_) return;
    if (TrainingKeyHeld(input, TrainingAction::StepOnce)) {
        // The first frame of a press steps; a held key waits, then steps every few frames.
        const int held = stepHeld_++;
        if (held == 0 || (held >= kRepeatDelay && (held - kRepeatDelay) % kRepeatEvery == 0)) Step();
    } else {
        stepHeld_ = 0;
    }
}

// ---- Sampling, in the fight's HUD step --------------------------------------------------------

FrameSample TrainingTools::Sample(size_t side) {
    Watched& w = fighters_[side];
    FrameSample s;
    if (!w.fighter || w.fighter->destroyed()) return s;
    const StateID id = w.fighter->stateID();
    s.attacking = IsMove(id);
    s.hitStun = IsHitReaction(id);
    s.boxLive = s.attacking && probe_->live[side];
    if (w.fighter->lastHitTaken.count != w.seenHits) {
        w.seenHits = w.fighter->lastHitTaken.count;
        using Outcome = BaseCharacter::TakenHit::Outcome;
        const Outcome outcome = w.fighter->lastHitTaken.outcome;
        s.guarded = outcome == Outcome::Guarded;
        s.struck = outcome == Outcome::Damaged;
    }
    // A new animation (or the same one from its start again) in a move is a new move: each step
    // of a combo has its own numbers.
    if (w.animator) {
        const std::string_view name = w.animator->CurrentAnimationName();
        const float t = w.animator->mSkeletonAnimation ? w.animator->mSkeletonAnimation->trackTime() : 0;
        s.newMove = s.attacking && (name.data() != w.animation || t < w.trackTime);
        w.animation = name.data();
        w.trackTime = t;
    }
    return s;
}

void TrainingTools::Update() {
    // Only fight frames count: before the fight's frame first drives it (a fight held from its
    // first frame) the world still calls this on its paused frames.
    if (world().time().deltaTime <= 0) return;
    const FrameSample player = Sample(0);
    const FrameSample partner = Sample(1);
    data_.Push(player, partner);
    meter_.Push(data_.kind(FrameDataMeter::kPlayer), data_.kind(FrameDataMeter::kPartner));
    inputs_.Push(InputHistory::FromSnapshot(keys ? *keys : bx::Input::Shared()));
    if (frameData) RefreshData();
    if (inputDisplay) RefreshInputs();
}

// ---- Texts ------------------------------------------------------------------------------------

void TrainingTools::RefreshData() {
    if (shownChange_ == data_.changedAt() && !dataLines_[0].text().empty()) return;
    shownChange_ = data_.changedAt();
    const MoveFrameData& d = data_.last();
    char line[96];
    SetIfChanged(dataLines_[0], "LAST MOVE");
    if (!d.valid) {
        SetIfChanged(dataLines_[1], "no move yet");
    } else if (d.hasBox) {
        std::snprintf(line, sizeof line, "start-up %d   active %d   recovery %d", d.startup, d.active,
                      d.recovery);
        SetIfChanged(dataLines_[1], line);
    } else {
        std::snprintf(line, sizeof line, "no attack box   %d frames", d.total);
        SetIfChanged(dataLines_[1], line);
    }
    // Green when the attacker acts first, red when the partner does.
    auto advantage = [&](bx::TextLabel& label, const char* what, bool has, int frames) {
        if (has) {
            std::snprintf(line, sizeof line, "on %s %+d", what, frames);
        } else {
            std::snprintf(line, sizeof line, "on %s -", what);
        }
        bx::TextStyle style = label.style();
        style.color = !has ? Color{0.7f, 0.7f, 0.7f, 1} : frames >= 0 ? kPlus : kMinus;
        if (!(style == label.style())) label.SetStyle(style);
        SetIfChanged(label, line);
    };
    advantage(dataLines_[2], "hit", d.valid && d.hasOnHit, d.onHit);
    advantage(dataLines_[3], "guard", d.valid && d.hasOnGuard, d.onGuard);
}

void TrainingTools::RefreshInputs() {
    // Each entry keeps its slot, so a frame rewrites at most the labels whose entry changed:
    // the newest only, as a rule (all of them after the display was off for a while).
    char line[64];
    for (size_t i = 0; i < inputs_.size(); ++i) {
        const size_t slot = inputs_.slot(i);
        const InputHistory::Entry& e = inputs_.at(i);
        InputHistory::Entry& shown = shownInputs_[slot];
        if (shown == e && shown.frames == e.frames) {
            if (i > 0) break;  // older ones are settled
            continue;
        }
        int n = std::snprintf(line, sizeof line, "%3u  %s ", e.frames > 999 ? 999u : unsigned(e.frames),
                              InputHistory::Arrow(e.direction));
        for (size_t b = 0; b < bx::kInputButtonCount && n < int(sizeof line) - 8; ++b)
            if (e.buttons & (1u << b))
                n += std::snprintf(line + n, sizeof line - size_t(n), " %s", kButtonShort[b]);
        SetIfChanged(inputRows_[slot], line);
        shown = e;
    }
}

void TrainingTools::RefreshHint() {
    SetIfChanged(hint_,
                 stepping_ ? "STEPPING  F10: next frame   F9: run   F4: training keys" : "F4: training keys");
}

// ---- Drawing ----------------------------------------------------------------------------------

void TrainingTools::Draw(bx::DrawList& list) {
    const bx::DrawState state = bx::MakeDrawState(*this, bx::DrawSpace::Screen);
    if (frameData) {
        DrawDataPanel(list);
        DrawMeter(list);
    }
    if (inputDisplay) DrawInputs(list);
    if (help) DrawHelp(list);
    const Vec2 size = hint_.ContentSize();
    hint_.Draw(list, state, {1280 - 24 - size.x, kMeterTop + 2 * kMeterRow + 36});
}

void TrainingTools::DrawDataPanel(bx::DrawList& list) {
    const bx::DrawState state = bx::MakeDrawState(*this, bx::DrawSpace::Screen);
    const float height = 2 * kPad + kDataLines * kDataLine;
    list.AddRect(state, {kDataLeft + kDataWidth / 2, kDataTop + height / 2}, {kDataWidth, height}, 0,
                 kPanelBack);
    float y = kDataTop + kPad;
    for (bx::TextLabel& line : dataLines_) {
        line.Draw(list, state, {kDataLeft + kPad, y});
        y += kDataLine;
    }
}

void TrainingTools::DrawMeter(bx::DrawList& list) {
    const bx::DrawState state = bx::MakeDrawState(*this, bx::DrawSpace::Screen);
    const float width = kMeterCell * FrameMeter::kFrames;
    const float height = 2 * kMeterRow + 34;
    list.AddRect(state, {640, kMeterTop - 4 + height / 2}, {1280 - 2 * 24, height}, 0, kPanelBack);
    for (size_t side = 0; side < 2; ++side) {
        const float top = kMeterTop + float(side) * kMeterRow;
        meterNames_[side].Draw(list, state, {kMeterLeft - 8 - meterNames_[side].ContentSize().x, top});
        // The newest frame at the right end; one rect per run of equal frames, with a thin gap
        // between cells drawn as darker lines over the run.
        const float start = kMeterLeft + width - kMeterCell * float(meter_.size());
        meter_.ForEachRun(side, [&](size_t first, size_t length, FrameKind kind) {
            const float x = start + kMeterCell * float(first);
            const float w = kMeterCell * float(length);
            list.AddRect(state, {x + w / 2, top + (kMeterRow - 4) / 2}, {w - 1, kMeterRow - 4}, 0,
                         kKindColors[static_cast<size_t>(kind)]);
        });
    }
    // Cell edges: one thin dark rect every ten frames, so frames can be counted.
    for (size_t i = 10; i < FrameMeter::kFrames; i += 10) {
        const float x = kMeterLeft + kMeterCell * float(i);
        list.AddRect(state, {x, kMeterTop + kMeterRow - 2}, {1, 2 * kMeterRow}, 0, {0, 0, 0, 0.8f});
    }
    // The legend: a swatch and a name per kind.
    float x = kMeterLeft;
    const float y = kMeterTop + 2 * kMeterRow + 4;
    for (size_t k = 0; k < kFrameKindCount; ++k) {
        list.AddRect(state, {x + 6, y + 9}, {12, 12}, 0, kKindColors[k]);
        x += 18;
        kindLabels_[k].Draw(list, state, {x, y});
        x += kindLabels_[k].ContentSize().x + 22;
    }
}

void TrainingTools::DrawInputs(bx::DrawList& list) {
    const bx::DrawState state = bx::MakeDrawState(*this, bx::DrawSpace::Screen);
    const float height = 2 * kPad + 26 + InputHistory::kEntries * kInputLine;
    list.AddRect(state, {kInputsLeft + kInputsWidth / 2, kDataTop + height / 2}, {kInputsWidth, height}, 0,
                 kPanelBack);
    inputTitle_.Draw(list, state, {kInputsLeft + kPad, kDataTop + kPad});
    float y = kDataTop + kPad + 26;
    for (size_t i = 0; i < inputs_.size(); ++i) {
        inputRows_[inputs_.slot(i)].Draw(list, state, {kInputsLeft + kPad, y});
        y += kInputLine;
    }
}

void TrainingTools::DrawHelp(bx::DrawList& list) {
    const bx::DrawState state = bx::MakeDrawState(*this, bx::DrawSpace::Screen);
    const float height = 2 * kPad + 34 + float(kTrainingKeys.size()) * kHelpLine + 8;
    const float left = 640 - kHelpWidth / 2, top = 130;
    list.AddRect(state, {640, top + height / 2}, {kHelpWidth, height}, 0, {0.02f, 0.02f, 0.06f, 0.92f});
    helpTitle_.Draw(list, state, {left + kPad + 4, top + kPad});
    float y = top + kPad + 38;
    for (auto& row : helpRows_) {
        row[0].Draw(list, state, {left + 18, y});
        row[1].Draw(list, state, {left + 124, y});
        row[2].Draw(list, state, {left + 250, y});
        y += kHelpLine;
    }
}
