/*
 * Builds a looping two-figure scene, then leaves it to run on component updates. The builder
 * places the camera, backdrop, figures and labels, then hands the figures to a director component.
 * The director is a small state machine: its per-frame update moves the hero and ends the walking
 * and waiting phases, while the punch ends when the hero's animator reports completion. The
 * director works through raw pointers to both figures, which must be set before Begin hooks the
 * callbacks and enters the first phase.
 */
#include "app/demo/SkeletonDemo.h"

#include <cmath>
#include <string>

#include "app/demo/DemoLabel.h"
#include "app/demo/DemoScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/skeleton/Afterimage.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/text/Text.h"

namespace bx {
namespace {

constexpr const char* kSkeleton = "Skeletons/DemoStick";
constexpr float kCameraSize = 1.9f;  // half the view height, world units
constexpr float kWalkSpeed = 1.6f;   // world units per second, matched to the stride
// Hero's turning points in world x. The walk covers 2.5 units, about 1.56 s at kWalkSpeed, and
// stops 1.65 short of the partner at 1.85.
constexpr float kLeftMark = -2.3f, kRightMark = 0.2f;

// A night stage: a deep gradient sky, a soft spotlight and a floor with lines running to the
// horizon, so the figures stand out without anything competing with them.
class StageBackdrop : public Drawable {
public:
    void Draw(DrawList& list) override {
        DrawState state;
        state.layer = sortingLayer;
        state.order = orderInLayer;
        const Color skyTop{0.08f, 0.09f, 0.19f, 1}, skyLow{0.04f, 0.045f, 0.09f, 1};
        const Color floorTop{0.11f, 0.12f, 0.18f, 1}, floorLow{0.03f, 0.035f, 0.06f, 1};
        list.AddGradientRect(state, {-12, 0}, {12, 8}, skyLow, skyTop);
        DrawState glow = state;
        glow.order = orderInLayer + 1;
        // The ellipse reaches down to y = -1.9, so the floor needs a higher order than the glow to
        // hide its lower part and leave light above the horizon only.
        Spot(list, glow, {0, 1.1f}, {3.8f, 3.0f}, {0.24f, 0.3f, 0.6f, 0.55f});
        DrawState floor = state;
        floor.order = orderInLayer + 2;
        list.AddGradientRect(floor, {-12, -6}, {12, 0}, floorLow, floorTop);
        floor.order = orderInLayer + 3;
        for (int i = -8; i <= 8; ++i) {
            float x = static_cast<float>(i) * 0.9f;
            // Each line runs from 0.6x at the horizon to 2.4x at y = -6, so all of them aim at one
            // vanishing point, (0, 2). For i = 5, x is 4.5 and the line goes from 2.7 to 10.8.
            list.AddLine(floor, {x * 0.6f, 0}, {x * 2.4f, -6}, 0.012f, {0.3f, 0.34f, 0.5f, 0.25f});
        }
        list.AddLine(floor, {-12, 0}, {12, 0}, 0.02f, {0.45f, 0.5f, 0.75f, 0.55f});
    }

private:
    // A soft elliptic pool of light: a fan from a coloured centre to a clear rim.
    static void Spot(DrawList& list, const DrawState& state, Vec2 c, Vec2 radius, Color color) {
        constexpr int kSegments = 40;
        Vertex v[kSegments + 1];
        int indices[kSegments * 3];
        v[0] = {c, color, {}};
        Color rim = color;
        rim.a = 0;
        for (int i = 0; i < kSegments; ++i) {
            float a = static_cast<float>(i) * (6.2831853f / kSegments);
            v[i + 1] = {{c.x + std::cos(a) * radius.x, c.y + std::sin(a) * radius.y}, rim, {}};
            indices[i * 3] = 0;
            indices[i * 3 + 1] = i + 1;
            // Rim vertices are 1 to kSegments because 0 is the centre. The modulo closes the fan:
            // the last segment, i = 39, joins vertex 40 back to vertex 1.
            indices[i * 3 + 2] = (i + 1) % kSegments + 1;
        }
        list.AddTriangles(state, v, indices);
    }
};

// A soft oval shadow on the floor under a figure, following it.
class FloorShadow : public Drawable {
public:
    // Not owned. The shadow reads it on every draw, so the figure must outlive the shadow or this
    // must be reset to null, which draws nothing.
    GameObject* target = nullptr;
    float radius = 0.45f;

