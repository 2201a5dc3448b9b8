/*
 * Draws a coloured or textured rectangle or ellipse, whole, partly filled or with its picture
 * scrolled. DrawWidget first works out the colours and greyscale from the image and the tree above
 * it, then takes one of three ways: a radial sweep, a scrolled picture in pieces, or a plain or
 * cut rectangle. The outline comes last, on top. Reading the fields only records the sprite's
 * path; the texture is loaded on Awake or by SetSprite.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Textures.h"
#include "platform/resources/Resources.h"
#include "platform/templates/FieldReader.h"

namespace bx {

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void Image::Awake() {
    // A texture already set by SetSprite or SetTexture is kept.
    if (!spritePath_.empty() && texture_ == 0) texture_ = Textures::Load(spritePath_);
}

void Image::SetSprite(std::string_view assetPath) {
    spritePath_ = assetPath;
    texture_ = assetPath.empty() ? 0 : Textures::Load(assetPath);
}

void Image::DrawWidget(DrawList& list, const UiDrawContext& context) {
    UiRect r = context.rect;
    if (r.w <= 0 || r.h <= 0) return;
    DrawState state = context.state;
    state.texture = texture_;
    bool grey = greyscale || context.tree.greyscale;
    // Without a texture there is no picture to turn grey, and the flat colour is handled through
    // look.
    state.greyscale = grey && texture_ != 0;
    UiDrawContext look = context;
    look.tree.greyscale = grey;  // the tint turns grey here, the picture in the renderer
    // The outlines take their colour through look too, so they fade together with the image.
    look.tree.alpha = context.tree.alpha * alpha;

    UiFill f;
    f.top = look.Apply(Multiply(color, tint));
    f.bottom = gradient ? look.Apply(Multiply(colorBottom, tint)) : f.top;
    f.uvRect = r;
    float radius = cornerRadius * context.scale;

    // Ellipses come here even when unfilled, as a full sweep with amount 1. A horizontal or
    // vertical fill therefore does not cut an ellipse; only a radial fill uses fillAmount here.
    if (shape == UiShape::Ellipse || fill == ImageFill::Radial) {
        float amount = fill == ImageFill::Radial ? fillAmount : 1.0f;
        AddRadialFill(list, state, r, shape, amount, radialStart, clockwise, ringWidth * context.scale, f);
        if (outlineWidth > 0 && shape == UiShape::Ellipse && fill != ImageFill::Radial) {
            // Starts from the incoming state, without this image's texture, so the ring is drawn
            // in the outline colour and not with the picture.
            DrawState plain = context.state;
            UiFill o;
            o.top = o.bottom = look.Apply(outlineColor);
            AddRadialFill(list, plain, r, shape, 1, 0, true, outlineWidth * context.scale, o);
        }
        return;
    }

    // Only the fraction counts, and floor keeps it positive: 1.25 gives 0.25 and -0.25 gives 0.75.
    const Vec2 shift{textureOffset.x - std::floor(textureOffset.x),
                     textureOffset.y - std::floor(textureOffset.y)};
    // With no shift a single rectangle is enough, so only a real offset on square corners pays for
    // the pieces.
    if (texture_ && fill == ImageFill::None && radius < 0.5f && (shift.x > 0 || shift.y > 0)) {
        DrawScrolled(list, state, r, f);
    } else {
        DrawFilled(list, state, r, f, radius);
    }
    if (outlineWidth > 0) {
        AddRoundedRectOutline(list, context.state, r, radius, outlineWidth * context.scale,
                              look.Apply(outlineColor));
    }
}

void Image::DrawFilled(DrawList& list, const DrawState& state, const UiRect& r, const UiFill& f,
                       float radius) {
    // Only the drawn rect shrinks; f.uvRect stays the whole rect, so a bar uncovers its picture
    // instead of squeezing it.
    UiRect shown = r;
    float amount = Clamp01(fillAmount);
    if (fill == ImageFill::Horizontal) {
        shown.w = r.w * amount;
        if (fillFromEnd) shown.x = r.x + r.w - shown.w;
    } else if (fill == ImageFill::Vertical) {
        shown.h = r.h * amount;
        // y runs down, so filling from the bottom moves the top edge: 100 high at 0.3 is drawn
        // from 70 to 100.
        if (!fillFromEnd) shown.y = r.y + r.h - shown.h;
    }
    if (shown.w > 0 && shown.h > 0) AddRoundedRect(list, state, shown, radius, f);
}

void Image::DrawScrolled(DrawList& list, const DrawState& state, const UiRect& r, const UiFill& whole) {
    // In shares of the rect: repeat k of the picture starts at k - shift, x from the left and y
    // from the bottom (as a sprite's texture offset), so a piece shows the picture from its start.
    float sx = textureOffset.x - std::floor(textureOffset.x),
          sy = textureOffset.y - std::floor(textureOffset.y);
    // Written as a negated test so that NaN falls back to 0 as well. A tiny negative offset can
    // also round to exactly 1, which would be outside the range.
    if (!(sx >= 0 && sx < 1)) sx = 0;
    if (!(sy >= 0 && sy < 1)) sy = 0;
    for (int row = 0; row < 2; ++row) {
        // With sy = 0.25, row 0 covers 0 to 0.75 of the height from the bottom and row 1 covers
        // 0.75 to 1. With sy = 0, row 1 is empty and skipped.
        const float start = static_cast<float>(row) - sy;
        const float a = std::max(start, 0.0f), b = std::min(start + 1, 1.0f);
        if (!(b > a)) continue;
        for (int column = 0; column < 2; ++column) {
            const float cstart = static_cast<float>(column) - sx;
            const float c0 = std::max(cstart, 0.0f), c1 = std::min(cstart + 1, 1.0f);
            if (!(c1 > c0)) continue;
            // a and b count from the bottom while the screen's y runs down, hence 1 - b for the
            // top edge.
            UiRect piece{r.x + c0 * r.w, r.y + (1 - b) * r.h, (c1 - c0) * r.w, (b - a) * r.h};
            UiFill f = whole;
            f.uvRect = piece;
            // Position inside this repeat. With sx = 0.25, column 0 shows the picture from 0.25 to
            // 1 and column 1 shows 0 to 0.25.
            f.uvMin = {c0 - cstart, 1 - (b - start)};
            f.uvMax = {c1 - cstart, 1 - (a - start)};
            // Each piece takes its own stretch of the gradient, so the colours run on without a
            // step where pieces meet.
            f.top = Lerp(whole.top, whole.bottom, 1 - b);
            f.bottom = Lerp(whole.top, whole.bottom, 1 - a);
            AddRoundedRect(list, state, piece, 0, f);
        }
    }
}

void Image::ReadFields(FieldReader& fields) {
    fields.Read("color", color);
    // Giving a bottom colour is what turns the gradient on; there is no separate field for it.
    if (fields.Read("colorBottom", colorBottom)) gradient = true;
    fields.Read("alpha", alpha);
    alpha = Clamp01(alpha);
    // Only reports the absent image; the path is kept. A quiet reader skips the lookup altogether.
    if (fields.Read("sprite", spritePath_) && !spritePath_.empty() && !fields.quiet() &&
        !Resources::Exists(spritePath_)) {
        fields.Error("sprite", "no image '" + spritePath_ + "' under the assets; drawn as plain colour");
    }
    fields.ReadEnum("shape", shape, {{"rect", UiShape::Rect}, {"ellipse", UiShape::Ellipse}});
    fields.Read("cornerRadius", cornerRadius);
    fields.Read("outlineWidth", outlineWidth);
    fields.Read("outlineColor", outlineColor);
    fields.ReadEnum("fill", fill,
                    {{"none", ImageFill::None},
                     {"horizontal", ImageFill::Horizontal},
                     {"vertical", ImageFill::Vertical},
                     {"radial", ImageFill::Radial}});
    if (fields.Read("fillAmount", fillAmount) && (fillAmount < 0 || fillAmount > 1)) {
        fields.Error("fillAmount", "must be 0..1; clamped");
        fillAmount = Clamp01(fillAmount);
    }
    fields.Read("fillFromEnd", fillFromEnd);
    fields.Read("radialStart", radialStart);
    fields.Read("clockwise", clockwise);
    fields.Read("ringWidth", ringWidth);
    fields.Read("greyscale", greyscale);
    fields.Read("raycastTarget", raycastTarget);
    fields.Read("textureOffset", textureOffset);
}

}  // namespace bx
