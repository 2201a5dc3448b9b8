/*
 * Moves a fighter by displacements and keeps its body inside the stage and, for attack moves, out
 * of the opponent. A move is checked for finite numbers, clipped to mapInfo, swept against the
 * opponent if it comes from moveATK, and then applied to the root, which also sets velocity.
 * Update separately derives the contact flags from the resulting position and shows or hides the
 * shadow. Awake must have found the body collider and the stage before these results mean
 * anything.
 */
#include "fighter/movement/FighterMoveController2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/templates/FieldReader.h"
#include "skills/stage/IStageBounds.h"

namespace {
spdlog::logger& fighterLog() {
    static spdlog::logger& log = bx::log::Get("fighter");
    return log;
}

bool Finite(bx::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// One axis of the stage clip: a move toward an edge ends with the body's edge on it; a move away
// from an edge is left alone.
float ClipAxis(float position, float half, float d, float low, float high) {
    if (d == 0) return d;
    // With position 1, half 0.5, low 0 and d -2, the near edge at 0.5 would end at -1.5, so the
    // move becomes -0.5. A body already past the edge is brought back onto it when it tries to go
    // further out.
    if (d < 0 && (position - half) + d < low) return low - (position - half);
    if (d > 0 && (position + half) + d > high) return high - (position + half);
    return d;
}

// A collider's world-space bounding box.
struct Box {
    bx::Vec2 center, half;
};
// Takes the extremes of the four corners, so a tilted body gets a larger upright box: a square of
// side 2 turned by 45 degrees has half sizes of about 1.41.
Box WorldBox(const bx::BoxCollider& collider) {
    bx::Vec2 corners[4];
    collider.WorldCorners(corners);
    bx::Vec2 low = corners[0], high = corners[0];
    for (const bx::Vec2& c : corners) {
        low = {std::fmin(low.x, c.x), std::fmin(low.y, c.y)};
        high = {std::fmax(high.x, c.x), std::fmax(high.y, c.y)};
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

float ClampAxis(float position, float half, float low, float high) {
    const float min = low + half, max = high - half;
    // The room is narrower than the body, so neither edge can be kept and the middle is used: low
    // 0, high 4 and half 3 give 2.
    if (min > max) return (low + high) * 0.5f;
    return position < min ? min : (position > max ? max : position);
}
}  // namespace

// ---- Contact flags ----------------------------------------------------------------------------

void FighterMoveController2D::CharacterCollisionState2D::reset() {
    // wasGroundedLastFrame is left out because UpdateCollisionState sets it just before calling
    // this.
    right = left = above = below = false;
    becameGroundedThisFrame = false;
}

void FighterMoveController2D::UpdateCollisionState() {
    // Must be saved before the reset wipes below; otherwise becameGroundedThisFrame would be set
    // on every frame spent on the floor instead of only on landing.
    collisionState.wasGroundedLastFrame = collisionState.below;
    collisionState.reset();

    const bx::Vec3 p = root().position();
    // Contacts are measured with colliderSize, which a template may set, while the clipping uses
    // the body collider's own size.
    const float w = colliderSize.x * 0.5f, h = colliderSize.y * 0.5f;
    // The gap is 0 when the body rests on the floor and negative when it is below it;
    // checkMapValue is how near counts as touching. The other three sides work the same way.
    collisionState.below = (p.y - h) - mapInfo.ground < checkMapValue;
    collisionState.above = mapInfo.sky - (p.y + h) < checkMapValue;
    collisionState.left = (p.x - w) - mapInfo.left < checkMapValue;
    collisionState.right = mapInfo.right - (p.x + w) < checkMapValue;
    if (!collisionState.wasGroundedLastFrame && collisionState.below)
        collisionState.becameGroundedThisFrame = true;

    if (shadowObj) {
        shadowObj->SetActive(collisionState.below);
        // Flat on the floor however the body tilts (and left alone when it already is).
        if (std::fabs(shadowObj->rotation()) > 1e-4f) shadowObj->SetRotation(0);
    }
}

void FighterMoveController2D::Update() {
    UpdateCollisionState();
}

// ---- Moves --------------------------------------------------------------------------------------

bx::GameObject& FighterMoveController2D::root() const {
    // Falls back to the component's own object while Awake has not yet set _mTrans.
    return _mTrans ? *_mTrans : gameObject();
}

// Zero without a collider, which makes the stage clip treat the fighter as a point and makes
// ClipToOpponent return early. The absolute scale keeps a mirrored body's size positive.
bx::Vec2 FighterMoveController2D::bodyHalfSize() const {
    if (!bodyBoxCollider) return {};
    const bx::Vec3 scale = bodyBoxCollider->gameObject().lossyScale();
    const bx::Vec2 size = bodyBoxCollider->size();
    return {size.x * std::fabs(scale.x) * 0.5f, size.y * std::fabs(scale.y) * 0.5f};
}

bx::Vec2 FighterMoveController2D::ClipToStage(bx::Vec2 d) const {
    const bx::Vec3 p = root().position();
    const bx::Vec2 half = bodyHalfSize();
    d.x = ClipAxis(p.x, half.x, d.x, mapInfo.left, mapInfo.right);
    d.y = ClipAxis(p.y, half.y, d.y, mapInfo.ground, mapInfo.sky);
    return d;
}

uint32_t FighterMoveController2D::castMask() const {
    // The fighter's own body always overlaps the cast box; hitting it would freeze every attack.
    if (!bodyBoxCollider) return EnemyMask;
    return EnemyMask & ~bx::LayerBit(bodyBoxCollider->layer());
}

bx::Vec2 FighterMoveController2D::ClipToOpponent(bx::Vec2 d) const {
    const float length = d.Length();
    const uint32_t mask = castMask();
    const bx::Vec2 half = bodyHalfSize();
    // Nothing to sweep or nothing to hit. This also protects the division by length below, and the
    // collider pointer, since a missing collider gives a zero half size.
    if (length <= 0 || mask == 0 || half.x <= 0 || half.y <= 0) return d;

    // The whole body box is swept, not a ray from its centre: a ray misses an opponent that is a
    // little higher or lower, and the fighters would pass through each other.
    const bx::Vec2 direction = d / length;
    const bx::Vec2 center = bodyBoxCollider->WorldCenter();
    const float angle = bodyBoxCollider->gameObject().rotation();
    const bx::RaycastHit hit = world().physics().BoxCast(center, half * 2.0f, angle, direction, length, mask);
    if (!hit) return d;
    // Contact partway: a move of 3 along x that meets the opponent after 1 becomes a move of 1.
    if (hit.distance > 0) return direction * hit.distance;

    // Already touching or overlapping: drop the part of the move that presses in across the side
    // where the bodies meet; sliding along it and stepping out go ahead.
    const Box own = WorldBox(*bodyBoxCollider), other = WorldBox(*hit.collider);
    const bx::Vec2 toOther = other.center - own.center;
    // A gap is negative where the boxes overlap on that axis, and the axis with the larger gap is
    // the side where they meet. With half sizes of 0.5 and 1 for both bodies and centres 0.9 and
    // 0.2 apart, the gaps are -0.1 and -1.8, so only x is blocked, and only toward the opponent.
    const float gapX = std::fabs(toOther.x) - (own.half.x + other.half.x);
    const float gapY = std::fabs(toOther.y) - (own.half.y + other.half.y);
    if (gapX >= gapY) {
        if (toOther.x * d.x > 0) d.x = 0;
    } else if (toOther.y * d.y > 0) {
        d.y = 0;
    }
    return d;
}

// Replaces a NaN or infinite displacement with zero before it can reach the position, where it
// would spoil all later moves. The flag is shared by move and moveATK, so one controller logs this
// once rather than every frame.
bx::Vec2 FighterMoveController2D::ValidDisplacement(bx::Vec2 d, const char* operation) {
    if (Finite(d)) return d;
    if (!reportedBadMove_) {
        reportedBadMove_ = true;
        fighterLog().error("{}: FighterMoveController2D.{}: displacement [{}, {}] is not a number; not moved",
                           gameObject().name(), operation, d.x, d.y);
    }
    return {};
}

// Velocity comes from the clipped displacement, so a fighter stopped by a wall shows none in that
// direction. A zero move still resets it, while a frame with no elapsed time keeps the old value
// and avoids dividing by zero.
void FighterMoveController2D::Apply(bx::Vec2 d) {
    if (d != bx::Vec2{}) root().Translate(bx::Vec3{d.x, d.y, 0});
    const float dt = world().time().deltaTime;
    if (dt > 0) velocity = d / dt;
}

void FighterMoveController2D::move(bx::Vec2 deltaMovement) {
    bx::Vec2 d = ValidDisplacement(deltaMovement, "move");
    Apply(ClipToStage(d));
}

void FighterMoveController2D::moveATK(bx::Vec2 deltaMovement) {
    bx::Vec2 d = ValidDisplacement(deltaMovement, "moveATK");
    // The stage clip goes first so that the sweep tests the move that would really be made.
    Apply(ClipToOpponent(ClipToStage(d)));
}

// Returns an offset of length kDashDistance in a random direction, not a point on the stage; the
// argument has no influence.
bx::Vec2 FighterMoveController2D::CalDashPosition(bx::Vec2 /*opPos*/) {
    bx::Random& random = world().random();
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    return bx::Vec2{x, y}.Normalized() * kDashDistance;
}

// ---- Stage --------------------------------------------------------------------------------------

void FighterMoveController2D::SetStage(const StageBounds& bounds, std::string_view source) {
    mapInfo = bounds;
    // Written as a negated comparison so that NaN is refused too, as are equal edges. The two
    // pairs are judged apart, so bad walls do not cost the fighter its floor.
    if (!(bounds.left < bounds.right)) {
        fighterLog().error(
            "{}: stage fields 'left' ({}) and 'right' ({}) are not in order; the side walls are "
            "ignored",
            source, bounds.left, bounds.right);
        mapInfo.left = -StageBounds::kUnbounded;
        mapInfo.right = StageBounds::kUnbounded;
    }
    if (!(bounds.ground < bounds.sky)) {
        fighterLog().error(
            "{}: stage fields 'ground' ({}) and 'sky' ({}) are not in order; floor and ceiling "
            "are ignored",
            source, bounds.ground, bounds.sky);
        mapInfo.ground = -StageBounds::kUnbounded;
        mapInfo.sky = StageBounds::kUnbounded;
    }
}

// For placing a body rather than moving it: the whole body is brought inside, whichever way it
// lies, and z is left alone.
bx::Vec3 FighterMoveController2D::ClampToStage(bx::Vec3 position) const {
    const bx::Vec2 half = bodyHalfSize();
    position.x = ClampAxis(position.x, half.x, mapInfo.left, mapInfo.right);
    position.y = ClampAxis(position.y, half.y, mapInfo.ground, mapInfo.sky);
    return position;
}

void FighterMoveController2D::FindStage() {
    bx::GameObject* map = world().FindWithTag("MAP");
    const IStageBounds* stage = map ? map->GetComponent<IStageBounds>() : nullptr;
    if (!stage) {
        fighterLog().error(
            "{}: FighterMoveController2D.mapInfo: {}; the fighter moves without stage bounds",
            gameObject().name(),
            map ? "the object tagged \"MAP\" has no stage record" : "no object is tagged \"MAP\"");
        // Drops the bounds of any earlier stage, so that they do not go on clipping moves.
        mapInfo = {};
        return;
    }
    SetStage(stage->stageBounds(), map->name());
}

// ---- Set-up ---------------------------------------------------------------------------------------

void FighterMoveController2D::Awake() {
    _mTrans = &gameObject();
    bx::GameObject* body = gameObject().FindChild("BODY");
    bodyBoxCollider = body ? body->GetComponent<bx::BoxCollider>() : nullptr;
    shadowObj = body ? body->FindChild("SHADOW") : nullptr;
    if (!bodyBoxCollider) {
        fighterLog().error(
            "{}: FighterMoveController2D.bodyBoxCollider: {}; moves are clipped at the root point "
            "and never stop at the opponent",
            gameObject().name(), body ? "\"BODY\" has no BoxCollider" : "no child \"BODY\"");
    } else if ((EnemyMask & bx::LayerBit(bodyBoxCollider->layer())) != 0) {
        // Only reported here; castMask takes the layer out again for each sweep, so EnemyMask
        // itself stays as authored.
        fighterLog().error(
            "{}: FighterMoveController2D.EnemyMask includes the fighter's own body layer {}; that "
            "layer is ignored (the two fighters' bodies need different layers)",
            gameObject().name(), bodyBoxCollider->layer());
    }
    // Needs bodyBoxCollider from above, and ReadFields must have run before this if an authored
    // size is to win.
    if (!colliderSizeAuthored_ && bodyBoxCollider) colliderSize = bodyHalfSize() * 2.0f;
    FindStage();
}

// Runs on a spare instance when a template is validated: touches only its own fields.
void FighterMoveController2D::ReadFields(bx::FieldReader& fields) {
    fields.ReadLayerMask("EnemyMask", EnemyMask);

    bx::Vec2 size;
    if (fields.Read("colliderSize", size)) {
        // A refused size leaves colliderSizeAuthored_ false, which is what lets Awake fill in the
        // body's size. Zero is accepted.
        if (!Finite(size) || size.x < 0 || size.y < 0) {
            fields.Error("colliderSize",
                         "should be two finite sizes, not negative; the body collider's size is used");
        } else {
            colliderSize = size;
            colliderSizeAuthored_ = true;
        }
    }
}
