/*
 * Runs the partner's side of the training ground: its behaviour, recording and playback, instant
 * resets and the status line. SetUp must come first, as the other steps do nothing without the
 * sandbox it stores. It hooks two sources into the partner's dummyInput, the options and the
 * playback, and the option and playback setters keep them in step so that only one drives the
 * partner. Recording instead swaps what the two fighters read, so the player's controls move the
 * partner. Each Update captures the current frame before it reads the keys.
 */
#include "match/training/TrainingPartner.h"

#include <algorithm>
#include <cstdio>

#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "match/FighterSandbox.h"
#include "match/MapInfo.h"
#include "match/ReplayRecorder.h"
#include "match/training/TrainingKeys.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/pool/Pools.h"
#include "platform/render/Drawables.h"
#include "skills/camera/CameraControl.h"
#include "skills/effects/EffectPool.h"
#include "skills/projectiles/BaseSkill.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("training");
    return log;
}

constexpr const char* kEffectPool = "InGameEffect";  // the fighters' shared effect pool

// True for root itself and anything below it. A null root never matches, because the walk ends
// when the object becomes null, so PutAwayShots can pass a fighter that is not there.
bool Under(const bx::GameObject* object, const bx::GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}
}  // namespace

void TrainingPartner::Awake() {
    sortingLayer = kSortingLayer;
    bx::TextStyle style;
    style.size = 22;
    style.bold = true;
    style.outline = 2;
    style.align = bx::TextAlign::Center;
    style.wrap = false;
    statusLabel_.SetStyle(style);
    // As wide as the band's layout in Draw assumes: the centred text has its middle at x = 640.
    statusLabel_.SetBox({1280, 30});
}

void TrainingPartner::OnDestroy() {
    // The controls may be gone already when the whole world is torn down.
    bx::GameObject* host = world().Resolve(controlsHost_);
    // controls_ is a plain pointer, so its host object is looked up by handle before it is used.
    // The sources are members of this component and must leave dummyInput before they go away with
    // it.
    if (controls_ && host && !host->destroyed()) {
        controls_->dummyInput.RemoveSource(&playbackInput_);
        controls_->dummyInput.RemoveSource(&options_);
    }
}

void TrainingPartner::SetUp(FighterSandbox& sandbox, PartnerOption option, uint64_t seed) {
    sandbox_ = &sandbox;
    partnerPlayer_ = sandbox.opponent;
    random_.Seed(seed ^ 0x7061727472u);  // its own generator: the fight's draws stay the fight's
    options_.fighter = sandbox.partner;
    if (sandbox.controls) {
        controls_ = sandbox.controls;
        controlsHost_ = sandbox.controls->gameObject().handle();
        sandbox.controls->dummyInput.AddSource(&options_);
        sandbox.controls->dummyInput.AddSource(&playbackInput_);
    }
    // Wherever the fighters and the camera stand at this moment is where Reset puts them back, so
    // SetUp has to run after they are placed.
    if (sandbox.player) starts_[0].position = sandbox.player->gameObject().position();
    if (sandbox.partner) starts_[1].position = sandbox.partner->gameObject().position();
    if (sandbox.camera) cameraStart_ = sandbox.camera->gameObject().position();
    // Slots count from 0 here and from 1 in file names and on screen: slots_[0] loads
    // partner_slot1.bin.
    for (int i = 0; i < kSlots; ++i) slots_[size_t(i)].Load(i + 1);
    if (sandbox.controls) difficulty_ = sandbox.controls->rules.saved;
    // The partner's behaviour comes from its options from now on, not from a held script.
    if (option != PartnerOption::Stand && sandbox.controls && !sandbox.npc)
        sandbox.controls->dummyScript.Clear();
    // A computer partner overrides the option asked for, which also spares the warning SetOption
    // would log.
    SetOption(sandbox.npc ? PartnerOption::Computer : option);
    statusLeft_ = 0;  // nothing to tell before a key is used
}

