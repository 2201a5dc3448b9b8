/*
 * Keeps the table of demo scenes by name and builds two of them, the engine core scene and the
 * render showcase. A caller registers the scenes, looks a builder up by name and runs it on a
 * world; the builder then creates the camera, backdrop, shapes and labels once, and components
 * animate them. Depth comes from two separate things: sorting layers decide what covers what, and
 * parallax factors decide how far an object follows the camera.
 */
#include "app/demo/DemoScenes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "app/demo/CoreDemo.h"
#include "app/demo/DemoLabel.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawables.h"
#include "platform/render/Textures.h"
#include "platform/text/Text.h"

namespace bx {

namespace {

struct SceneEntry {
    DemoSceneBuilder builder;
    std::string description;
};

// A local static is created on first use, so registration works even during program start-up. The
// std::less<> comparator lets find take a string_view without building a string.
std::map<std::string, SceneEntry, std::less<>>& DemoRegistry() {
    static std::map<std::string, SceneEntry, std::less<>> scenes;
    return scenes;
}

// A vertical two-colour backdrop behind everything, held still on screen by a parallax layer.
// Drawn as flat bands: plain rectangles are the cheapest thing for the software renderer.
class Backdrop : public Drawable {
public:
    Color top{0.10f, 0.11f, 0.20f, 1};
    Color bottom{0.02f, 0.02f, 0.05f, 1};
    Vec2 halfSize{20, 12};
    int bands = 48;

    void Draw(DrawList& list) override {
        // Drawn around the object's own position, which the parallax layer moves along with the
        // camera.
        Vec2 c = gameObject().position().xy();
        DrawState state = MakeDrawState(*this, DrawSpace::World);
        // 24 units over 48 bands gives 0.5 each. World y grows upwards, so band 0 starts at the
        // top edge and the loop works down.
        float h = 2 * halfSize.y / static_cast<float>(bands);
        for (int i = 0; i < bands; ++i) {
            float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
            // The extra 2% of height makes the bands overlap, so no line shows between them.
            list.AddRect(state, {c.x, c.y + halfSize.y - h * (static_cast<float>(i) + 0.5f)},
                         {2 * halfSize.x, h * 1.02f}, 0, Lerp(top, bottom, t));
        }
    }
};

// A ridge of hills as a height field: one upright quad per column.
class Ridge : public Drawable {
public:
    std::vector<float> heights;  // world units above the base, evenly spaced over the width
    float width = 40;
    float depth = 6;  // how far below the base the ridge reaches
    Color color;

