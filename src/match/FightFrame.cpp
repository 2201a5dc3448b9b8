#include "match/FightFrame.h"

#include <algorithm>

#include "fighter/BaseCharacter.h"
#include "fighter/hit/CheckAtkCollider.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "match/Hub.h"
#include "platform/core/World.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "skills/camera/CameraControl.h"
#include "skills/camera/CameraShake.h"
#include "skills/effects/EffectComponents.h"
#include "skills/projectiles/BaseSkill.h"

namespace {
constexpr size_t kReserve = 64;  // pieces per step before a rebuild has to grow a list
constexpr size_t kReserveProjectiles = 256;

bool IsEffect(bx::Component* c) {
    return dynamic_cast<AutoDestroyFX*>(c) || dynamic_cast<AutoPlayAudio*>(c) ||
           dynamic_cast<AutoMoveFX*>(c) || dynamic_cast<ScaleFadeFX*>(c) || dynamic_cast<RotateFollow*>(c);
}
}  // namespace

void FightFrame::Awake() {
    for (List& list : steps_) list.reserve(kReserve);
    projectiles_.reserve(kReserveProjectiles);
    handed_.reserve(16);
    world().AddSystem(this);
}

void FightFrame::OnDestroy() {
    world().RemoveSystem(this);
    // The pieces go back to the world; the lists are only read when they match the world's.
    RebuildIfChanged();
    for (List& list : steps_)
        for (bx::Component* c : list) c->SetDriven(false);
    for (BaseSkill* p : projectiles_) p->SetDriven(false);
    for (BaseCharacter* f : fighters_)
        if (f) f->SetDriven(false);
}

void FightFrame::SetFighters(BaseCharacter* player, BaseCharacter* opponent) {
    player_ = player ? player->gameObject().handle() : bx::ObjectHandle{};
    opponent_ = opponent ? opponent->gameObject().handle() : bx::ObjectHandle{};
    built_ = false;
}

void FightFrame::Drive(FightStep step, bx::Component& component) {
    for (const Handed& h : handed_)
        if (h.component == &component) return;
    handed_.push_back({step, &component});
    built_ = false;
}

void FightFrame::RunPhase(bx::FramePhase phase, bx::World& world) {
    // A paused world (time scale 0) holds the whole fight where it is: no controls are read, no
    // state checks its transitions, nothing decays per frame and the computer draws nothing, so the
    // fight resumes exactly where it stopped.
    if (world.time().deltaTime <= 0) return;
    if (phase == bx::FramePhase::Step && isActiveAndEnabled()) RunFrame();
}

void FightFrame::RunFrame() {
    RebuildIfChanged();
    // Controls: both snapshots first, so neither fighter acts on a frame the other has not read.
    EachFighter([](BaseCharacter& f) { f.ReadControls(); });
    // Decisions: the computer's choice, made on the same controls and states the player sees.
    EachFighter([](BaseCharacter& f) { f.Decide(); });
    // States: the player steps and switches first, then the opponent (the design's turn order).
    EachFighter([](BaseCharacter& f) { f.StepState(); });
    // Movement: contact flags from where the states left the fighters.
    UpdateAll(FightStep::Movement);
    // Animation: bodies advance; their "Hit" events arm the attack boxes this frame's hits test.
    UpdateAll(FightStep::Animation);
    // Hits: each armed box looks for the other body once.
    UpdateAll(FightStep::Hits);
    LateUpdateAll(FightStep::Hits);
    // Projectiles: by owner, so a beam contest pushes the same way whoever was built first.
    UpdateProjectilesOf(fighters_[0]);
    UpdateProjectilesOf(fighters_[1]);
    UpdateProjectilesOf(nullptr);
    // Effects: after the fighters moved, so auras follow them in the same frame.
    UpdateAll(FightStep::Effects);
    LateUpdateAll(FightStep::Effects);
    // Match: the referee reads the frame's hits and states.
    UpdateAll(FightStep::Match);
    LateUpdateAll(FightStep::Match);
    // Camera: framing after every move of the frame, so the view never lags a frame behind.
    UpdateAll(FightStep::Camera);
    LateUpdateAll(FightStep::Camera);
    // HUD: panels and overlays show the frame's outcome.
    UpdateAll(FightStep::Hud);
    LateUpdateAll(FightStep::Hud);
    // Poses: the bodies' world transforms, once everything that moves them has run.
    LateUpdateAll(FightStep::Animation);
    // Pieces built during the frame (a pool that grew) are taken now: the world's pass right
    // after must not run them this frame; they start next frame, as anything built in a frame.
    RebuildIfChanged();
}