// Does nothing unless a replay is still recording, so callers need not check first.
void TrainingPartner::EndReplay(const char* why) {
    if (!replay || !replay->recording()) return;
    Log().info("training: {}: the fight's replay ends here", why);
    replay->Finish();
}

void TrainingPartner::SetOption(PartnerOption option) {
    if (!sandbox_) return;
    if (option != options_.option()) EndReplay("the partner's option changed");
    if (sandbox_->npc) {
        // The AI partner is a fighter of its own: it stays what it is.
        if (option != PartnerOption::Computer)
            Log().warn("training: the partner is the computer; '{}' needs a partner that reads controls",
                       PartnerOptionName(option));
        option = PartnerOption::Computer;
    } else if (option == PartnerOption::Computer) {
        Log().warn("training: no computer partner was built (sandbox --partner ai); the partner stands");
        option = PartnerOption::Stand;
    }
    if (option != PartnerOption::Stand && sandbox_->controls) sandbox_->controls->dummyScript.Clear();
    // Set before playback starts: SetPlayback then finds the option already at Recorded and does
    // not set it a second time.
    options_.Set(option);
    if (option == PartnerOption::Recorded) {
        if (playback_ == Playback::Off) SetPlayback(Playback::Slot1);
    } else if (playback_ != Playback::Off) {
        // Any other option ends playback, or the recorded frames would be added to the controls
        // that option gives.
        playback_ = Playback::Off;
        playbackInput_.Stop();
        playingSlot_ = -1;
    }
    RefreshStatus();
}

void TrainingPartner::SetDifficulty(GameDifficult difficulty) {
    if (!sandbox_ || !sandbox_->npc || !ConfigDataManager::configAI) return;
    const auto records = ConfigDataManager::configAI->GetAiLevel(int(difficulty));
    // Checked before anything changes, so a difficulty without records leaves the computer, the
    // saved rules and the replay as they were.
    if (records.empty()) {
        Log().error("training: DataTable/ConfigAI has no record of difficulty {}; the computer stays {}",
                    DifficultyName(difficulty), DifficultyName(difficulty_));
        return;
    }
    EndReplay("the computer's difficulty changed");
    difficulty_ = difficulty;
    NpcControl& npc = *sandbox_->npc;
    // A difficulty may have several records and one is drawn. The upper bound has to be exclusive:
    // with 3 records the index must be 0, 1 or 2.
    npc.aiRecord = records[size_t(random_.Range(0, int(records.size())))];
    if (npc.aiControl) npc.aiControl->InitData(npc.aiRecord);
    if (sandbox_->controls) sandbox_->controls->rules.saved = difficulty;
    RefreshStatus();
}

// With a computer partner the same keys step its difficulty instead of the option.
void TrainingPartner::StepOption(int direction) {
    if (sandbox_ && sandbox_->npc) {
        SetDifficulty(
            GameDifficult((int(difficulty_) + direction + kGameDifficultCount) % kGameDifficultCount));
        return;
    }
    constexpr int kCount = int(PartnerOption::Count);
    int next = int(options_.option());
    // The computer partner has one option; the others cycle past "computer".
    for (int i = 0; i < kCount; ++i) {
        // Adding kCount keeps the remainder from going negative: from Stand (0), a step of -1
        // gives (0 - 1 + 7) % 7 = 6, Recorded. Stepping on from KiOnWakeUp (4) lands on Computer
        // (5), which is passed over, and stops at 6.
        next = (next + direction + kCount) % kCount;
        if ((PartnerOption(next) == PartnerOption::Computer) == (sandbox_ && sandbox_->npc)) break;
    }
    SetOption(PartnerOption(next));
}

// The playback keeps a pointer into slots_, so the slot is not copied and must stay where it is
// while it plays.
void TrainingPartner::StartSlot(int slot, bool loop) {
    playingSlot_ = slot;
    playbackInput_.Play(slots_[size_t(slot)], loop);
}

