/*
 * Shows the shared Input snapshot as lamps, a stick dot and two numbers. The builder wires one
 * Input into the view, the touch controls and the script driver, so the view draws whatever
 * reaches that snapshot, whoever produced it. The view's Update turns press and release frames
 * into fading values, and its Draw combines those with the current held and axis state. A looping
 * script feeds the same Input until the event hook or the touch controls report a real user, after
 * which the script is taken out for good.
 */
#include "app/demo/ControlsDemo.h"

#include <SDL_events.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/demo/DemoLabel.h"
#include "app/demo/DemoScenes.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/text/Text.h"

namespace bx {
namespace {

constexpr Color kPanel{0.09f, 0.10f, 0.16f, 0.92f};
constexpr Color kPanelEdge{0.30f, 0.33f, 0.45f, 1};
constexpr Color kDim{0.55f, 0.58f, 0.68f, 1};
constexpr float kFlashSeconds = 0.35f;
// Centres and full sizes in canvas units: the buttons panel spans x 70 to 1210 and y 172 to 352.
// The builder places its labels from these values, so they follow when a panel moves sideways, but
// the label and lamp y values are written out separately.
constexpr Vec2 kButtonsPanel{640, 262}, kButtonsSize{1140, 180};
constexpr Vec2 kAxesPanel{640, 532}, kAxesSize{520, 310};
constexpr Vec2 kLampSize{160, 60};

// Set by the window's event hook when a real key or pad is used: the script then steps aside.
bool g_userActed = false;

// Fills the 1280 by 720 canvas with 36 flat bands of 20 units, each coloured at its own middle, to
// give a vertical gradient.
class StageBackdrop : public Drawable {
public:
    void Draw(DrawList& list) override {
        DrawState state;
        state.space = DrawSpace::Screen;
        state.layer = sortingLayer;
        constexpr int kBands = 36;
        const float h = 720.0f / kBands;
        for (int i = 0; i < kBands; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / kBands;
            // Each band is 5% taller than its slot, 21 units instead of 20, so neighbours overlap
            // and no gap can show between them.
            list.AddRect(state, {640, h * (static_cast<float>(i) + 0.5f)}, {1280, h * 1.05f}, 0,
                         Lerp(Color{0.08f, 0.10f, 0.18f, 1}, Color{0.02f, 0.02f, 0.05f, 1}, t));
        }
    }
};

struct Lamp {
    InputButton button;
    Vec2 center;
    Color color;
    float flash = 0;    // 1 on the pressed frame, fading
    float release = 0;  // 1 on the released frame, fading
};

// The snapshot as the game sees it.
class SnapshotView : public Drawable {
public:
    // Not owned. Both Update and Draw use it without a check, so it has to be set before the first
    // frame.
    Input* input = nullptr;
    Vec2 stickCenter{535, 550};
    float stickRadius = 105;
    // The builder stores each lamp at the index of its InputButton value.
    std::array<Lamp, kInputButtonCount> lamps{};
    // Both readouts must be set before the first Update, which writes to them straight away.
    Text* readoutH = nullptr;
    Text* readoutV = nullptr;

