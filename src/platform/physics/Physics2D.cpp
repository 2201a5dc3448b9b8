/*
 * Answers ray, box-sweep and overlap queries in two phases: a tree of bounding boxes picks
 * candidates, then exact tests on each collider's world-space quad decide. Add gives a collider a
 * tree proxy whose id also indexes its entry, and Remove takes both back. A query checks its
 * input, then calls Sync, so it sees moves made since the last query without any per-frame step.
 * Queries update the shared tree and mostly fill one scratch candidate list, so two of them must
 * not run at once. Equal hits go to the collider registered first, which keeps results repeatable.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"

namespace bx {
namespace {

// Looked up on the first call and kept, so later messages skip the lookup by name.
spdlog::logger& engineLog() {
    static spdlog::logger& log = log::Get("engine");
    return log;
}

// Longer casts are cut here: an unbounded ray (infinity) still gives finite Box2D input.
constexpr float kMaxCastDistance = 1.0e5f;
// Edges shorter than this make a box without area, which hits nothing.
constexpr float kMinEdge = 1.0e-5f;
// A swept box closer than this to a collider touches it (world units).
constexpr float kTouchGap = 1.0e-4f;
// Box2D's shape cast stops up to this far short of contact (its polygon skin) and reports nothing
// for boxes that start within it; we close that gap ourselves.
constexpr float kCastSkin = 4.0f * b2_linearSlop;
// Bounds the closing loop in SweepBox. When the steps run out, the sweep counts as a hit at the
// last fraction reached.
constexpr int kMaxAdvanceSteps = 8;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Entry quads are stored in world space already, so each Box2D call that asks for a shape
// transform gets this one.
const b2Transform& Identity() {
    static const b2Transform xf = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();
    return xf;
}

// Fills shape with the counter-clockwise quad; false when it has no area or is not finite.
bool BuildQuad(const Vec2 corners[4], b2PolygonShape& shape) {
    shape.m_radius = 0;  // exact boxes: no contact skin in overlap tests
    shape.m_count = 4;
    Vec2 sum{};
    bool solid = true;
    for (int i = 0; i < 4; ++i) {
        if (!Finite(corners[i])) solid = false;
        sum += corners[i];
    }
    // Once solid turns false, the remaining vertices are written as the origin. A corner that is
    // infinite or NaN therefore never reaches the tree, which still gets a finite box for the
    // collider.
    for (int i = 0; i < 4; ++i) {
        Vec2 a = solid ? corners[i] : Vec2{};
        Vec2 edge = solid ? corners[(i + 1) % 4] - a : Vec2{};
        float length = edge.Length();
        if (length < kMinEdge) solid = false;
        shape.m_vertices[i] = ToB2(a);
        // The outward normal is the edge turned a quarter clockwise: a bottom edge (2, 0) gives
        // (0, -1). This relies on counter-clockwise corners; the other winding would point the
        // normals inward and break the point and ray tests.
        shape.m_normals[i] = length > 0 ? b2Vec2(edge.y / length, -edge.x / length) : b2Vec2(0, 0);
    }
    // The mean of the corners is the exact centre because the quad is a parallelogram.
    shape.m_centroid = solid ? ToB2(sum * 0.25f) : b2Vec2(0, 0);
    return solid;
}

// Tight bounds of the quad. The tree adds its own margin when it stores them, so a candidate from
// the tree may still be a near miss.
b2AABB QuadBounds(const b2PolygonShape& shape) {
    b2AABB box;
    box.lowerBound = box.upperBound = shape.m_vertices[0];
    for (int i = 1; i < shape.m_count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, shape.m_vertices[i]);
        box.upperBound = b2Max(box.upperBound, shape.m_vertices[i]);
    }
    return box;
}

// Corners in the winding BuildQuad needs. Centre (5, 0), size (2, 4) and angle 0 give (4, -2), (6,
// -2), (6, 2), (4, 2).
void BoxCorners(Vec2 center, Vec2 size, float angle, Vec2 out[4]) {
    Vec2 h = size * 0.5f;
    out[0] = center + Rotate({-h.x, -h.y}, angle);
    out[1] = center + Rotate({h.x, -h.y}, angle);
    out[2] = center + Rotate({h.x, h.y}, angle);
    out[3] = center + Rotate({-h.x, h.y}, angle);
}

// The finite checks are needed beside the size checks, since a NaN size compares false with <= 0
// and would slip through. One negative side would also reverse the winding of the quad.
bool ValidCastBox(const char* query, Vec2 center, Vec2 size, float angle) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angle) || size.x <= 0 || size.y <= 0) {
        engineLog().error("{}: box at [{}, {}] of size [{}, {}] angle {} is not valid, no hit", query,
                          center.x, center.y, size.x, size.y, angle);
        return false;
    }
    return true;
}

}  // namespace

// The entries vector is addressed by proxy id and may have holes, marked by a null collider. The
// live vector is the dense list that Sync walks; liveIndex ties the two together so that Remove
// needs no search.
struct Physics2D::Impl {
    struct Entry {
        BoxCollider* collider = nullptr;
        uint64_t order = 0;    // registration number: ties and listings follow it, never addresses
        size_t liveIndex = 0;  // place in live
        bool solid = false;    // false for a box without area (zero size or scale)
        b2PolygonShape shape;  // world-space quad
    };

    b2DynamicTree tree;
    std::vector<Entry> entries;  // by proxy id
    std::vector<int> live;       // proxy ids of registered colliders
    uint64_t nextOrder = 1;
    std::vector<int> candidates;  // scratch, reused by every query

    // Tree callbacks.
    bool QueryCallback(int32 proxyId) {
        // Only gathers the id; returning true keeps the tree walking to the next overlap.
        candidates.push_back(proxyId);
        return true;
    }

    // Visitor for one ray. The tree calls it for proxies whose boxes the ray meets, in no order by
    // distance, so the best hit so far is kept here. The returned value becomes the new length
    // limit of the ray, as a fraction.
    struct RayQuery {
        Impl* impl;
        uint32_t mask;
        Vec2 direction;
        float fraction = 2;  // best so far; above 1 means none
        uint64_t order = 0;
        Vec2 normal{};
        BoxCollider* collider = nullptr;

        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            const Entry& e = impl->entries[proxyId];
            // Handing back the current limit leaves the ray at its length, so a collider that
            // doesn't count hides nothing behind it.
            if (!impl->Accepts(e, mask)) return input.maxFraction;
            float f;
            Vec2 n;
            b2RayCastOutput out;
            // Tested before the ray cast because Box2D's polygon ray cast reports no hit for a ray
            // that starts inside.
            if (e.shape.TestPoint(Identity(), input.p1)) {
                f = 0;
                n = -direction;
            } else if (e.shape.RayCast(&out, input, Identity(), 0)) {
                f = out.fraction;
                n = FromB2(out.normal);
            } else {
                return input.maxFraction;
            }
            // The starting fraction of 2 lets the first real hit win without a special case. At
            // equal fractions the lower registration number wins, whatever order the tree visits
            // in.
            if (f < fraction || (f == fraction && e.order < order)) {
                fraction = f;
                order = e.order;
                normal = n;
                collider = e.collider;
            }
            // Clip the ray to the best hit; 0 would stop the walk before ties are settled.
            return std::max(fraction, 1.0e-7f);
        }
    };

    // The layer is read at query time, so a layer change needs no Sync. Freed slots, flat boxes
    // and objects already marked destroyed are turned down here, even if the tree still reports
    // them.
    bool Accepts(const Entry& e, uint32_t mask) const {
        const BoxCollider* c = e.collider;
        return c && e.solid && (mask & LayerBit(c->layer())) != 0 && !c->destroyed() &&
               !c->gameObject().destroyed();
    }

    // Rebuilds the quad and records the transform stamp it was built from. The tree isn't touched:
    // Add creates the proxy afterwards and Sync moves it.
    void Place(Entry& e) {
        Vec2 corners[4];
        e.collider->WorldCorners(corners);
        e.solid = BuildQuad(corners, e.shape);
        e.collider->syncedStamp = e.collider->gameObject().transformStamp();
    }

    // Brings moved colliders' tree proxies up to date; only those whose transform changed.
    void Sync() {
        // Costs one stamp comparison for a collider that hasn't moved. BoxCollider::Touch zeroes
        // the stamp to ask for a new placement when the transform itself is unchanged.
        for (int id : live) {
            Entry& e = entries[id];
            if (e.collider->syncedStamp == e.collider->gameObject().transformStamp()) continue;
            Place(e);
            // The tree keeps its node when the new bounds still fit the stored margin. Zero
            // displacement means the box isn't stretched ahead in the direction of movement.
            tree.MoveProxy(id, QuadBounds(e.shape), b2Vec2(0, 0));
        }
    }

    // Replaces the previous candidate list, so a caller must finish with it before anything
    // collects again.
    void Collect(const b2AABB& box) {
        candidates.clear();
        tree.Query(this, box);
    }

    // The tree's visiting order depends on its internal shape. Registration numbers are unique, so
    // the sorted listing has just one possible order.
    void SortCandidatesByOrder() {
        std::sort(candidates.begin(), candidates.end(),
                  [this](int a, int b) { return entries[a].order < entries[b].order; });
    }

    // Lowest-order accepted collider containing the point, for rays too short to walk the tree.
    const Entry* FirstContaining(Vec2 point, uint32_t mask) {
        b2AABB box{ToB2(point), ToB2(point)};
        Collect(box);
        // Keeping the lowest order in one pass makes sorting unnecessary.
        const Entry* best = nullptr;
        for (int id : candidates) {
            const Entry& e = entries[id];
            if (!Accepts(e, mask) || !e.shape.TestPoint(Identity(), ToB2(point))) continue;
            if (!best || e.order < best->order) best = &e;
        }
        return best;
    }
};

namespace {

// The fraction is the share of the translation travelled before contact, from 0 to 1; BoxCast
// turns it into a distance.
struct CastResult {
    float fraction = 0;
    Vec2 point{};
    Vec2 normal{};
};

// Sweeps box (not overlapping collider at the start) along translation. Box2D's shape cast stops
// inside its contact skin; conservative advancement with exact distances closes the last gap.
bool SweepBox(const b2PolygonShape& collider, const b2PolygonShape& box, b2Vec2 translation, Vec2 direction,
              CastResult& result) {
    b2ShapeCastInput cast;
    cast.proxyA.Set(collider.m_vertices, collider.m_count, 0);
    cast.proxyB.Set(box.m_vertices, box.m_count, 0);
    cast.transformA = Identity();
    cast.transformB = Identity();
    cast.translationB = translation;
    b2ShapeCastOutput out;
    float lambda = 0;
    // Stands as the answer when the boxes start within kTouchGap, where neither the cast nor the
    // loop supplies a better normal.
    Vec2 normal = -direction;
    bool advancing = b2ShapeCast(&out, &cast);
    if (advancing) {
        lambda = out.lambda;
        normal = FromB2(out.normal);
    }

    b2DistanceInput input;
    input.proxyA = cast.proxyA;
    input.proxyB = cast.proxyB;
    input.transformA = Identity();
    input.transformB = Identity();
    // Without radii the measured gap lies between the exact quads, not between their skins.
    input.useRadii = false;
    for (int step = 0; step < kMaxAdvanceSteps; ++step) {
        // Only the box moves; the collider stays put. Each step measures the gap with the box at
        // fraction lambda of its way.
        input.transformB.p = lambda * translation;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput distance;
        b2Distance(&distance, &cache, &input);
        // Checked before the miss test below, so boxes that touch at the start count as a hit even
        // though the cast declined.
        if (distance.distance <= kTouchGap) {
            result.point = FromB2(distance.pointA);
            break;
        }
        // Box2D declined (a miss, or already inside its skin): only the skin case goes on.
        if (!advancing && distance.distance > kCastSkin) return false;
        // From the second step on lambda has moved, so a wide gap no longer means that the cast
        // missed.
        advancing = true;
        // The division is sound because the gap is above kTouchGap here.
        Vec2 n = FromB2(distance.pointB - distance.pointA) / distance.distance;  // out of the collider
        float closing = -(n.x * translation.x + n.y * translation.y);  // gap closed per unit fraction
        if (closing <= 1.0e-6f) return false;                          // sliding past or moving away
        // Both shapes are convex, so moving by the gap measured along n cannot pass the contact.
        // With n (1, 0), translation (-4, 0) and a gap of 0.02, closing is 4 and lambda grows by
        // 0.005.
        lambda += distance.distance / closing;
        // The contact would lie beyond the end of the sweep.
        if (lambda > 1) return false;
        normal = n;
        result.point = FromB2(distance.pointA);
    }
    result.fraction = lambda;
    result.normal = normal;
    return true;
}

}  // namespace

// Early room to avoid reallocations, not a limit on the number of colliders.
Physics2D::Physics2D() : impl_(std::make_unique<Impl>()) {
    impl_->entries.reserve(64);
    impl_->live.reserve(64);
    impl_->candidates.reserve(64);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Physics2D::~Physics2D() = default;

// Null or an already registered collider is ignored, so repeated calls are harmless to the lists.
void Physics2D::Add(BoxCollider* collider) {
    if (!collider || collider->proxyId >= 0) return;
    Impl::Entry fresh;
    fresh.collider = collider;
    // Numbers aren't reused: a collider removed and added again ranks behind those that stayed.
    fresh.order = impl_->nextOrder++;
    impl_->Place(fresh);
    int id = impl_->tree.CreateProxy(QuadBounds(fresh.shape), collider);
    // The tree hands freed ids out again, so the id may fall in an old slot, which is overwritten
    // below, or past the end.
    if (static_cast<size_t>(id) >= impl_->entries.size()) impl_->entries.resize(static_cast<size_t>(id) + 1);
    fresh.liveIndex = impl_->live.size();
    impl_->entries[id] = fresh;
    impl_->live.push_back(id);
    collider->proxyId = id;
}

void Physics2D::Remove(BoxCollider* collider) {
    if (!collider || collider->proxyId < 0) return;
    int id = collider->proxyId;
    // The proxy id is a public field, so the slot must name this very collider. Otherwise a wrong
    // id would unregister another one.
    if (static_cast<size_t>(id) >= impl_->entries.size() || impl_->entries[id].collider != collider) {
        engineLog().error("Physics2D: collider on '{}' has proxy {} that is not its own; left alone",
                          collider->gameObject().name(), id);
        return;
    }
    Impl::Entry& e = impl_->entries[id];
    // The last id fills the gap. Removing 7 from [3, 7, 9] leaves [3, 9], and the entry of 9 now
    // has liveIndex 1. Removing the last one just overwrites it with itself before the pop.
    int moved = impl_->live.back();
    impl_->live[e.liveIndex] = moved;
    impl_->entries[moved].liveIndex = e.liveIndex;
    impl_->live.pop_back();
    e.collider = nullptr;
    impl_->tree.DestroyProxy(id);
    collider->proxyId = -1;
}

size_t Physics2D::ColliderCount() const {
    return impl_->live.size();
}

RaycastHit Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance < 0) {
        engineLog().error("Raycast: origin [{}, {}], direction [{}, {}], distance {} are not valid, no hit",
                          origin.x, origin.y, direction.x, direction.y, distance);
        return {};
    }
    // Normalized so that distance is in world units, however long the given direction is.
    Vec2 d = direction.Normalized();
    if (d == Vec2{}) {
        engineLog().error("Raycast from [{}, {}]: the direction is zero, no hit", origin.x, origin.y);
        return {};
    }
    distance = std::min(distance, kMaxCastDistance);
    impl_->Sync();

    Vec2 end = origin + d * distance;
    // Measured after rounding: near 1,000,000 floats are 0.0625 apart, so a ray of 0.01 ends
    // exactly where it began. Box2D's tree walk requires a ray of nonzero length, which is why
    // such rays take the branch below.
    Vec2 span = end - origin;
    if (span.Dot(span) <= 1.0e-12f) {  // nothing to walk: only a collider around the origin counts
        const Impl::Entry* inside = impl_->FirstContaining(origin, layerMask);
        if (!inside) return {};
        return {origin, -d, 0, inside->collider};
    }
    Impl::RayQuery query{impl_.get(), layerMask, d};
    b2RayCastInput input{ToB2(origin), ToB2(end), 1.0f};
    impl_->tree.RayCast(&query, input);
    if (!query.collider) return {};
    // A fraction of 0.25 on a ray of 8 units is a hit at distance 2.
    float hitDistance = query.fraction * distance;
    return {query.fraction == 0 ? origin : origin + d * hitDistance, query.normal, hitDistance,
            query.collider};
}

RaycastHit Physics2D::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                              uint32_t layerMask) {
    if (!ValidCastBox("BoxCast", center, size, angle)) return {};
    if (!Finite(direction) || std::isnan(distance) || distance < 0) {
        engineLog().error("BoxCast: direction [{}, {}] and distance {} are not valid, no hit", direction.x,
                          direction.y, distance);
        return {};
    }
    Vec2 d = direction.Normalized();
    // A zero direction is allowed at distance 0, where the call is a pure overlap test.
    if (distance > 0 && d == Vec2{}) {
        engineLog().error("BoxCast at [{}, {}]: the direction is zero, no hit", center.x, center.y);
        return {};
    }
    distance = std::min(distance, kMaxCastDistance);
    impl_->Sync();

    Vec2 corners[4];
    BoxCorners(center, size, angle, corners);
    b2PolygonShape box;
    if (!BuildQuad(corners, box)) return {};
    b2Vec2 translation = ToB2(d * distance);
    // Bounds of the whole path: the start box joined with the end box. A box from x -1 to 1 moved
    // by 5 covers -1 to 6, and moved by -5 covers -6 to 1. A diagonal path gets more area than it
    // sweeps; the exact tests sort that out.
    b2AABB swept = QuadBounds(box);
    swept.lowerBound = b2Min(swept.lowerBound, swept.lowerBound + translation);
    swept.upperBound = b2Max(swept.upperBound, swept.upperBound + translation);
    impl_->Collect(swept);

    const Impl::Entry* best = nullptr;
    CastResult bestResult;
    for (int id : impl_->candidates) {
        const Impl::Entry& e = impl_->entries[id];
        if (!impl_->Accepts(e, layerMask)) continue;
        CastResult r;
        // Comes first because SweepBox requires boxes that are apart at the start. Such a hit has
        // fraction 0.
        if (b2TestOverlap(&e.shape, 0, &box, 0, Identity(), Identity())) {
            // Already touching: no sweep direction to speak of, so face back along it (or away
            // from the collider for a pure overlap test).
            Vec2 away = (center - e.collider->WorldCenter()).Normalized();
            r = {0, center, d == Vec2{} ? (away == Vec2{} ? Vec2{0, 1} : away) : -d};
        } else if (distance == 0 || !SweepBox(e.shape, box, translation, d, r)) {
            continue;
        }
        // The loop doesn't stop at a hit of fraction 0, since a later candidate may have the same
        // fraction and an earlier registration.
        if (!best || r.fraction < bestResult.fraction ||
            (r.fraction == bestResult.fraction && e.order < best->order)) {
            best = &e;
            bestResult = r;
        }
    }
    if (!best) return {};
    return {bestResult.point, bestResult.normal, bestResult.fraction * distance, best->collider};
}

size_t Physics2D::OverlapPoint(Vec2 point, std::vector<BoxCollider*>& out, uint32_t layerMask) {
    out.clear();
    if (!Finite(point)) {
        engineLog().error("OverlapPoint: point [{}, {}] is not valid", point.x, point.y);
        return 0;
    }
    impl_->Sync();
    impl_->Collect(b2AABB{ToB2(point), ToB2(point)});
    // The out list follows registration order, not the tree's.
    impl_->SortCandidatesByOrder();
    for (int id : impl_->candidates) {
        const Impl::Entry& e = impl_->entries[id];
        if (impl_->Accepts(e, layerMask) && e.shape.TestPoint(Identity(), ToB2(point)))
            out.push_back(e.collider);
    }
    return out.size();
}

size_t Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, std::vector<BoxCollider*>& out,
                             uint32_t layerMask) {
    out.clear();
    if (!ValidCastBox("OverlapBox", center, size, angle)) return 0;
    impl_->Sync();
    Vec2 corners[4];
    BoxCorners(center, size, angle, corners);
    b2PolygonShape box;
    // Very thin boxes pass the check above but fail here: a width of 0.000001 is positive, yet
    // below kMinEdge.
    if (!BuildQuad(corners, box)) return 0;
    impl_->Collect(QuadBounds(box));
    impl_->SortCandidatesByOrder();
    for (int id : impl_->candidates) {
        const Impl::Entry& e = impl_->entries[id];
        if (impl_->Accepts(e, layerMask) && b2TestOverlap(&e.shape, 0, &box, 0, Identity(), Identity())) {
            out.push_back(e.collider);
        }
    }
    return out.size();
}

}  // namespace bx
