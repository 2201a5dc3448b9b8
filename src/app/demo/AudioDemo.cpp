/*
 * Builds a demo scene in which sound pads and cross-fading music play by themselves and show their
 * state on screen. BuildAudioDemo creates the objects and wires them with plain pointers.
 * AudioTimeline then triggers pads and music changes from the unscaled clock, and a click reaches
 * the same PlayPad through the pointer router. The drawables read volume and playing state from
 * the audio objects every frame, so the picture follows the sound and not the schedule.
 */
#include "app/demo/AudioDemo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/demo/DemoLabel.h"
#include "app/demo/DemoScenes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Music.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/text/Text.h"

namespace bx {
namespace {

// These paths also identify the tracks: music->current() is compared with them, so playing and
// comparing must use the same constants.
constexpr const char* kCalm = "Sounds/Demo/music_calm";
constexpr const char* kBattle = "Sounds/Demo/music_battle";
// Has to stay longer than the fade itself: 6 s with a 2 s fade leaves 4 s of one theme alone. The
// captions in BuildAudioDemo spell out both times and must be changed along with them.
constexpr float kCrossFadeEvery = 6.0f;  // seconds between music changes
constexpr float kCrossFadeSeconds = 2.0f;
// Sets both the size of the stored waveform and the number of bars drawn.
constexpr int kWaveColumns = 72;

constexpr Color kPanel{0.09f, 0.10f, 0.16f, 0.92f};
constexpr Color kPanelEdge{0.30f, 0.33f, 0.45f, 1};
constexpr Color kDim{0.55f, 0.58f, 0.68f, 1};

// A dark stage: a vertical gradient over the whole canvas.
class StageBackdrop : public Drawable {
public:
    Color top{0.09f, 0.10f, 0.19f, 1};
    Color bottom{0.02f, 0.02f, 0.05f, 1};

    void Draw(DrawList& list) override {
        DrawState state;
        state.space = DrawSpace::Screen;
        state.layer = sortingLayer;
        constexpr int kBands = 36;
        // 36 bands over 720 units are 20 high each. They are drawn at 21, so neighbours overlap
        // and no seam shows between them.
        const float h = 720.0f / kBands;
        for (int i = 0; i < kBands; ++i) {
            // Sampled at the band's middle: the first band gets 0.5 / 36, about 0.014, so it is
            // almost the top colour.
            const float t = (static_cast<float>(i) + 0.5f) / kBands;
            list.AddRect(state, {640, h * (static_cast<float>(i) + 0.5f)}, {1280, h * 1.05f}, 0,
                         Lerp(top, bottom, t));
        }
    }
};

void DrawPanel(DrawList& list, const DrawState& state, Vec2 center, Vec2 size, Color edge) {
    list.AddRect(state, center, size, 0, kPanel);
    list.AddRectOutline(state, center, size, 0, 2, edge);
}

// A sound to play: its source, where its pad is, the waveform drawn on it.
struct SoundPad {
    // Not owned. It belongs to a child object of the pads' object, and must be set before the pad
    // is drawn or played.
    AudioSource* source = nullptr;
    Vec2 center;
    Vec2 size{300, 200};
    Color color;
    std::array<float, kWaveColumns> wave{};  // peak per column, 0..1
    // Negative until the first play, which keeps Draw from computing a position.
    double startedAt = -1;                   // real seconds of the last play
    float seconds = 0;                       // clip length
};

class SoundPads : public Drawable, public PointerReceiver {
public:
    std::array<SoundPad, 3> pads;

    // Restarts a pad for both the timeline and clicks. The charge loop may be fading or already
    // faded to 0, so the fade is stopped before the volume is set; in the other order a running
    // fade could pull it down again.
    void PlayPad(size_t i) {
        SoundPad& pad = pads[i];
        pad.source->StopFade();
        pad.source->SetVolume(pad.source->loop() ? 0.6f : 0.9f);
        pad.source->Play();
        // Draw measures the playing position from here, so it must use the same unscaled clock.
        pad.startedAt = world().time().unscaledTime;
    }