    void Draw(DrawList& list) override {
        DrawState state;
        state.space = DrawSpace::Screen;
        state.layer = sortingLayer;
        // Two panels between the touch controls' corners: buttons above, the stick below.
        list.AddRect(state, kButtonsPanel, kButtonsSize, 0, kPanel);
        list.AddRectOutline(state, kButtonsPanel, kButtonsSize, 0, 2, kPanelEdge);
        list.AddRect(state, kAxesPanel, kAxesSize, 0, kPanel);
        list.AddRectOutline(state, kAxesPanel, kAxesSize, 0, 2, kPanelEdge);

        // The stick: its ring, the axes, the unit square the axes live in, and the dot.
        const Color grid{0.30f, 0.33f, 0.45f, 0.6f};
        list.AddRectOutline(state, stickCenter, {stickRadius * 2, stickRadius * 2}, 0, 1.5f, grid);
        list.AddCircleOutline(state, stickCenter, stickRadius, 2, kPanelEdge, 48);
        list.AddLine(state, stickCenter - Vec2{stickRadius, 0}, stickCenter + Vec2{stickRadius, 0}, 1.5f,
                     grid);
        list.AddLine(state, stickCenter - Vec2{0, stickRadius}, stickCenter + Vec2{0, stickRadius}, 1.5f,
                     grid);
        const Vec2 axes{input->Axis(InputAxis::Horizontal), input->Axis(InputAxis::Vertical)};
        // Vertical is positive upwards while canvas y grows downwards, hence the minus sign: a
        // Vertical of 1 puts the dot at y 550 - 105 = 445, the top of the ring.
        const Vec2 dot = stickCenter + Vec2{axes.x, -axes.y} * stickRadius;
        const Color accent{0.40f, 0.85f, 1.0f, 1};
        // At rest the dot sits on the centre and the line would have no length, so it is left out.
        if (axes.x != 0 || axes.y != 0) list.AddLine(state, stickCenter, dot, 3, {0.40f, 0.85f, 1.0f, 0.6f});
        // A copy, so the additive blend applies to the glows alone and the shapes drawn with state
        // keep their normal blending. The lamps below reuse it.
        DrawState glow = state;
        glow.blend = BlendMode::Additive;
        list.AddGlow(glow, dot, 40, {0.40f, 0.85f, 1.0f, 0.45f}, 32);
        list.AddCircle(state, dot, 13, accent, 24);

        for (const Lamp& lamp : lamps) {
            // Held is read at draw time while flash and release come from Update, so a lamp can be
            // lit, flashing and ringed independently.
            const bool held = input->Held(lamp.button);
            Color fill = held ? lamp.color : Color{0.06f, 0.07f, 0.11f, 1};
            if (held) fill.a = 0.85f;
            if (lamp.flash > 0) {
                // The flash value scales only the alpha: a fresh press glows at 0.6, a half-faded
                // one at 0.3.
                Color g = lamp.color;
                g.a = 0.6f * lamp.flash;
                list.AddGlow(glow, lamp.center, 95, g, 32);
            }
            list.AddRect(state, lamp.center, kLampSize, 0, fill);
            Color edge = lamp.color;
            edge.a = held ? 1.0f : 0.55f;
            list.AddRectOutline(state, lamp.center, kLampSize, 0, 2.5f, edge);
            if (lamp.release > 0) {
                // The ring widens as it fades: release 1 gives the lamp's own size, 0.5 gives 12
                // more units in width and height at alpha 0.35, and near 0 it is almost 24 units
                // larger and nearly invisible.
                const float grow = 24 * (1 - lamp.release);
                list.AddRectOutline(state, lamp.center, kLampSize + Vec2{grow, grow}, 0, 2,
                                    {1, 1, 1, 0.7f * lamp.release});
            }
        }
    }

protected:
    void Update() override {
        // Unscaled time keeps the fades at 0.35 real seconds even when the world's clock is slowed
        // or stopped.
        const float dt = world().time().unscaledDeltaTime;
        for (Lamp& lamp : lamps) {
            // A press sets the value back to 1 even in the middle of a fade. Otherwise it falls by
            // dt / 0.35, about 0.048 per frame at 60 frames a second, so it reaches 0 after 21
            // frames, and fmax stops it there.
            lamp.flash =
                input->Pressed(lamp.button) ? 1.0f : std::fmax(0.0f, lamp.flash - dt / kFlashSeconds);
            lamp.release =
                input->Released(lamp.button) ? 1.0f : std::fmax(0.0f, lamp.release - dt / kFlashSeconds);
        }
        // The numbers change text only when they change, in steps of 0.01.
        const int h = static_cast<int>(std::lround(input->Axis(InputAxis::Horizontal) * 100));
        const int v = static_cast<int>(std::lround(input->Axis(InputAxis::Vertical) * 100));
        // Comparing whole hundredths keeps stick jitter from rebuilding the text: 0.501 and 0.504
        // both round to 50 and show +0.50.
        if (h != shownH_ || v != shownV_) {
            shownH_ = h;
            shownV_ = v;
            char text[32];
            std::snprintf(text, sizeof text, "%+.2f", h / 100.0);
            readoutH->SetText(text);
            std::snprintf(text, sizeof text, "%+.2f", v / 100.0);
            readoutV->SetText(text);
        }
    }

private:
    // An axis between -1 and 1 gives at most 100 here, so 1000 never matches and the first Update
    // always fills the empty readouts.
    int shownH_ = 1000, shownV_ = 1000;
};

// Drives the snapshot from a looping script until someone uses a real control.
class Autopilot : public Component {
public:
    explicit Autopilot(Input& in) : input(&in) {}
    // Not owned. It has to be the Input that the view reads, or the script would move nothing on
    // screen.
    Input* input;
    TouchControls* touch = nullptr;
    Text* caption = nullptr;
    ScriptedInput script;

protected:
    // The source is registered by the address of this component's own member, so it has to be
    // removed again when the component goes out of use.
    void OnEnable() override { input->AddSource(&script); }
    void OnDisable() override { input->RemoveSource(&script); }
    void Update() override {
        // Touch is asked directly because the event hook flags only keys, pad buttons and pad
        // axes. Asking the Input instead would not work: the script's own presses show up there
        // and would end the demo at once.
        if (!g_userActed && touch->stick() == Vec2{} && !AnyTouchHeld()) return;
        input->RemoveSource(&script);
        caption->SetText("Your controls");
        // Stops further Updates. Nothing here enables the component again, so the handover happens
        // once per build.
        SetEnabled(false);
    }

private:
    // Casts each index from 0 up to kInputButtonCount to a button, so it relies on the enum values
    // being consecutive from 0.
    bool AnyTouchHeld() const {
        for (size_t b = 0; b < kInputButtonCount; ++b)
            if (touch->IsHeld(static_cast<InputButton>(b))) return true;
        return false;
    }
};

// A four-second loop: the stick sweeps a circle, then taps and holds go round the buttons.
Json DemoScript() {
    Json entries = Json::array();
    constexpr int kSweep = 96;  // frames for one turn of the stick
    for (int f = 0; f <= kSweep; f += 4) {
        const float a = 6.2831853f * static_cast<float>(f) / kSweep;
        // The last step, frame 96, has radius 0 and lets the stick go. Before that it stays on the
        // unit circle: frame 24 is a quarter turn, Horizontal about 0 and Vertical 1, so the dot
        // stands at the top.
        const float r = f < kSweep ? 1.0f : 0.0f;
        entries.push_back(
            {{"frame", f}, {"axes", {{"Horizontal", std::cos(a) * r}, {"Vertical", std::sin(a) * r}}}});
    }
    const char* order[] = {"ATK", "KI", "TELEPORT", "BLOCK", "CHARGE", "SCREEN_TAB"};
    // Each button is held for 18 frames and the next follows 8 frames after its release: ATK 30 to
    // 48, KI 56 to 74, up to SCREEN_TAB 160 to 178. The first three presses fall inside the
    // stick's sweep, so both panels move together. These entries come after the sweep's in the
    // array, which is therefore not sorted by frame.
    int f = 30;
    for (const char* b : order) {
        entries.push_back({{"frame", f}, {"press", {b}}});
        entries.push_back({{"frame", f + 18}, {"release", {b}}});
        f += 26;
    }
    // The axes are already 0 since frame 96. This entry moves the script's last frame from 178 to
    // 239, which leaves a quiet second before the loop restarts.
    entries.push_back({{"frame", 239}, {"axes", {{"Horizontal", 0}, {"Vertical", 0}}}});
    return Json{{"loop", true}, {"entries", entries}};
}

}  // namespace

// Builds the scene in the given world around the process-wide Input. Pointers between the
// components are filled in right after each one is created, before any frame runs.
void BuildControlsDemo(World& world) {
    Input& input = Input::Shared();
    // The flag is global to this file, so a value left by an earlier build would end the new
    // script on its first Update.
    g_userActed = false;
    // Without a running Application there are no devices to start and no events to hear. The
    // script still drives the scene in that case.
    if (Application* app = Application::Current()) {
        input.StartDevices();
        // HandleEvent comes first in the condition, so the Input gets every event and the type
        // test only decides whether the script must yield. The listener captures nothing and uses
        // only globals, so it holds no pointer into this world.
        app->AddEventListener([](const SDL_Event& e) {
            if (Input::Shared().HandleEvent(e) &&
                (e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN ||
                 e.type == SDL_CONTROLLERAXISMOTION))
                g_userActed = true;
        });
    }
    AttachInput(world, input);

    auto* camera = world.CreateObject("MainCamera")->AddComponent<Camera>();
    camera->background = {0.02f, 0.02f, 0.05f, 1};
    world.CreateObject("Backdrop")->AddComponent<StageBackdrop>()->sortingLayer = -100;

    AddAlignedDemoLabel(world, "Controls", {70, 62}, 44, Color::White(), TextAlign::Left, true);
    AddAlignedDemoLabel(
        world, "Keys: arrows / WASD move   J attack   K block   L teleport   U ki   I charge   Space tap",
        {72, 104}, 19, kDim, TextAlign::Left);
    AddAlignedDemoLabel(
        world,
        "Pad: stick / d-pad   A attack   B block   X ki   Y teleport   RB charge   Start tap   ·   "
        "touch controls forced on here",
        {72, 132}, 19, kDim, TextAlign::Left);
    Text* caption = AddAlignedDemoLabel(world, "Demo script playing: press a key, a pad button or the screen",
                                        {1210, 62}, 18, {1.0f, 0.85f, 0.35f, 1}, TextAlign::Right);

    GameObject* viewObject = world.CreateObject("Snapshot");
    auto* view = viewObject->AddComponent<SnapshotView>();
    view->input = &input;
    AddAlignedDemoLabel(world, "Buttons", {kButtonsPanel.x - kButtonsSize.x / 2 + 24, 200}, 22,
                        Color::White(), TextAlign::Left, true);
    AddAlignedDemoLabel(world, "lit while held  ·  flash when pressed  ·  ring when released",
                        {kButtonsPanel.x + kButtonsSize.x / 2 - 24, 200}, 16, kDim, TextAlign::Right);
    // Listed in the order of the InputButton values, because the loop below uses the same index
    // for the colour, the lamp and the name.
    const Color colors[kInputButtonCount] = {{1.00f, 0.45f, 0.25f, 1}, {1.00f, 0.85f, 0.25f, 1},
                                             {0.70f, 0.45f, 1.00f, 1}, {0.35f, 0.75f, 1.00f, 1},
                                             {0.40f, 1.00f, 0.55f, 1}, {0.85f, 0.85f, 0.90f, 1}};
    for (size_t b = 0; b < kInputButtonCount; ++b) {
        // Subtracting 2.5 centres six lamps on the panel: their x runs from 190 to 1090 in steps
        // of 180, which leaves 20 units between lamps 160 wide.
        const Vec2 c{kButtonsPanel.x + 180.0f * (static_cast<float>(b) - 2.5f), 282};
        view->lamps[b] = Lamp{static_cast<InputButton>(b), c, colors[b]};
        AddAlignedDemoLabel(world, InputButtonName(static_cast<InputButton>(b)), c, 19, Color::White(),
                            TextAlign::Center, true);
    }
    // The panel's left edge, 640 - 260 = 380. The numbers start at 720, clear of the stick's ring,
    // which ends at 640.
    const float axesLeft = kAxesPanel.x - kAxesSize.x / 2;
    AddAlignedDemoLabel(world, "Axes", {axesLeft + 24, 408}, 22, Color::White(), TextAlign::Left, true);
    AddAlignedDemoLabel(world, "Horizontal", {axesLeft + 340, 500}, 18, kDim, TextAlign::Left);
    view->readoutH =
        AddAlignedDemoLabel(world, "", {axesLeft + 340, 530}, 30, Color::White(), TextAlign::Left, true);
    AddAlignedDemoLabel(world, "Vertical", {axesLeft + 340, 580}, 18, kDim, TextAlign::Left);
    view->readoutV =
        AddAlignedDemoLabel(world, "", {axesLeft + 340, 610}, 30, Color::White(), TextAlign::Left, true);
    AddAlignedDemoLabel(world, "touch stick", {200, 695}, 15, kDim, TextAlign::Center);

    auto* touch = world.CreateObject("TouchControls")->AddComponent<TouchControls>();
    // Shown even where there is no touch screen, since the scene is meant to present them.
    touch->show = TouchControlsShow::Always;
    touch->SetInput(&input);

    auto* pilot = world.CreateObject("Autopilot")->AddComponent<Autopilot>(input);
    // Autopilot reads both pointers without a check, so they have to be set before its first
    // Update.
    pilot->touch = touch;
    pilot->caption = caption;
    pilot->script.Load(DemoScript(), "demo/controls-script");
    pilot->script.loop = true;
}

}  // namespace bx
