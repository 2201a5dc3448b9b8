#pragma once
// A rectangle of colour or of a picture: panel backgrounds, icons, bars and gauges. A filled
// image shows only part of itself (fillAmount), cut horizontally, vertically or swept round its
// centre; a grey-scale image shows a locked item. Takes presses by default (a panel keeps clicks
// from what is under it).
#include <string>
#include <string_view>

#include "platform/core/Fadeable.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/Widget.h"

namespace bx {

enum class ImageFill : uint8_t {
    None,        // the whole image
    Horizontal,  // from the left (or the right with fillFromEnd)
    Vertical,    // from the bottom (or the top with fillFromEnd)
    Radial,      // swept clockwise from the top (radialStart, clockwise change that)
};

class Image : public Widget, public Fadeable {
public:
    Image() { raycastTarget = true; }

    Color color = Color::White();  // multiplies the picture; the plain colour without one
    Color colorBottom = Color::White();
    bool gradient = false;  // colour at the top edge fading to colorBottom at the bottom
    float alpha = 1;        // 0..1, multiplies color.a (fades drive it)
    UiShape shape = UiShape::Rect;
    float cornerRadius = 0;  // canvas units
    float outlineWidth = 0;  // canvas units; 0: none
    Color outlineColor = Color::Black();
    ImageFill fill = ImageFill::None;
    float fillAmount = 1;      // 0..1
    bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top
    float radialStart = 0;     // degrees, 0 = up, 90 = right
    bool clockwise = true;
    float ringWidth = 0;  // radial and ellipse: canvas units of a ring; 0: a full disc
    bool greyscale = false;
    Color tint = Color::White();  // set by the button that owns the image (pressed, disabled)
    // Scrolls the picture inside the rect, in picture widths and heights, wrapping round (a
    // material's texture offset; only the fraction counts). Square-cornered, unfilled rects only.
    Vec2 textureOffset{0, 0};

    // A PNG under assets/ ("UI/Icons/star"); missing: plain colour, logged by the loader.
    void SetSprite(std::string_view assetPath);
    void SetTexture(TextureId texture) { texture_ = texture; }
    TextureId texture() const { return texture_; }
    const std::string& spritePath() const { return spritePath_; }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = Clamp01(a); }

    void DrawWidget(DrawList& list, const UiDrawContext& context) override;
    // Fields: color, colorBottom (a vertical gradient), alpha, sprite, shape (rect|ellipse),
    // cornerRadius, outlineWidth, outlineColor, fill (none|horizontal|vertical|radial),
    // fillAmount, fillFromEnd, radialStart, clockwise, ringWidth, greyscale, raycastTarget,
    // textureOffset [x, y].
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;

private:
    // The picture scrolled by textureOffset: up to four pieces, each showing its share of it.
    void DrawScrolled(DrawList& list, const DrawState& state, const UiRect& r, const UiFill& fill);
    void DrawFilled(DrawList& list, const DrawState& state, const UiRect& r, const UiFill& fill,
                    float radius);

    std::string spritePath_;
    TextureId texture_ = 0;
};

}  // namespace bx