    void Draw(DrawList& list) override {
        // A single height makes no column and would divide by zero below; with none, size() - 1
        // would wrap round to a huge number.
        if (heights.size() < 2) return;
        Vec2 o = gameObject().position().xy();
        DrawState state = MakeDrawState(*this, DrawSpace::World);
        // N heights bound N - 1 columns: 65 heights over 40 units make 64 columns, each 0.625
        // wide.
        float step = width / static_cast<float>(heights.size() - 1);
        for (size_t i = 0; i + 1 < heights.size(); ++i) {
            float x0 = o.x - width * 0.5f + step * static_cast<float>(i), x1 = x0 + step;
            // Corners run round the quad: top left, top right, bottom right, bottom left.
            // Neighbouring columns share a height at their common edge, so the skyline has no
            // steps.
            const Vec2 q[4] = {
                {x0, o.y + heights[i]}, {x1, o.y + heights[i + 1]}, {x1, o.y - depth}, {x0, o.y - depth}};
            list.AddQuad(state, q, color);
        }
    }
};

// Sways the camera so the parallax layers show their depth.
class CameraSway : public Component {
public:
    float amplitude = 1.2f;  // world units
    float speed = 0.5f;      // radians per second

protected:
    void Update() override {
        auto t = static_cast<float>(world().time().time);
        // The position is computed from the clock rather than added up, so it cannot drift. One
        // sideways sweep takes about 12.6 seconds at 0.5 radians per second, while the slower
        // vertical bob of 0.15 units is not governed by amplitude.
        gameObject().SetPosition({std::sin(t * speed) * amplitude, 0.15f * std::sin(t * speed * 0.7f), 0});
    }
};

// Keeps the core demo alive as long as its world.
class CoreDemoHolder : public Component {
public:
    std::unique_ptr<CoreDemo> demo;
};

// Returns the object and not its renderer, so callers fetch the ShapeRenderer to set size, radius
// or end points. Everything starts on layer 0; callers override that where the shape belongs
// elsewhere.
GameObject* Shape(World& world, GameObject* parent, const char* name, ShapeKind kind, Color color,
                  int order) {
    GameObject* o = world.CreateObject(name, parent);
    auto* s = o->AddComponent<ShapeRenderer>();
    s->shape = kind;
    s->color = color;
    s->sortingLayer = 0;
    s->orderInLayer = order;
    return o;
}

Camera* AddCamera(World& world, float size, Color background) {
    GameObject* o = world.CreateObject("MainCamera");
    auto* camera = o->AddComponent<Camera>();
    camera->orthographicSize = size;
    camera->background = background;
    return camera;
}

void AddBackdrop(World& world, Color top, Color bottom) {
    GameObject* o = world.CreateObject("Backdrop");
    auto* b = o->AddComponent<Backdrop>();
    b->top = top;
    b->bottom = bottom;
    b->sortingLayer = -100;
    // Factor 1 follows the camera completely. The moon and the ridges use smaller factors and so
    // slide across the screen as the camera sways.
    o->AddComponent<ParallaxLayer>()->factor = {1, 1};
}

// Layer 50 keeps these labels above the title panel, which is on 40.
Text* AddLabel(World& world, const char* name, std::string_view text, Vec2 at, TextStyle style,
               DrawSpace space, Vec2 pivot = {0.5f, 0.5f}) {
    return AddDemoLabel(world, name, text, at, style, pivot, 50, space);
}

// A ridge of hills that drifts with the camera by factor.
void AddRidge(World& world, const char* name, float baseY, float height, float seed, Color color,
              float factor, int order) {
    GameObject* o = world.CreateObject(name);
    o->SetPosition({0, baseY, 0});
    auto* r = o->AddComponent<Ridge>();
    r->color = color;
    r->sortingLayer = -50;
    r->orderInLayer = order;
    // Both ends are included, which gives 65 samples from x -20 to 20. That range matches Ridge's
    // default width of 40, so a change to one needs the other.
    for (int i = 0; i <= 64; ++i) {
        float x = -20 + 40.0f * static_cast<float>(i) / 64.0f;
        // The two waves add at most 0.45 either way to 0.55, so heights stay between 0.1 and 1.0
        // of the given height: 0.32 to 3.2 for the far ridge. The seed shifts the waves so that
        // the ridges differ.
        r->heights.push_back(
            height * (0.55f + 0.3f * std::sin(x * 0.7f + seed) + 0.15f * std::sin(x * 1.9f + seed * 2)));
    }
    // Vertical following is half as strong as sideways following.
    o->AddComponent<ParallaxLayer>()->factor = {factor, factor * 0.5f};
}

// A stick figure of capsules with a glow behind it, in a fighting stance.
void AddFighter(World& world, const char* name, Vec2 at, float facing, Color body, Color aura) {
    // The given point is the ground between the feet, since both shins end at local y 0.
    GameObject* root = world.CreateObject(name);
    root->SetPosition({at.x, at.y, 0});
    // A facing of -1 mirrors all the children, so one set of limb coordinates serves both
    // directions.
    root->SetLocalScale({facing, 1, 1});
    GameObject* glow = world.CreateObject("Aura", root);
    glow->SetLocalPosition({0, 1.6f, 0});
    auto* g = glow->AddComponent<Glow>();
    g->color = aura;
    g->radius = 2.6f;
    g->intensity = 0.55f;
    // From back to front the layers are the shadow on 4, the aura on 5 and the body on 10.
    g->sortingLayer = 5;
    struct Limb {
        Vec2 a, b;
        float r;
    };
    // Points are local to the fighter, who faces +x. Limbs meet by repeating the same point, such
    // as the hip at {0, 1.35} or the front knee at {0.5, 0.75}, so a joint has to be moved in each
    // limb that uses it.
    const Limb limbs[] = {
        {{0.0f, 1.35f}, {0.1f, 2.45f}, 0.17f},   // torso
        {{0.0f, 1.35f}, {-0.45f, 0.7f}, 0.13f},  // back thigh
        {{-0.45f, 0.7f}, {-0.6f, 0.0f}, 0.12f},  // back shin
        {{0.0f, 1.35f}, {0.5f, 0.75f}, 0.13f},   // front thigh
        {{0.5f, 0.75f}, {0.55f, 0.0f}, 0.12f},   // front shin
        {{0.1f, 2.35f}, {-0.3f, 1.85f}, 0.11f},  // back upper arm
        {{-0.3f, 1.85f}, {0.15f, 1.7f}, 0.1f},   // back forearm
        {{0.1f, 2.35f}, {0.6f, 2.05f}, 0.11f},   // front upper arm
        {{0.6f, 2.05f}, {1.05f, 2.3f}, 0.1f},    // front forearm
    };
    int order = 0;
    for (const Limb& limb : limbs) {
        // The nine limbs take orders 10 to 18 as listed, and the head with order 30 goes over
        // them.
        GameObject* o = Shape(world, root, "Limb", ShapeKind::Capsule, body, 10 + order++);
        auto* s = o->GetComponent<ShapeRenderer>();
        s->a = limb.a;
        s->b = limb.b;
        s->radius = limb.r;
        // Shape put the limb on layer 0, which is behind the aura.
        s->sortingLayer = 10;
    }
    GameObject* head = Shape(world, root, "Head", ShapeKind::Circle, body, 30);
    head->SetLocalPosition({0.18f, 2.85f, 0});
    auto* hs = head->GetComponent<ShapeRenderer>();
    hs->radius = 0.33f;
    hs->sortingLayer = 10;
    GameObject* shadow = Shape(world, root, "Shadow", ShapeKind::Circle, {0, 0, 0, 0.35f}, 0);
    // Squashes a circle of radius 0.9 into a flat ellipse 1.8 wide and about 0.32 high.
    shadow->SetLocalScale({1, 0.18f, 1});
    shadow->GetComponent<ShapeRenderer>()->radius = 0.9f;
    shadow->GetComponent<ShapeRenderer>()->sortingLayer = 4;
}

// A round emblem made in memory: a gold ring with a star, soft edges.
TextureId MakeEmblem() {
    constexpr int kSize = 96;
    std::vector<uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Maps pixel centres to -1..1, so column 0 becomes about -0.99 and column 95 about
            // 0.99. The half pixel keeps the image symmetric.
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float angle = std::atan2(dy, dx);
            // The star's edge as a radius for each angle: five points reaching 0.62 with notches
            // at 0.22. The added quarter turn aims one point at row 0.
            float star = 0.42f + 0.2f * std::cos(5 * angle + 1.5708f);
            // Full strength while r is within about 0.067 of 0.82, then fading to nothing at about
            // 0.122, so the ring is solid from roughly 0.75 to 0.89.
            float ring = 1 - Clamp01(std::fabs(r - 0.82f) * 18 - 1.2f);
            // A factor of 30 turns each hard edge into a ramp 1/30 wide, between one and two
            // pixels at this size, which smooths the outline. The disc below uses the same ramp
            // and is fully clear from r 0.96 outwards.
            float inside = Clamp01((star - r) * 30);
            float disc = Clamp01((0.96f - r) * 30);
            Color c{0.12f, 0.14f, 0.3f, disc};
            // max joins star and ring without counting them twice. The gold has alpha 1, so its
            // weight is multiplied by disc; otherwise it could make pixels outside the round edge
            // opaque.
            c = Lerp(c, Color{1.0f, 0.78f, 0.25f, 1}, std::max(ring, inside) * disc);
            c.r = std::min(1.0f, c.r + 0.25f * inside * (1 - r));
            auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); };
            uint8_t bytes[4] = {static_cast<uint8_t>(byte(c.r)), static_cast<uint8_t>(byte(c.g)),
                                static_cast<uint8_t>(byte(c.b)), static_cast<uint8_t>(byte(c.a))};
            // Copying the bytes in r, g, b, a order fixes the layout in memory whatever the
            // machine's byte order, which shifting them into a uint32_t would not.
            std::memcpy(&pixels[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)], bytes, 4);
        }
    }
    return Textures::FromPixels(kSize, kSize, pixels.data());
}

}  // namespace