    void Draw(DrawList& list) override {
        if (!target) return;
        DrawState state;
        state.layer = sortingLayer;
        state.order = orderInLayer;
        // Only x is followed; y stays just above the floor line, so a figure that left the ground
        // would keep its shadow on it.
        Vec2 c{target->position().x, 0.01f};
        Vec2 points[24];
        for (int i = 0; i < 24; ++i) {
            float a = static_cast<float>(i) * (6.2831853f / 24);
            points[i] = {c.x + std::cos(a) * radius, c.y + std::sin(a) * radius * 0.16f};
        }
        list.AddPolygon(state, points, {0, 0, 0, 0.45f});
    }
};

SkeletonAnimator* AddFigure(World& world, const char* name, std::string_view skin, float x, float facing,
                            int order, Color tagColor) {
    GameObject* o = world.CreateObject(name);
    o->SetPosition({x, 0, 0});
    o->SetLocalScale({facing, 1, 1});
    auto* body = o->AddComponent<SkeletonAnimator>();
    body->SetSkeletonData(kSkeleton);
    body->SetSkin(skin);
    body->sortingLayer = 10;
    body->orderInLayer = order;
    body->Play("idle", true);
    // The skin's name on the floor under the figure (world text scaled to canvas pixels).
    GameObject* tag = world.CreateObject(std::string(name) + "Skin", o);
    tag->SetLocalPosition({0, -0.12f, 0});
    auto* t = tag->AddComponent<Text>();
    t->space = DrawSpace::World;
    // World units per canvas pixel: the view is 2 * kCameraSize = 3.8 units high and spans
    // kCanvasHeight pixels. It must use the same size as the camera, or the tag no longer matches
    // the canvas labels.
    t->worldScale = 2 * kCameraSize / kCanvasHeight;
    t->pivot = {0.5f, 0};
    TextStyle style;
    style.size = 19;
    style.color = tagColor;
    style.wrap = false;
    t->SetStyle(style);
    t->SetText("skin: " + std::string(skin));
    t->sortingLayer = 6;
    // Unlike the tag, the shadow is not a child of the figure, so it follows through target
    // instead of inheriting the figure's transform and mirroring.
    GameObject* shadow = world.CreateObject(std::string(name) + "Shadow");
    auto* s = shadow->AddComponent<FloorShadow>();
    s->target = o;
    s->sortingLayer = 5;
    return body;
}

// Walks the hero right, punches the sparring partner, walks back mirrored and starts again.
class DemoDirector : public Component {
public:
    SkeletonAnimator* hero = nullptr;
    SkeletonAnimator* partner = nullptr;
    Text* status = nullptr;

    // Call once hero and partner are set, since Enter dereferences both; status may stay null. The
    // callbacks capture this, so the director must live as long as the hero can fire them.
    void Begin() {
        hero->onEvent = [this](SkeletonAnimator&, const AnimationData&, std::string_view event) {
            if (event == "Hit") {
                ++hits_;
                // Set rather than added, so a second hit restarts the rock instead of stacking. At
                // 0.45 units per second, 0.12 settles in about 0.27 s.
                recoil_ = 0.12f;
                statusDirty_ = true;
            }
        };
        hero->onComplete = [this](SkeletonAnimator&, const AnimationData& anim) {
            // The name check keeps the completion of any other clip from advancing the phase.
            if (anim.name == "punch") Enter(Phase::Recover);
        };
        Enter(Phase::WalkRight);
    }

protected:
    void Update() override {
        float dt = world().time().deltaTime;
        GameObject& h = hero->gameObject();
        // Seconds since the current phase began; Enter resets it.
        timer_ += dt;
        switch (phase_) {
            case Phase::WalkRight:
                h.Translate({kWalkSpeed * dt, 0, 0});
                if (h.position().x >= kRightMark) Enter(Phase::Punch);
                break;
            case Phase::Punch:
                break;  // the animation's completion moves on
            case Phase::Recover:
                if (timer_ >= 0.6f) Enter(Phase::WalkLeft);
                break;
            case Phase::WalkLeft:
                h.Translate({-kWalkSpeed * dt, 0, 0});
                if (h.position().x <= kLeftMark) Enter(Phase::Rest);
                break;
            case Phase::Rest:
                if (timer_ >= 0.7f) Enter(Phase::WalkRight);
                break;
        }
        // The partner rocks back from each hit and settles.
        recoil_ = std::max(0.0f, recoil_ - dt * 0.45f);
        partner->gameObject().SetPosition({partnerX_ + recoil_, 0, 0});
        // The text is rebuilt only after a hit or phase change. Without a label the flag simply
        // stays set.
        if (statusDirty_ && status) {
            statusDirty_ = false;
            status->SetText("animation: " + std::string(hero->CurrentAnimation()) +
                            "     \"Hit\" events: " + std::to_string(hits_));
        }
    }

private:
    enum class Phase { WalkRight, Punch, Recover, WalkLeft, Rest };

