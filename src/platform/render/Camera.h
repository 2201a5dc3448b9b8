#pragma once
// The view of the world. The camera's object gives its centre (x, y); an orthographic camera
// shows orthographicSize world units above and below the centre; a perspective one looks at the
// z = 0 plane from its object's z (negative: in front of it; 0 uses `distance`) with a vertical
// field of view, so for 2D content it acts as a zoom from that distance. `zoom` divides the
// visible height in both. Screen points are canvas units (1280x720, origin top-left, y down).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bx {

class ComponentRegistry;

enum class Projection : uint8_t { Orthographic, Perspective };

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

class Camera : public Component {
public:
    Projection projection = Projection::Orthographic;
    float orthographicSize = 5;  // half the view height, world units
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float distance = 10;         // world units to the z = 0 plane when the object's z is 0 (perspective)
    float zoom = 1;              // > 1 shows less
    int depth = 0;               // the enabled camera with the highest depth is the main one
    Color background{0.07f, 0.08f, 0.12f, 1.0f};  // clear colour of the frame

    // Half the visible height at the z = 0 plane, world units.
    float HalfHeight() const;
    Vec2 Center() const;
    // Canvas units per world unit at z = 0.
    float PixelsPerUnit() const;

    // A world point (z: depth behind the plane; perspective only) to canvas units.
    Vec2 WorldToScreen(Vec3 world) const;
    // A canvas point to the world point on the plane at depth z.
    Vec3 ScreenToWorld(Vec2 screen, float z = 0) const;

    // The main camera of the world (highest depth, then first added); null without one.
    static Camera* Main(const World& world);

    // Fields: projection (orthographic|perspective), orthographicSize, fieldOfView, distance,
    // zoom, depth, background.
    void ReadFields(FieldReader& fields) override;

private:
    float Scale(float z) const;  // perspective shrink of a point at depth z
};

// Stage decoration that follows the camera by a factor of its motion: 0 moves like the world,
// 1 stays fixed on screen (the sky). The renderer places it each frame before drawing, from the
// position the object had when the layer woke, as seen from a camera at the origin.
class ParallaxLayer : public Component {
public:
    ParallaxLayer() { SetDrawRole(DrawRole::Parallax); }
    Vec2 factor{0.5f, 0.5f};  // 0..1 of camera motion, per axis

    // Sets the object's position from the camera's centre.
    void Apply(const Camera& camera);
    // The authored position (the one before any parallax); set again when moved on purpose.
    void SetBasePosition(Vec3 position) {
        base_ = position;
        hasBase_ = true;
    }

    // Fields: factor (a number or [x, y]).
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;

private:
    Vec3 base_;
    bool hasBase_ = false;
};

}  // namespace bx
