#pragma once
// Moves a fighter (player or computer) inside the stage. Fighters use no physics bodies or
// gravity: each state works out the frame's displacement and hands it here; the controller clips
// it against the stage rectangle (and, for attacking moves, against the opponent's body), moves
// the fighter's root and records the velocity. Once per frame it also works out which stage edges
// the fighter touches and shows the ground shadow only while grounded.
//
// Template fields: "EnemyMask" (a layer bit mask or a list of layer numbers 0..31),
// "colliderSize" [w, h] (world units; the body collider's size when left out).
// Found when the component wakes: the stage on the object tagged "MAP" (its IStageBounds), the
// child "BODY" with its BoxCollider, and "BODY/SHADOW". Add the component after "BODY" exists.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "skills/stage/StageBounds.h"

namespace bx {
class BoxCollider;
class GameObject;
}  // namespace bx

class FighterMoveController2D : public bx::Component {
public:
    // Which stage edges the fighter touched at the last contact check.
    struct CharacterCollisionState2D {
        bool right = false;                    // within checkMapValue of the right wall
        bool left = false;                     // within checkMapValue of the left wall
        bool above = false;                    // within checkMapValue of the sky
        bool below = false;                    // within checkMapValue of the ground: grounded
        bool becameGroundedThisFrame = false;  // below now, not at the check before
        bool wasGroundedLastFrame = false;     // below at the check before

        // Clears every flag but wasGroundedLastFrame.
        void reset();
        bool hasCollision() const { return below || right || left || above; }
    };

    // Distance from a stage edge within which the fighter counts as touching it, world units.
    static constexpr float checkMapValue = 2.0f;
    // Length of a teleport offset from CalDashPosition, world units.
    static constexpr float kDashDistance = 20.0f;

    // ---- Fields, in the order the controller is described ------------------------------------
    StageBounds mapInfo;      // the stage rectangle, copied from the stage when found
    uint32_t EnemyMask = 0;   // layer bits of the opponent's body, for moveATK; empty: no stop
    bx::Vec2 colliderSize{};  // body size for the contact flags, world units (not for clipping)
    bx::BoxCollider* bodyBoxCollider = nullptr;  // on "BODY"; its size clips the moves
    bx::GameObject* shadowObj = nullptr;         // "BODY/SHADOW": the ground shadow; may be null
    bx::GameObject* _mTrans = nullptr;           // the fighter's root (never rotated)
    CharacterCollisionState2D collisionState;
    bx::Vec2 velocity{};  // last move's displacement over that frame's time, world units per second

    // ---- Properties -----------------------------------------------------------------------------
    bool isGrounded() const { return collisionState.below; }
    bool becameGroundedThisFrame() const { return collisionState.becameGroundedThisFrame; }
    bool wasGroundedLastFrame() const { return collisionState.wasGroundedLastFrame; }
    bool hitWall() const { return collisionState.left || collisionState.right; }
    bool hitSky() const { return collisionState.above; }

    // ---- Moves ----------------------------------------------------------------------------------
    // Moves the root by the displacement (world units) clipped to the stage. z is ignored.
    void move(bx::Vec2 deltaMovement);
    void move(bx::Vec3 deltaMovement) { move(deltaMovement.xy()); }
    // As move, and stops with the body against the opponent's body (EnemyMask) instead of
    // passing through it. A fighter already touching the opponent may slide along it or step
    // away, but not press in.
    void moveATK(bx::Vec2 deltaMovement);
    void moveATK(bx::Vec3 deltaMovement) { moveATK(deltaMovement.xy()); }
    // A random teleport offset: a direction drawn from the world's random numbers, length
    // kDashDistance (zero in the degenerate draw). opPos is not used: the caller adds the offset.
    bx::Vec2 CalDashPosition(bx::Vec2 opPos);

    // ---- Stage ----------------------------------------------------------------------------------
    // Takes the stage rectangle; an axis whose edges are not in order (or not numbers) is logged
    // naming source and the fields, and left unbounded.
    void SetStage(const StageBounds& bounds, std::string_view source);
    // The nearest root position whose body lies inside the stage (for placing a fighter directly,
    // e.g. after a teleport). A stage narrower than the body centres it on that axis.
    bx::Vec3 ClampToStage(bx::Vec3 position) const;

    // The per-frame contact check (Update runs it): flags from the root's position, then the shadow.
    void UpdateCollisionState();

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bx::GameObject& root() const;
    void FindStage();
    // Half the "BODY" collider's size in world units; zero without a collider.
    bx::Vec2 bodyHalfSize() const;
    bx::Vec2 ClipToStage(bx::Vec2 d) const;
    // Stops d where the body box swept along it first meets the opponent's body.
    bx::Vec2 ClipToOpponent(bx::Vec2 d) const;
    bx::Vec2 ValidDisplacement(bx::Vec2 d, const char* operation);
    void Apply(bx::Vec2 d);
    uint32_t castMask() const;

    bool colliderSizeAuthored_ = false;
    bool reportedBadMove_ = false;  // a broken state would log every frame otherwise
};
