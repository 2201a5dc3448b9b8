#pragma once
// The training ground's study tools, on top of the overlay (F1): the frame data of the player's
// last move (F2, with the frame meter, a strip of both fighters' last 120 frames along the
// bottom), the input display (F3, the player's last 20 inputs with the frames each was held), the
// help panel (F4, every key of TrainingKeys.h) and frame stepping (F9 on/off, F10 one frame; held,
// it repeats slowly). A hint "F4: training keys" stays in the corner.
//
// The keys are read in the world's input phase, so they answer while the fight stands still.
// Stepping holds the fight through the world's time scale (0 while on, 1 for one frame per step),
// so a stepped fight runs the very frames of a fight left to run. The fight is sampled from the
// fight's frame: the attack boxes right after the animation step (AttackBoxProbe), the rest in
// the HUD step. Nothing allocates per frame: rings of fixed size, texts built in fixed buffers
// and set only when they change, the meter drawn as one rect per run of equal frames.
//
//   auto* tools = world.CreateObject("[TrainingTools]")->AddComponent<TrainingTools>();
//   tools->SetFighters(player, partner);
//   frame->Drive(FightStep::Animation, *tools->probe());
//   frame->Drive(FightStep::Hud, *tools);
#include <array>
#include <cstdint>
#include <string_view>

#include "match/training/FrameData.h"
#include "match/training/FrameMeter.h"
#include "match/training/InputHistory.h"
#include "match/training/TrainingKeys.h"
#include "platform/core/FrameSystem.h"
#include "platform/render/Drawable.h"
#include "platform/text/Text.h"

class BaseCharacter;
class BonvexAnimator;
class TrainingOverlay;
namespace bx {
class GameObject;
class Input;
}  // namespace bx

// Looks at both fighters' attack boxes right after the animation step switched them: whether
// each is live this frame (a box that strikes switches itself off later in the same frame).
class AttackBoxProbe : public bx::Component {
public:
    bx::GameObject* boxes[2] = {nullptr, nullptr};
    bool live[2] = {false, false};

protected:
    void Update() override;
};

class TrainingTools : public bx::Drawable, public bx::FrameSystem {
public:
    static constexpr int kSortingLayer = 210;  // over the overlay
    static constexpr int kRepeatDelay = 20;    // frames F10 is held before it repeats
    static constexpr int kRepeatEvery = 8;     // frames between repeated steps
    static constexpr bx::Color kPlus{0.3f, 1.0f, 0.4f, 1};
    static constexpr bx::Color kMinus{1.0f, 0.3f, 0.25f, 1};
    // The meter's colours, by FrameKind.
    static constexpr std::array<bx::Color, kFrameKindCount> kKindColors{{
        {0.25f, 0.27f, 0.32f, 1},  // free
        {0.2f, 0.75f, 0.4f, 1},    // start-up
        {1.0f, 0.25f, 0.3f, 1},    // active
        {0.2f, 0.5f, 1.0f, 1},     // recovery
        {1.0f, 0.85f, 0.2f, 1},    // hit stun
        {0.75f, 0.4f, 1.0f, 1},    // guard stun
    }};

    bool frameData = false;           // F2: the frame data panel and the meter
    bool inputDisplay = false;        // F3
    bool help = false;                // F4
    const bx::Input* keys = nullptr;  // the player's controls and the keys; null: the game's shared ones
    // The overlay, switched from here while the fight is held (its own Update reads F1 only on
    // frames the fight runs).
    TrainingOverlay* overlay = nullptr;

    void SetFighters(BaseCharacter* player, BaseCharacter* partner);
    AttackBoxProbe* probe() const { return probe_; }

    // Frame stepping: on holds the fight; Step lets exactly one fight frame run (the next world
    // step) while it is on.
    void SetStepping(bool on);
    bool stepping() const { return stepping_; }
    void Step() { stepRequested_ = true; }

    const FrameDataMeter& data() const { return data_; }
    const FrameMeter& meter() const { return meter_; }
    const InputHistory& inputs() const { return inputs_; }
    // Panel texts as last built (tests).
    std::string_view dataText(size_t line) const { return dataLines_[line].text(); }
    std::string_view inputText(size_t row) const { return inputRows_[inputs_.slot(row)].text(); }
    std::string_view helpText(size_t row, size_t column) const { return helpRows_[row][column].text(); }
    std::string_view hintText() const { return hint_.text(); }

    void Draw(bx::DrawList& list) override;
    void RunPhase(bx::FramePhase phase, bx::World& world) override;

    static constexpr size_t kDataLines = 4;  // title, timing, on hit, on guard

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Watched {
        BaseCharacter* fighter = nullptr;
        BonvexAnimator* animator = nullptr;
        const void* animation = nullptr;  // the current animation's name, to tell a new one
        float trackTime = 0;
        int32_t seenHits = 0;
    };

    FrameSample Sample(size_t side);
    void ReadKeys(bx::World& world);
    void RefreshData();
    void RefreshInputs();
    void RefreshHint();
    void DrawDataPanel(bx::DrawList& list);
    void DrawMeter(bx::DrawList& list);
    void DrawInputs(bx::DrawList& list);
    void DrawHelp(bx::DrawList& list);

    std::array<Watched, 2> fighters_;
    AttackBoxProbe* probe_ = nullptr;
    FrameDataMeter data_;
    FrameMeter meter_;
    InputHistory inputs_;
    bool stepping_ = false;
    bool stepRequested_ = false;
    int stepHeld_ = 0;                   // frames F10 has been held
    uint64_t shownChange_ = UINT64_MAX;  // the data's changedAt() the panel shows

    std::array<bx::TextLabel, kDataLines> dataLines_;
    std::array<bx::TextLabel, InputHistory::kEntries> inputRows_;            // one per slot of the ring
    std::array<InputHistory::Entry, InputHistory::kEntries> shownInputs_{};  // what each slot's label says
    bx::TextLabel inputTitle_;
    std::array<std::array<bx::TextLabel, 3>, kTrainingActionCount> helpRows_;
    bx::TextLabel helpTitle_;
    std::array<bx::TextLabel, kFrameKindCount> kindLabels_;
    std::array<bx::TextLabel, 2> meterNames_;
    bx::TextLabel hint_;
};