    int PointerPriority() const override { return 0; }
    // Reacts to the press alone and returns true only when it hit a pad.
    bool OnPointer(const PointerEvent& e) override {
        if (e.phase != PointerPhase::Down) return false;
        for (size_t i = 0; i < pads.size(); ++i) {
            const Vec2 d = e.position - pads[i].center;
            // Position is compared with half the size on each axis. Pads are 280 wide and 310
            // apart, which leaves gaps of 30, so a point can hit one pad at most.
            if (std::fabs(d.x) <= pads[i].size.x / 2 && std::fabs(d.y) <= pads[i].size.y / 2) {
                PlayPad(i);
                return true;
            }
        }
        return false;
    }

    void Draw(DrawList& list) override {
        DrawState state;
        state.space = DrawSpace::Screen;
        state.layer = sortingLayer;
        const double now = world().time().unscaledTime;
        for (const SoundPad& pad : pads) {
            const bool playing = pad.source->IsPlaying();
            Color edge = playing ? pad.color : kPanelEdge;
            if (playing) {
                DrawState glow = state;
                glow.blend = BlendMode::Additive;
                Color g = pad.color;
                // The glow follows the volume, so it fades out together with the charge loop: at
                // volume 0.6 its alpha is 0.108.
                g.a = 0.18f * pad.source->volume();
                list.AddGlow(glow, pad.center, pad.size.x * 0.75f, g, 40);
            }
            DrawPanel(list, state, pad.center, pad.size, edge);

            // Where the sound is now, 0..1 of the clip (a loop wraps around).
            float progress = -1;
            // -1 means no position is known. The length test also avoids a division by zero for an
            // empty clip.
            if (playing && pad.seconds > 0 && pad.startedAt >= 0) {
                // Elapsed time in clip lengths, with pitch as playing speed. Three seconds into a
                // 2 s loop at pitch 1 gives 1.5, which wraps to 0.5; a one-shot stops at 1.
                const double t = (now - pad.startedAt) * pad.source->pitch() / pad.seconds;
                progress = static_cast<float>(pad.source->loop() ? std::fmod(t, 1.0) : std::min(t, 1.0));
            }
            // A margin of 20 on each side: a 280-wide pad has 240 for the waveform, or about 3.3
            // per column.
            const float waveWidth = pad.size.x - 40;
            const float column = waveWidth / kWaveColumns;
            const float left = pad.center.x - waveWidth / 2;
            const float midY = pad.center.y + 18;
            for (int c = 0; c < kWaveColumns; ++c) {
                // Silent columns keep a height of 2, so the line of bars stays unbroken. The
                // tallest bar is 110, just inside the 124-high position line.
                const float h = std::max(2.0f, pad.wave[static_cast<size_t>(c)] * 110);
                const float x = left + column * (static_cast<float>(c) + 0.5f);
                // A column counts as played once its left edge is passed: at progress 0.5, columns
                // 0 to 36 are coloured.
                const bool played = progress >= 0 && static_cast<float>(c) / kWaveColumns <= progress;
                Color col = played ? pad.color : Color{0.35f, 0.38f, 0.50f, 0.8f};
                list.AddRect(state, {x, midY}, {column * 0.6f, h}, 0, col);
            }
            if (progress >= 0) {
                const float x = left + waveWidth * progress;
                list.AddLine(state, {x, midY - 62}, {x, midY + 62}, 2, Color::White());
            }
        }
    }
};

// Two level meters for the music's tracks, with the cross-fade's progress between them.
class MusicMeters : public Drawable {
public:
    // Both music and nowPlaying are used without a null test, so they have to be set before the
    // first update or draw.
    Music* music = nullptr;
    Vec2 center{640, 560};
    Text* nowPlaying = nullptr;
    std::string shown;