template <class Call>
void FightFrame::EachFighter(Call call) {
    for (BaseCharacter* f : fighters_)
        if (f && !f->destroyed() && f->isActiveAndEnabled()) call(*f);
}

void FightFrame::UpdateAll(FightStep step) {
    const List& list = At(step);
    for (size_t i = 0; i < list.size(); ++i) list[i]->DriveUpdate();
}

void FightFrame::LateUpdateAll(FightStep step) {
    const List& list = At(step);
    for (size_t i = 0; i < list.size(); ++i) list[i]->DriveLateUpdate();
}

void FightFrame::UpdateProjectilesOf(const BaseCharacter* owner) {
    for (size_t i = 0; i < projectiles_.size(); ++i) {
        BaseSkill* p = projectiles_[i];
        const ISkillOwner* o = p->owner;  // compared with the fighters as owners
        const bool ofNeither = o != fighters_[0] && o != fighters_[1];
        if (owner ? o == owner : ofNeither) {
            p->DriveUpdate();
            p->DriveLateUpdate();
        }
    }
}

void FightFrame::RebuildIfChanged() {
    if (!built_ || seenVersion_ != world().componentsVersion()) Rebuild();
}

void FightFrame::Take(FightStep step, bx::Component* component) {
    if (!component || component->destroyed()) return;
    component->SetDriven(true);
    At(step).push_back(component);
}

void FightFrame::AddFighterParts(BaseCharacter& fighter) {
    fighter.SetDriven(true);
    bx::GameObject& root = fighter.gameObject();
    Take(FightStep::Movement, root.GetComponent<FighterMoveController2D>());
    // Walked by hand: GetComponentsInChildren would need a scratch list per kind.
    std::vector<bx::GameObject*>& stack = scratch_;
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        bx::GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components()) {
            if (auto* skeleton = dynamic_cast<bx::SkeletonAnimator*>(c.get()))
                Take(FightStep::Animation, skeleton);
            if (auto* box = dynamic_cast<CheckAtkCollider*>(c.get())) Take(FightStep::Hits, box);
        }
        // Children in reverse, so they are visited in their own order.
        const auto& children = o->children();
        for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i]);
    }
}

void FightFrame::Rebuild() {
    for (List& list : steps_) list.clear();
    projectiles_.clear();
    bx::World& w = world();
    const bx::ObjectHandle handles[2] = {player_, opponent_};
    for (size_t i = 0; i < 2; ++i) {
        bx::GameObject* o = w.Resolve(handles[i]);
        fighters_[i] = o ? o->GetComponent<BaseCharacter>() : nullptr;
        if (fighters_[i]) AddFighterParts(*fighters_[i]);
    }
    // Handed pieces stay only while they are still in the world (a pointer alone cannot tell).
    const auto& all = w.components();
    std::erase_if(handed_, [&](const Handed& h) {
        return std::find(all.begin(), all.end(), h.component) == all.end();
    });
    const auto handed = [&](bx::Component* c) {
        return std::any_of(handed_.begin(), handed_.end(), [c](const Handed& h) { return h.component == c; });
    };
    for (bx::Component* c : all) {
        if (c->destroyed() || handed(c)) continue;
        if (auto* skill = dynamic_cast<BaseSkill*>(c)) {
            skill->SetDriven(true);
            projectiles_.push_back(skill);
        } else if (IsEffect(c)) {
            Take(FightStep::Effects, c);
        } else if (dynamic_cast<CameraControl*>(c) || dynamic_cast<CameraShake*>(c)) {
            Take(FightStep::Camera, c);
        } else if (dynamic_cast<Hub*>(c)) {
            Take(FightStep::Hud, c);
        }
    }
    for (const Handed& h : handed_) Take(h.step, h.component);
    seenVersion_ = w.componentsVersion();
    built_ = true;
}
