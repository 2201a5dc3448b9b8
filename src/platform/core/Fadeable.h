#pragma once
// Anything drawn with an alpha (sprites, images, text, canvas groups): fade tweens drive it.
namespace bx {

class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual float GetAlpha() const = 0;  // 0..1
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace bx