    void Draw(DrawList& list) override {
        DrawState state;
        state.space = DrawSpace::Screen;
        state.layer = sortingLayer;
        DrawPanel(list, state, center, {940, 190}, kPanelEdge);
        const bool calmCurrent = music->current() == kCalm;
        // Track 0 is read as the current track and track 1 as the other one. The roles swap when
        // the current track changes, so the index is chosen each frame to keep each theme on its
        // own meter.
        const float calm = music->TrackVolume(calmCurrent ? 0 : 1);
        const float battle = music->TrackVolume(calmCurrent ? 1 : 0);
        Meter(list, state, {center.x - 230, center.y + 20}, calm, {0.35f, 0.75f, 1.0f, 1});
        Meter(list, state, {center.x + 230, center.y + 20}, battle, {1.0f, 0.45f, 0.30f, 1});
    }

protected:
    void Update() override {
        // The caption changes only when the track does: its text is rasterised once per change.
        const std::string& current = music->current();
        if (current != shown) {
            shown = current;
            nowPlaying->SetText(current == kCalm     ? "Now: calm theme"
                                : current == kBattle ? "Now: battle theme"
                                                     : "Silence");
        }
    }

private:
    static void Meter(DrawList& list, const DrawState& state, Vec2 c, float level, Color color) {
        const Vec2 size{360, 26};
        list.AddRect(state, c, size, 0, {0.05f, 0.05f, 0.09f, 1});
        // Rectangles are placed by their centre, so the centre moves with the width to hold the
        // left edge still. At level 0.5 the bar is 180 wide and centred 90 left of the middle.
        const float w = size.x * Clamp01(level);
        if (w > 0) list.AddRect(state, {c.x - size.x / 2 + w / 2, c.y}, {w, size.y}, 0, color);
        list.AddRectOutline(state, c, size, 0, 2, kPanelEdge);
    }
};

// Plays the scene by itself: each pad in turn, and a music change every few seconds.
class AudioTimeline : public Component {
public:
    // Neither pointer is owned, and both must be set before Start, which uses music at once.
    SoundPads* pads = nullptr;
    Music* music = nullptr;

protected:
    void Start() override { music->Play(kCalm); }