    void Enter(Phase phase) {
        phase_ = phase;
        timer_ = 0;
        GameObject& h = hero->gameObject();
        switch (phase) {
            case Phase::WalkRight:
                // Undoes the mirroring from WalkLeft. Rest leaves the scale alone, so the hero
                // idles facing left until this point.
                h.SetLocalScale({1, 1, 1});
                hero->Play("walk", true);
                break;
            case Phase::Punch:
                hero->Play("punch", false);
                break;
            case Phase::Recover:
            case Phase::Rest:
                hero->Play("idle", true);
                break;
            case Phase::WalkLeft:
                h.SetLocalScale({-1, 1, 1});  // mirrored by the object's x scale
                hero->Play("walk", true);
                break;
        }
        // Recovers the partner's resting x by removing the recoil already in its position: 1.90
        // with recoil 0.05 gives 1.85. This relies on recoil_ being the value last used to place
        // the partner.
        partnerX_ = partner->gameObject().position().x - recoil_;
        statusDirty_ = true;
    }

    Phase phase_ = Phase::WalkRight;
    float timer_ = 0;
    float recoil_ = 0;
    float partnerX_ = 1.85f;
    int hits_ = 0;
    bool statusDirty_ = true;
};

}  // namespace

void BuildSkeletonDemo(World& world) {
    GameObject* cam = world.CreateObject("MainCamera");
    cam->SetPosition({-0.2f, 1.25f, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->background = {0.03f, 0.035f, 0.07f, 1};

    GameObject* stage = world.CreateObject("Stage");
    stage->AddComponent<StageBackdrop>()->sortingLayer = -100;

    // Order 2 against the partner's 0 puts the hero in front where they overlap.
    SkeletonAnimator* hero = AddFigure(world, "Hero", "azure", kLeftMark, 1, 2, {0.45f, 0.72f, 1, 1});
    auto* trail = hero->gameObject().AddComponent<Afterimage>();
    trail->color = {0.35f, 0.65f, 1.0f, 0.42f};
    trail->interval = 0.06f;
    trail->lifetime = 0.32f;
    trail->SetOn(true);

    SkeletonAnimator* partner = AddFigure(world, "Partner", "ember", 1.85f, -1, 0, {1, 0.55f, 0.35f, 1});

    AddOutlinedDemoLabel(world, "Title", "Skeletal animation", {48, 34}, 34, {0.95f, 0.97f, 1, 1}, {0, 0},
                         true);
    AddOutlinedDemoLabel(world, "Subtitle",
                         "22 bones · 25 slots · walk, punch with a \"Hit\" event · afterimage · mirroring",
                         {48, 80}, 19, {0.62f, 0.68f, 0.82f, 1});
    Text* status = AddOutlinedDemoLabel(world, "Status", "", {1232, 34}, 20, {0.8f, 0.84f, 0.95f, 1}, {1, 0});

    GameObject* director = world.CreateObject("Director");
    auto* d = director->AddComponent<DemoDirector>();
    d->hero = hero;
    d->partner = partner;
    d->status = status;
    // Comes last: it plays the first walk, replacing the idle started by AddFigure, and reads the
    // partner's position as its resting place.
    d->Begin();
}

}  // namespace bx