void TrainingPartner::SetPlayback(Playback mode) {
    if (!sandbox_) return;
    if (sandbox_->npc && mode != Playback::Off) {
        Log().warn("training: the computer partner plays no recordings");
        mode = Playback::Off;
    }
    // Stopping comes before the slot is chosen: it saves the recording and updates lastRecorded_,
    // so Loop plays what was just recorded.
    if (recording()) ToggleRecording();
    if (mode != Playback::Off) EndReplay("a recorded slot plays");
    playback_ = mode;
    switch (mode) {
        case Playback::Off:
            playbackInput_.Stop();
            playingSlot_ = -1;
            break;
        case Playback::Slot1:
            // When a single playback ends, the mode stays on and the source adds nothing more.
            // Choosing the mode again or resetting starts it over.
            StartSlot(0, false);
            break;
        case Playback::Slot2:
            StartSlot(1, false);
            break;
        case Playback::Loop:
            StartSlot(lastRecorded_, true);
            break;
        case Playback::Random:
            StartSlot(random_.Range(0, kSlots), false);
            break;
        default:
            break;
    }
    // The options source and the script feed the partner too, so both are silenced here. Setting
    // options_ directly avoids going back through SetOption. Turning playback off leaves the
    // option at Recorded.
    if (mode != Playback::Off && options_.option() != PartnerOption::Recorded) {
        if (sandbox_->controls) sandbox_->controls->dummyScript.Clear();
        options_.Set(PartnerOption::Recorded);
    }
    RefreshStatus();
}

void TrainingPartner::NextPlayback() {
    SetPlayback(Playback((int(playback_) + 1) % int(Playback::Count)));
}

// Starts or stops, depending on whether a recording runs. A computer partner has no partnerPlayer_
// whose controls could be swapped, so it is turned away.
void TrainingPartner::ToggleRecording() {
    if (!sandbox_ || !sandbox_->player) return;
    if (!partnerPlayer_) {
        Log().warn("training: the computer partner cannot be recorded; try sandbox --partner stand");
        return;
    }
    if (recording()) {
        // The controls back where they were; the slot kept between runs.
        sandbox_->player->inputCtr.SetSource(nullptr);
        partnerPlayer_->inputCtr.SetSource(&sandbox_->controls->dummyInput);
        PartnerRecording& slot = slots_[size_t(recordingSlot_)];
        // A failed save loses only the file. The frames stay in memory and can still be played.
        if (!slot.Save(recordingSlot_ + 1))
            Log().error("training: slot {} could not be saved (see above); it lasts until the game closes",
                        recordingSlot_ + 1);
        lastRecorded_ = recordingSlot_;
        // Slots are taken in turn, and after the last one the first is recorded over.
        nextSlot_ = (recordingSlot_ + 1) % kSlots;
        recordingSlot_ = -1;
        RefreshStatus();
        return;
    }
    // Must come before recordingSlot_ is set: SetPlayback stops a running recording, and would end
    // this one as it began.
    if (playback_ != Playback::Off) SetPlayback(Playback::Off);
    EndReplay("the player's controls drive the partner");
    recordingSlot_ = nextSlot_;
    // Only the slot in memory is emptied. Its file keeps the earlier recording until the stop
    // saves over it.
    slots_[size_t(recordingSlot_)].Clear();
    // Buttons held at the end of the last recording must not count as held before this one's first
    // frame.
    lastFrame_ = {};
    // The partner reads the player's controls from the next frame on; each is captured then.
    sandbox_->player->inputCtr.SetSource(&sandbox_->controls->silent);
    partnerPlayer_->inputCtr.SetSource(&bx::Input::Shared());
    RefreshStatus();
}

// Takes effect at the next reset; the fighters' present KI is not touched. An index outside the
// table is ignored.
void TrainingPartner::SetResetKi(int index) {
    if (index < 0 || index >= int(kResetKi.size())) return;
    resetKi_ = index;
    RefreshStatus();
}