    void Update() override {
        const float t = static_cast<float>(world().time().unscaledTime);
        const float prev = t - world().time().unscaledDeltaTime;
        // True in the one frame in which the repeating clock passes the mark, whatever the frame
        // rate. With period 8 and mark 0.3, a step from 8.29 to 8.31 becomes 0.29 to 0.31 and
        // fires. It relies on frames being shorter than the period.
        auto at = [&](float mark, float period) {
            const float a = std::fmod(prev, period), b = std::fmod(t, period);
            return b >= a ? (a < mark && mark <= b) : (mark > a || mark <= b);  // b < a: wrapped
        };
        if (at(0.3f, 8)) pads->PlayPad(0);
        if (at(0.8f, 8)) pads->PlayPad(1);
        if (at(1.6f, 8)) pads->PlayPad(2);
        // Fades the loop that began at 1.6 s, reaching silence near 5.3 s, well before the pad is
        // played again at 9.6 s.
        if (at(4.5f, 8)) pads->pads[2].source->FadeVolume(0, 0.8f, FadeClock::Unscaled, true);
        if (at(kCrossFadeEvery - 0.01f, kCrossFadeEvery))
            music->CrossFade(music->current() == kCalm ? kBattle : kCalm, kCrossFadeSeconds);
    }
};

// Unregisters the pads from the pointer router with the scene.
class PointerHook : public Component {
public:
    explicit PointerHook(PointerReceiver* r) : receiver(r) {}
    // Not owned. The hook sits on the same object as the pads, so the router entry does not
    // outlast them.
    PointerReceiver* receiver;

protected:
    void OnEnable() override { PointerRouter::Shared().Add(receiver); }
    void OnDisable() override { PointerRouter::Shared().Remove(receiver); }
};

// Reduces the pad's clip to one peak per column, scaled so that the loudest column is 1. The
// source must already have its clip. An empty clip leaves the wave at zero.
void FillWave(SoundPad& pad) {
    const AudioClip& clip = Audio::Shared().Clip(Audio::Shared().LoadClip(pad.source->clip()));
    pad.seconds = static_cast<float>(clip.seconds());
    const size_t frames = clip.frames();
    if (frames == 0) return;
    // Starts just above zero so that a silent clip does not divide by zero below.
    float top = 1e-6f;
    for (int c = 0; c < kWaveColumns; ++c) {
        const size_t a = frames * static_cast<size_t>(c) / kWaveColumns;
        // Each column covers at least one frame, even when the clip has fewer frames than columns:
        // with 36 frames, column 0 would span 0 to 0 and is widened to 0 to 1.
        const size_t b = std::max(a + 1, frames * static_cast<size_t>(c + 1) / kWaveColumns);
        float peak = 0;
        // Samples are interleaved, so stepping by the channel count reads the first channel only.
        for (size_t f = a; f < b && f < frames; ++f)
            peak = std::max(peak, std::fabs(clip.samples[f * static_cast<size_t>(clip.channels)]));
        pad.wave[static_cast<size_t>(c)] = peak;
        top = std::max(top, peak);
    }
    for (float& w : pad.wave) w /= top;
}

}  // namespace

void BuildAudioDemo(World& world) {
    auto* camera = world.CreateObject("MainCamera")->AddComponent<Camera>();
    camera->background = {0.02f, 0.02f, 0.05f, 1};
    camera->gameObject().AddComponent<AudioListener>();
    // A low layer keeps the backdrop behind everything else in the scene.
    world.CreateObject("Backdrop")->AddComponent<StageBackdrop>()->sortingLayer = -100;

    AddAlignedDemoLabel(world, "Audio", {70, 62}, 44, Color::White(), TextAlign::Left, true);
    AddAlignedDemoLabel(
        world, "Sound pads play by themselves; click one to play it again. The music cross-fades every 6 s.",
        {72, 108}, 20, kDim, TextAlign::Left);
    const std::string backend = "Output: " + std::string(Audio::Shared().backend().name()) +
                                (Audio::Shared().backend().name() == "null" ? " (recorded, not heard)" : "");
    AddAlignedDemoLabel(world, backend, {1210, 62}, 20, kDim, TextAlign::Right);

    GameObject* padsObject = world.CreateObject("SoundPads");
    auto* pads = padsObject->AddComponent<SoundPads>();
    struct PadInfo {
        const char* clip;
        const char* title;
        const char* detail;
        Color color;
        bool loop;
    };
    // One entry per pad, in pad order. The loop below runs over the pads and indexes this array,
    // so the two counts have to match.
    const PadInfo info[] = {
        {"Sounds/Demo/blip", "Blip", "one shot, 0.12 s", {0.40f, 0.85f, 1.0f, 1}, false},
        {"Sounds/Demo/punch", "Punch", "one shot, 0.25 s", {1.0f, 0.55f, 0.30f, 1}, false},
        {"Sounds/Demo/charge_loop", "Ki charge", "loop, fades out", {1.0f, 0.85f, 0.30f, 1}, true},
    };
    for (size_t i = 0; i < pads->pads.size(); ++i) {
        SoundPad& pad = pads->pads[i];
        pad.center = {330.0f + 310.0f * static_cast<float>(i), 300};
        pad.size = {280, 220};
        pad.color = info[i].color;
        GameObject* speaker = world.CreateObject(info[i].title, padsObject);
        pad.source = speaker->AddComponent<AudioSource>();
        pad.source->SetClip(info[i].clip);
        pad.source->SetLoop(info[i].loop);
        // Comes after SetClip, because it looks up the clip by the source's name.
        FillWave(pad);
        AddAlignedDemoLabel(world, info[i].title, {pad.center.x - 120, pad.center.y - 82}, 26, Color::White(),
                            TextAlign::Left, true);
        AddAlignedDemoLabel(world, info[i].detail, {pad.center.x - 120, pad.center.y + 88}, 17, kDim,
                            TextAlign::Left);
    }
    padsObject->AddComponent<PointerHook>(pads);

    GameObject* musicObject = world.CreateObject("Music");
    auto* music = musicObject->AddComponent<Music>();
    music->SetVolume(0.7f);
    // Both themes are loaded up front, so the first cross-fade does not have to wait for a file.
    Music::Preload(kCalm);
    Music::Preload(kBattle);
    auto* meters = musicObject->AddComponent<MusicMeters>();
    meters->music = music;
    AddAlignedDemoLabel(world, "Music", {200, 505}, 26, Color::White(), TextAlign::Left, true);
    meters->nowPlaying = AddAlignedDemoLabel(world, "", {1080, 505}, 20, kDim, TextAlign::Right);
    AddAlignedDemoLabel(world, "Calm theme", {410, 545}, 18, {0.55f, 0.80f, 1.0f, 1}, TextAlign::Center);
    AddAlignedDemoLabel(world, "Battle theme", {870, 545}, 18, {1.0f, 0.60f, 0.45f, 1}, TextAlign::Center);
    AddAlignedDemoLabel(world, "cross-fade over 2 s", {640, 622}, 16, kDim, TextAlign::Center);

    auto* timeline = world.CreateObject("Timeline")->AddComponent<AudioTimeline>();
    timeline->pads = pads;
    timeline->music = music;
}

}  // namespace bx
