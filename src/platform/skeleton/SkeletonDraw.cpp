/*
 * Turns one posed figure into draw-list shapes, taking slots in order so that later slots are
 * added after earlier ones. DrawSkeleton picks each slot's attachment, colour and bone;
 * DrawAttachment maps the shape from bone space into world space and adds it. With outlines on,
 * the slots are walked twice: enlarged dark shapes first, then the fills. The slots span runs
 * parallel to data.slots(), whose bone indices select from bones, so the pose must match this
 * skeleton data.
 */
#include "platform/skeleton/SkeletonDraw.h"

namespace bx {
namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// grow is in world units and added after the bone's scale, so an outline keeps its width on scaled
// bones: radius 0.07 at scale 2 with grow 0.01 gives 0.15.
void DrawAttachment(DrawList& list, const DrawState& state, const AttachmentData& att,
                    const BoneTransform& bone, Color color, float grow, std::vector<Vec2>& scratch) {
    float scale = bone.UniformScale();
    switch (att.kind) {
        case AttachmentKind::Capsule: {
            Vec2 dir = Rotate({1, 0}, att.rotation);
            Vec2 a = bone.Apply(att.offset);
            Vec2 b = bone.Apply(att.offset + dir * att.length);
            list.AddCapsule(state, a, b, att.radius * scale + grow, color);
            break;
        }
        case AttachmentKind::Circle:
            list.AddCircle(state, bone.Apply(att.offset), att.radius * scale + grow, color);
            break;
        case AttachmentKind::Polygon: {
            // Capacity is what counts, not size: an empty vector with enough reserved passes, and
            // the push_backs below then cannot reallocate.
            if (scratch.capacity() < att.points.size()) return;  // not prepared: never grow while drawing
            scratch.clear();
            Vec2 centre{};
            for (Vec2 p : att.points) {
                Vec2 w = bone.Apply(Rotate(p, att.rotation) + att.offset);
                scratch.push_back(w);
                centre += w;
            }
            // The mean of the transformed corners, so the growth below is also measured in world
            // units.
            centre = centre / static_cast<float>(scratch.size());
            if (grow > 0) {
                // Push each corner away from the centre: a slightly larger shape for the outline.
                for (Vec2& p : scratch) p += (p - centre).Normalized() * grow;
            }
            list.AddPolygon(state, std::span<const Vec2>(scratch.data(), scratch.size()), color);
            break;
        }
        case AttachmentKind::Image: {
            if (grow > 0) return;  // images carry their own edges
            Vec2 h = att.size * 0.5f;
            Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            Vec2 corners[4];
            for (int i = 0; i < 4; ++i) corners[i] = bone.Apply(Rotate(local[i], att.rotation) + att.offset);
            DrawState textured = state;
            // Works on a copy so the texture does not carry over to the shapes that follow.
            textured.texture = att.texture;
            // uv y runs down the image while world y runs up.
            list.AddQuad(textured, corners, color, {0, 1}, {1, 0});
            break;
        }
    }
}
}  // namespace

void DrawSkeleton(DrawList& list, const SkeletonData& data, std::span<const BoneTransform> bones,
                  std::span<const SlotState> slots, const SkeletonDrawOptions& options,
                  std::vector<Vec2>& scratch) {
    const auto& slotData = data.slots();
    const auto& attachments = data.attachments();
    // A flat figure takes the tint alone, alpha included; otherwise alphas multiply too, so 0.5
    // for the slot and 0.5 for the tint give 0.25.
    auto colourOf = [&](size_t i, const AttachmentData& att) {
        return options.flat ? options.tint : Multiply(Multiply(slots[i].color, att.color), options.tint);
    };
    if (options.outline && !options.flat) {
        // All outlines first, so each limb's dark rim sits under every fill: one clean silhouette.
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].attachment < 0) continue;
            const AttachmentData& att = attachments[static_cast<size_t>(slots[i].attachment)];
            if (!att.outline) continue;
            Color c = colourOf(i, att);
            if (c.a <= 0) continue;
            Color dark{c.r * options.outlineDarken, c.g * options.outlineDarken, c.b * options.outlineDarken,
                       c.a};
            DrawAttachment(list, options.state, att, bones[static_cast<size_t>(slotData[i].bone)], dark,
                           options.outlineWidth, scratch);
        }
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].attachment < 0) continue;
        const AttachmentData& att = attachments[static_cast<size_t>(slots[i].attachment)];
        Color c = colourOf(i, att);
        if (c.a <= 0) continue;
        // Zero grow draws the true size and is what lets images through, since they are skipped in
        // the outline pass.
        DrawAttachment(list, options.state, att, bones[static_cast<size_t>(slotData[i].bone)], c, 0, scratch);
    }
}

}  // namespace bx