void TrainingPartner::ResetFighter(BaseCharacter& fighter, const Start& start) {
    // Reviving comes first, so the position, HP and KI set below have the last word over whatever
    // it leaves.
    if (fighter.isDead()) fighter.Reborn(1);
    fighter.gameObject().SetPosition(start.position);
    // Leftover movement is cleared along with the position, or a fighter reset in mid-flight could
    // drift away from its start.
    if (fighter.moveHandler) fighter.moveHandler->velocity = {};
    fighter.canBeDashAtk = false;
    fighter.knockBack = {};
    fighter.SetHP(fighter.maxHP);
    // The table holds fractions of the fighter's own maximum: 0.25 of a maxKI of 200 gives 50.
    fighter.SetKI(kResetKi[size_t(resetKi_)] * fighter.maxKI);
    fighter.StartFight();  // the idle state, the aura put away
}

void TrainingPartner::PutAwayShots() {
    bx::World& w = world();
    EffectPool* effects = EffectPool::Get(w, kEffectPool);
    const bx::GameObject* fighters[2] = {sandbox_->player ? &sandbox_->player->gameObject() : nullptr,
                                         sandbox_->partner ? &sandbox_->partner->gameObject() : nullptr};
    // Each returned object leaves the list of components as it is (returning only deactivates).
    for (bx::Component* c : w.components()) {
        if (!c || c->destroyed()) continue;
        auto* member = dynamic_cast<bx::PoolMember*>(c);
        // Objects already in their pool or switched off are passed over, so nothing is returned
        // twice.
        if (!member || member->inPool || !c->gameObject().activeSelf()) continue;
        bx::GameObject& object = c->gameObject();
        if (Under(&object, fighters[0]) || Under(&object, fighters[1])) continue;  // worn by a fighter
        // Skills go back through the world's pools, and other objects only if they belong to the
        // fighters' effect pool. Members of other pools are left alone.
        if (object.GetComponent<BaseSkill>()) {
            w.pools().Return(&object);
        } else if (effects && member->pool == effects->poolName()) {
            effects->Return(&object);
        }
    }
}

void TrainingPartner::Reset() {
    if (!sandbox_ || !sandbox_->player || !sandbox_->partner) return;
    // A running recording is ended and saved first, which gives both fighters their own controls
    // back and keeps the jump to the start out of the slot.
    if (recording()) ToggleRecording();
    EndReplay("the fight was reset");
    PutAwayShots();
    ResetFighter(*sandbox_->player, starts_[0]);
    ResetFighter(*sandbox_->partner, starts_[1]);
    // Facing waits until both fighters are back in place, so neither turns by a spot the other is
    // about to leave.
    sandbox_->player->UpdateFacingEnemy();
    sandbox_->partner->UpdateFacingEnemy();
    // The computer starts thinking afresh, with the record it has.
    if (NpcControl* npc = sandbox_->npc; npc && npc->aiControl) npc->aiControl->InitData(npc->aiRecord);
    if (CameraControl* camera = sandbox_->camera) {
        camera->gameObject().SetPosition(cameraStart_);
        camera->SetCameraTarget(&sandbox_->player->gameObject(), &sandbox_->partner->gameObject());
    }
    options_.Restart();
    // A playback starts over, so the same situation can be tried again.
    if (playback_ != Playback::Off) SetPlayback(playback_);
}