// Registering a name again replaces its builder and description rather than failing.
void RegisterDemoScene(std::string name, DemoSceneBuilder builder, std::string description) {
    DemoRegistry().insert_or_assign(std::move(name), SceneEntry{std::move(builder), std::move(description)});
}

// Returns null for an unknown name. The pointer leads into the map, whose entries do not move when
// others are added, so it stays usable; registering the same name again changes the builder behind
// it.
const DemoSceneBuilder* FindDemoScene(std::string_view name) {
    auto it = DemoRegistry().find(name);
    return it == DemoRegistry().end() ? nullptr : &it->second.builder;
}

// The names come out sorted, because the map keeps its keys in order.
std::vector<std::string> DemoSceneNames() {
    std::vector<std::string> names;
    for (auto& [name, entry] : DemoRegistry()) names.push_back(name);
    return names;
}

// Has to run before FindDemoScene can find either name, as nothing here registers them by itself.
void RegisterRenderDemoScenes() {
    RegisterDemoScene("core", BuildCoreDemoScene, "the engine core: drifting objects, colliders, routines");
    RegisterDemoScene("render", BuildRenderDemo, "shapes, sprites, glows, text, parallax");
}

void BuildCoreDemoScene(World& world) {
    AddCamera(world, 7.6f, {0.04f, 0.05f, 0.09f, 1});
    AddBackdrop(world, {0.09f, 0.10f, 0.19f, 1}, {0.02f, 0.02f, 0.05f, 1});
    GameObject* frame = Shape(world, nullptr, "Bounds", ShapeKind::Rect, {0.35f, 0.4f, 0.6f, 0.6f}, 0);
    auto* fs = frame->GetComponent<ShapeRenderer>();
    // The drifting box is 24 by 14; this adds 0.3 on every side, more than a dot's radius of 0.12.
    fs->size = {24.6f, 14.6f};
    fs->filled = false;
    fs->outlineWidth = 0.06f;

    GameObject* holder = world.CreateObject("CoreDemo");
    auto* keep = holder->AddComponent<CoreDemoHolder>();
    // Creates the movers, so it has to come before the loop that looks them up. Default settings
    // apply: 200 movers, the first 20 with colliders.
    keep->demo = std::make_unique<CoreDemo>(world);
    const Color palette[] = {
        {1.0f, 0.72f, 0.3f, 1}, {0.35f, 0.8f, 1.0f, 1}, {1.0f, 0.4f, 0.5f, 1}, {0.6f, 1.0f, 0.55f, 1}};
    for (int i = 0;; ++i) {
        // Relies on CoreDemo naming its movers Mover0, Mover1 and so on without a gap; the first
        // missing name, Mover200 here, ends the loop.
        GameObject* mover = world.Find("Mover" + std::to_string(i));
        if (!mover) break;
        Color c = palette[i % 4];
        // Only movers with a collider get an outline, sized from the box so that it shows what the
        // casts can hit. Such a mover carries two ShapeRenderers, so the pointers from
        // AddComponent are used rather than a lookup by type.
        if (auto* box = mover->GetComponent<BoxCollider>()) {
            auto* r = mover->AddComponent<ShapeRenderer>();
            r->shape = ShapeKind::Rect;
            r->size = box->size();
            r->filled = false;
            r->outlineWidth = 0.05f;
            r->color = {c.r, c.g, c.b, 0.8f};
            r->orderInLayer = 1;
        }
        auto* dot = mover->AddComponent<ShapeRenderer>();
        dot->shape = ShapeKind::Circle;
        dot->radius = 0.12f;
        dot->color = c;
        dot->orderInLayer = 2;
        auto* glow = mover->AddComponent<Glow>();
        glow->color = c;
        glow->radius = 0.6f;
        glow->intensity = 0.35f;
    }
    GameObject* panel = Shape(world, nullptr, "TitlePanel", ShapeKind::Rect, {0.02f, 0.02f, 0.05f, 0.78f}, 0);
    // Screen shapes are placed by their centre in canvas units: this one covers x 30 to 710 and y
    // 20 to 116, behind the title and subtitle.
    panel->SetPosition({370, 68, 0});
    auto* ps = panel->GetComponent<ShapeRenderer>();
    ps->space = DrawSpace::Screen;
    ps->size = {680, 96};
    ps->sortingLayer = 40;
    TextStyle title;
    title.size = 40;
    title.bold = true;
    title.outline = 2;
    title.color = {1, 0.86f, 0.45f, 1};
    AddLabel(world, "Title", "BRAWLIX", {40, 28}, title, DrawSpace::Screen, {0, 0});
    TextStyle sub;
    sub.size = 20;
    sub.color = {0.75f, 0.8f, 0.95f, 1};
    AddLabel(world, "Subtitle", "engine core: drifting objects, colliders, routines and tweens", {42, 78},
             sub, DrawSpace::Screen, {0, 0});
}

