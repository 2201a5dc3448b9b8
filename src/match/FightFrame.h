#pragma once
// The fight's frame: every piece of a fight runs from here, in one fixed order, once per world
// step, whatever order the pieces were built in. It runs in the world's Step phase: after the
// controls snapshot, before the components nobody drives (particles, sounds, widgets), routines
// and tweens.
//
//   controls     each fighter's controls into its snapshot (player, then opponent)
//   decisions    the computer opponent's choice for the frame (its AI)
//   states       the player's state step and transition check, then the opponent's
//   movement     stage contact flags and ground shadows, after the states moved the fighters
//   animation    the bodies advance; their events switch attack boxes and reload the states
//   hits         attack boxes test for the other body, player's box first
//   projectiles  the player's ki attacks, then the opponent's, then any without an owner
//   effects      pooled effects age, drift, fade, follow their fighter and go back to their pool
//   match        the referee: the match manager's rules, the training ground's bookkeeping
//   camera       the framing follows the fighters, then the shake
//   hud          the panels and overlays read the frame's outcome
//   poses        the bodies' world poses, for drawing and for next frame's bone reads
//
// Which pieces it drives: the two fighters given to SetFighters with what is on and below their
// objects (movement controller, skeleton, attack box); every projectile, pooled effect, battle
// camera and Hub panel in the world; and whatever component is handed to Drive for a step (the
// match manager, a HUD of another kind). A driven component gets no Update or LateUpdate from the
// world (bx::Component::SetDriven). Anything outside a world with a FightFrame (one fighter in a
// bare test world) runs from its own Update as before. A step runs its pieces' Update, then their
// LateUpdate; only the skeletons keep their LateUpdate (the world pose) for the poses step.
//
// While the world is paused (time scale 0) the frame does not run at all: the fight stands still
// and ignores the controls until the time scale is raised again.
//
// The lists are rebuilt only when the world's list of components changes (an object built or
// destroyed), so a frame allocates nothing.
//
//   auto* frame = world.CreateObject("[FightFrame]")->AddComponent<FightFrame>();
//   frame->SetFighters(player, opponent);
//   frame->Drive(FightStep::Match, *matchManager);
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Handle.h"

class BaseCharacter;
class BaseSkill;
namespace bx {
class GameObject;
}

// The steps of the fight's frame, in the order they run.
enum class FightStep : uint8_t {
    Controls,
    Decisions,
    States,
    Movement,
    Animation,
    Hits,
    Projectiles,
    Effects,
    Match,
    Camera,
    Hud,
    Poses,
    Count,
};

class FightFrame : public bx::Component, public bx::FrameSystem {
public:
    // The player fighter runs first in every step, the opponent second; either may be null.
    void SetFighters(BaseCharacter* player, BaseCharacter* opponent);
    // The component's Update (and LateUpdate) run in that step from now on, after the pieces the
    // frame finds itself, in the order handed over. Handing the same component again is ignored.
    void Drive(FightStep step, bx::Component& component);

    // One fight frame; the world's Step phase calls it.
    void RunFrame();
    void RunPhase(bx::FramePhase phase, bx::World& world) override;

    // The pieces driven in a step at the last rebuild (for tests and the overlay).
    size_t DrivenCount(FightStep step) const {
        return step == FightStep::Projectiles ? projectiles_.size()
                                              : steps_[static_cast<size_t>(step)].size();
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using List = std::vector<bx::Component*>;
    static constexpr size_t kSteps = static_cast<size_t>(FightStep::Count);

    void RebuildIfChanged();
    void Rebuild();
    void AddFighterParts(BaseCharacter& fighter);
    void Take(FightStep step, bx::Component* component);
    List& At(FightStep step) { return steps_[static_cast<size_t>(step)]; }
    void UpdateAll(FightStep step);
    void LateUpdateAll(FightStep step);
    // Controls, decisions or states of both fighters, player first.
    template <class Call>
    void EachFighter(Call call);
    // Projectiles whose owner is `owner` (null: of neither fighter).
    void UpdateProjectilesOf(const BaseCharacter* owner);

    bx::ObjectHandle player_, opponent_;
    BaseCharacter* fighters_[2] = {nullptr, nullptr};  // resolved at the last rebuild
    struct Handed {
        FightStep step;
        bx::Component* component;
    };
    std::vector<Handed> handed_;  // from Drive; kept only while the component is in the world
    std::array<List, kSteps> steps_;
    std::vector<BaseSkill*> projectiles_;   // in the world's order; run by owner each frame
    std::vector<bx::GameObject*> scratch_;  // objects still to visit while collecting a fighter's parts
    uint64_t seenVersion_ = 0;
    bool built_ = false;
};