// Each key is tested on its own, so several in one frame all act, in this order. With Reset and
// Record together during a recording, Reset ends and saves it, then Record starts the next slot.
void TrainingPartner::ReadKeys() {
    const bx::Input& in = bx::Input::Shared();
    const auto pressed = [&](TrainingAction action) { return TrainingKeyPressed(in, action); };
    if (pressed(TrainingAction::Reset)) Reset();
    if (pressed(TrainingAction::Record)) ToggleRecording();
    if (pressed(TrainingAction::Playback)) NextPlayback();
    if (pressed(TrainingAction::NextOption)) StepOption(+1);
    if (pressed(TrainingAction::PreviousOption)) StepOption(-1);
    constexpr TrainingAction kKi[4] = {TrainingAction::Ki0, TrainingAction::Ki25, TrainingAction::Ki50,
                                       TrainingAction::Ki100};
    for (int i = 0; i < 4; ++i)
        if (pressed(kKi[i])) SetResetKi(i);
}

void TrainingPartner::Update() {
    if (!sandbox_) return;
    statusLeft_ = std::max(0.0f, statusLeft_ - world().time().deltaTime);
    if (recording()) {
        // What the partner read this frame (the keys are read after, so a start or a stop by key
        // takes effect from the next frame's controls).
        lastFrame_ = RecordedFrame::Of(bx::Input::Shared(), lastFrame_);
        // A full slot holds 3600 frames. The next one is dropped, and the recording ends as if its
        // key had been pressed.
        if (!slots_[size_t(recordingSlot_)].Add(lastFrame_)) {
            Log().info("training: slot {} is full ({} frames); recording stopped", recordingSlot_ + 1,
                       PartnerRecording::kMaxFrames);
            ToggleRecording();
        }
    }
    // A random playback picks its next slot when one ends.
    if (playback_ == Playback::Random && playbackInput_.finished()) {
        StartSlot(random_.Range(0, kSlots), false);
        RefreshStatus();
    }
    ReadKeys();
}

// Rebuilds the text and restarts its time on screen, so it has to be called after the state it
// shows has changed. A typical line reads "PLAY 2 RANDOM (empty)", then the partner's option and
// the reset KI.
void TrainingPartner::RefreshStatus() {
    char state[32];
    if (recording()) {
        std::snprintf(state, sizeof state, "REC %d", recordingSlot_ + 1);
    } else if (playback_ == Playback::Off) {
        std::snprintf(state, sizeof state, "PLAYBACK OFF");
    } else {
        const bool empty = playingSlot_ >= 0 && slots_[size_t(playingSlot_)].empty();
        std::snprintf(state, sizeof state, "PLAY %d%s%s", playingSlot_ + 1,
                      playback_ == Playback::Loop     ? " LOOP"
                      : playback_ == Playback::Random ? " RANDOM"
                                                      : "",
                      empty ? " (empty)" : "");
    }
    const std::string_view option = PartnerOptionLabel(options_.option());
    const bool computer = options_.option() == PartnerOption::Computer;
    // The option's length is passed along because a string_view need not end in a zero. Adding 0.5
    // rounds the percentage, since the cast to int alone would show a product just under 25 as 24.
    std::snprintf(status_.data(), status_.size(), "%s  ·  PARTNER %.*s%s%s  ·  RESET KI %d%%", state,
                  int(option.size()), option.data(), computer ? " " : "",
                  computer ? DifficultyName(difficulty_) : "", int(kResetKi[size_t(resetKi_)] * 100 + 0.5f));
    statusLabel_.SetText(status_.data());
    statusLeft_ = kStatusTime;
}

void TrainingPartner::Draw(bx::DrawList& list) {
    // Recording and playback keep the line up for as long as they last. Otherwise it goes when
    // statusLeft_ runs out.
    if (!sandbox_ || (!recording() && playback_ == Playback::Off && statusLeft_ <= 0)) return;
    bx::DrawState state = bx::MakeDrawState(*this, bx::DrawSpace::Screen);
    // Below the HUD panels, on a dark band so it reads over any stage.
    constexpr float kTop = 144;
    const float width = statusLabel_.ContentSize().x + 28;
    list.AddRect(state, {640, kTop + 14}, {width, 32}, 0, bx::Color{0.05f, 0.06f, 0.1f, 0.75f});
    statusLabel_.Draw(list, state, {0, kTop});
}