void BuildRenderDemo(World& world) {
    // The sway sits on the camera's own object, and without it the parallax layers would have
    // nothing to react to.
    AddCamera(world, 5, {0.03f, 0.03f, 0.06f, 1})->gameObject().AddComponent<CameraSway>();
    AddBackdrop(world, {0.13f, 0.12f, 0.26f, 1}, {0.03f, 0.03f, 0.07f, 1});

    // Moon, then ridges far to near.
    GameObject* moon = Shape(world, nullptr, "Moon", ShapeKind::Circle, {0.95f, 0.92f, 0.8f, 1}, 0);
    moon->SetPosition({5.2f, 3.0f, 0});
    moon->GetComponent<ShapeRenderer>()->radius = 0.7f;
    // Layer -60 lies between the backdrop on -100 and the ridges on -50, so the hills can cover
    // the moon.
    moon->GetComponent<ShapeRenderer>()->sortingLayer = -60;
    auto* moonGlow = moon->AddComponent<Glow>();
    moonGlow->radius = 2.6f;
    moonGlow->color = {0.7f, 0.75f, 1.0f, 1};
    moonGlow->intensity = 0.35f;
    moonGlow->sortingLayer = -60;
    // When the camera moves 1.2 units, the moon follows by 1.08 and shifts just 0.12 on screen,
    // which makes it look far away. The ridges use 0.7 and 0.4 and shift more.
    moon->AddComponent<ParallaxLayer>()->factor = {0.9f, 0.9f};
    AddRidge(world, "FarRidge", -1.2f, 3.2f, 0.3f, {0.16f, 0.15f, 0.30f, 1}, 0.7f, 0);
    AddRidge(world, "NearRidge", -2.2f, 2.2f, 2.1f, {0.09f, 0.09f, 0.18f, 1}, 0.4f, 1);

    // The stage floor with a lit edge.
    GameObject* floor = Shape(world, nullptr, "Floor", ShapeKind::Rect, {0.06f, 0.06f, 0.1f, 1}, 0);
    // A centre at -4.6 and a height of 3.2 put the top at y -3.0. The lit edge, the lamp posts and
    // the fighters' feet all use that height, so they have to move together.
    floor->SetPosition({0, -4.6f, 0});
    floor->GetComponent<ShapeRenderer>()->size = {40, 3.2f};
    floor->GetComponent<ShapeRenderer>()->sortingLayer = -10;
    GameObject* edge = Shape(world, nullptr, "FloorEdge", ShapeKind::Line, {0.45f, 0.5f, 0.9f, 1}, 1);
    edge->SetPosition({0, -3.0f, 0});
    auto* es = edge->GetComponent<ShapeRenderer>();
    es->a = {-20, 0};
    es->b = {20, 0};
    es->width = 0.05f;
    es->sortingLayer = -10;

    // Lamps on posts.
    for (int i = 0; i < 2; ++i) {
        float x = i == 0 ? -6.5f : 6.5f;
        GameObject* post = Shape(world, nullptr, "LampPost", ShapeKind::Line, {0.2f, 0.2f, 0.3f, 1}, 0);
        post->SetPosition({x, -3, 0});
        auto* ps = post->GetComponent<ShapeRenderer>();
        ps->a = {0, 0};
        ps->b = {0, 3.2f};
        ps->width = 0.12f;
        ps->sortingLayer = -5;
        // A child of the post, so its position is relative to the post's foot: 3.3 is just above
        // the post's end at 3.2.
        GameObject* lamp = Shape(world, post, "Lamp", ShapeKind::Circle, {1, 0.9f, 0.6f, 1}, 1);
        lamp->SetLocalPosition({0, 3.3f, 0});
        lamp->GetComponent<ShapeRenderer>()->radius = 0.16f;
        lamp->GetComponent<ShapeRenderer>()->sortingLayer = -5;
        auto* lg = lamp->AddComponent<Glow>();
        lg->radius = 1.6f;
        lg->color = {1, 0.75f, 0.35f, 1};
        lg->intensity = 0.7f;
        // One layer in front of the lamp and post, so the light spills over both.
        lg->sortingLayer = -4;
    }

    // Facing 1 and -1 turn the two fighters towards each other.
    AddFighter(world, "Hero", {-2.4f, -3.0f}, 1, {0.95f, 0.95f, 1.0f, 1}, {0.3f, 0.6f, 1.0f, 1});
    AddFighter(world, "Rival", {2.4f, -3.0f}, -1, {1.0f, 0.55f, 0.45f, 1}, {1.0f, 0.35f, 0.2f, 1});

    // Emblems: the same image in colour and in grey (the locked look).
    TextureId emblem = MakeEmblem();
    // Both sprites use the one texture made above; the grey look is a flag on the sprite and needs
    // no second image.
    for (int i = 0; i < 2; ++i) {
        GameObject* o = world.CreateObject(i == 0 ? "Emblem" : "EmblemLocked");
        o->SetPosition({i == 0 ? -7.0f : -5.6f, 3.6f, 0});
        auto* sprite = o->AddComponent<Sprite>();
        sprite->SetTexture(emblem);
        sprite->size = {1.1f, 1.1f};
        sprite->greyscale = i == 1;
        sprite->sortingLayer = 20;
    }

    // Screen-space text: title, caption and the accent line.
    TextStyle title;
    title.size = 54;
    title.bold = true;
    title.outline = 3;
    title.color = {1, 0.86f, 0.42f, 1};
    title.outlineColor = {0.18f, 0.08f, 0.02f, 1};
    // AddLabel's default pivot is the middle, so x 640 centres the text on a canvas 1280 wide.
    AddLabel(world, "Title", "BRAWLIX", {640, 70}, title, DrawSpace::Screen);
    TextStyle caption;
    caption.size = 22;
    caption.color = {0.78f, 0.82f, 1.0f, 1};
    AddLabel(world, "Caption", "shapes · sprites · glows · text · parallax", {640, 118}, caption,
             DrawSpace::Screen);
    TextStyle small;
    small.size = 17;
    small.color = {0.85f, 0.85f, 0.9f, 1};
    AddLabel(world, "EmblemCaption", "colour  /  grey-scale", {170, 196}, small, DrawSpace::Screen);
    TextStyle accents;
    accents.size = 24;
    accents.outline = 2;
    accents.color = {1, 1, 1, 1};
    accents.outlineColor = {0.05f, 0.05f, 0.12f, 1};
    // Accented letters, a cedilla, a tilde and a long dash exercise glyphs outside plain ASCII.
    AddLabel(world, "Accents", "¡Ñandú! Ça été très façile — ação, perché", {640, 672}, accents,
             DrawSpace::Screen);

    // World-space name tags above the fighters.
    TextStyle tag;
    tag.size = 26;
    tag.bold = true;
    tag.outline = 2;
    tag.color = {0.75f, 0.88f, 1, 1};
    // Placed in world units, so the tag moves with the stage as the camera sways. The hero's head
    // ends at -3 + 2.85 + 0.33 = 0.18, which leaves the tag at 0.55 just above it.
    AddLabel(world, "HeroTag", "HERO", {-2.3f, 0.55f}, tag, DrawSpace::World);
    // AddLabel takes its style by value, so recolouring tag here does not touch the first label.
    tag.color = {1, 0.7f, 0.6f, 1};
    AddLabel(world, "RivalTag", "RIVAL", {2.3f, 0.55f}, tag, DrawSpace::World);
}

}  // namespace bx
