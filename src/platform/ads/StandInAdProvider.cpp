/*
 * Plays full-screen ads as a drawn card with a countdown, reporting the events a network would.
 * Load starts a timer per format, Update runs it down and emits the result, and Show turns a
 * loaded card into the visible one. From then on showing_ steers the rest: Update counts left_
 * down, Draw paints, and OnPointer swallows input. The card ends through Finish, with a reward if
 * a rewarded card ran out, without one if it was closed early. Settings come from the command line
 * or else the preferences.
 */
#include "platform/ads/StandInAdProvider.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UiTypes.h"

namespace bx::ads {

namespace {
auto& Log() {
    // Fetched at the first call and kept for later ones.
    static auto& log = log::Get("ads");
    return log;
}

// Set by the command line for this run; over the stored preference.
std::string& CommandLineMode() {
    static std::string mode;
    return mode;
}

// Layout is in a 1280 by 720 space; the centred 880 by 480 card has its top left corner at (200,
// 120).
constexpr Vec2 kScreen{1280, 720};
constexpr Color kShade{0.02f, 0.02f, 0.05f, 0.94f};
constexpr Color kCard{0.12f, 0.10f, 0.28f, 1};
constexpr Color kEdge{0.95f, 0.78f, 0.25f, 1};
constexpr Color kBarBack{0.22f, 0.22f, 0.30f, 1};
constexpr Color kBar{0.25f, 0.85f, 0.95f, 1};
constexpr Color kCloseBack{0.35f, 0.08f, 0.10f, 1};
constexpr Vec2 kCardSize{880, 480};
constexpr Vec2 kBarSize{640, 22};
}  // namespace

// Matches the exact, case-sensitive name. On failure out is left untouched, which FromPreferences
// relies on.
bool StandInAdSettings::ParseMode(std::string_view text, Mode& out) {
    static constexpr std::pair<std::string_view, Mode> kNames[] = {{"ready", Mode::Ready},
                                                                   {"none", Mode::None},
                                                                   {"fail-load", Mode::FailLoad},
                                                                   {"fail-show", Mode::FailShow}};
    for (const auto& [name, mode] : kNames) {
        if (name == text) {
            out = mode;
            return true;
        }
    }
    return false;
}

StandInAdSettings StandInAdSettings::FromPreferences(const Preferences& preferences) {
    StandInAdSettings settings;
    const std::string text =
        CommandLineMode().empty() ? preferences.GetString(kPreferenceKey, "ready") : CommandLineMode();
    // An unknown text is logged and settings.mode keeps its default.
    if (!ParseMode(text, settings.mode)) {
        Log().error("ads: preference {} = '{}' is not ready, none, fail-load or fail-show; ads are ready",
                    kPreferenceKey, text);
    }
    return settings;
}

// Has to run before FromPreferences, which reads the text once; a wrong name is reported there,
// not here.
void StandInAdSettings::SetCommandLineMode(std::string_view text) {
    CommandLineMode() = std::string(text);
}

void StandInAdProvider::Awake() {
    sortingLayer = UiLayer::Overlays + 50;  // over the fading covers too
    TextStyle style;
    // One style object is altered from label to label, and SetStyle gets it as it stands at that
    // line. Moving an assignment changes the labels after it: bold goes off for the hint and has
    // to come back for the close button.
    style.align = TextAlign::Center;
    style.valign = TextVAlign::Middle;
    style.bold = true;
    style.outline = 2;
    style.size = 40;
    style.color = kEdge;
    title_.SetStyle(style);
    title_.SetBox({kCardSize.x - 40, 70});
    style.size = 120;
    style.color = Color::White();
    countdown_.SetStyle(style);
    countdown_.SetBox({400, 150});
    style.size = 26;
    style.bold = false;
    style.outline = 0;
    style.color = {0.8f, 0.85f, 0.95f, 1};
    hint_.SetStyle(style);
    hint_.SetBox({kCardSize.x - 60, 60});
    style.size = 34;
    style.bold = true;
    style.color = Color::White();
    close_.SetStyle(style);
    close_.SetBox({2 * kCloseRadius, 2 * kCloseRadius});
    close_.SetText("X");
    // Paired with the Remove in OnDestroy, so the router does not keep a pointer to a destroyed
    // object.
    PointerRouter::Shared().Add(this);
}

void StandInAdProvider::OnDestroy() {
    PointerRouter::Shared().Remove(this);
}

void StandInAdProvider::Load(AdFormat format, const std::string& unitId) {
    const size_t i = Index(format);
    loaded_[i] = false;
    if (format == AdFormat::Banner) return;  // banners are never shown here
    Log().info("ads: loading the {} card for unit '{}'", FormatName(format), unitId);
    // A negative timer means no load is pending, so in mode None neither Loaded nor FailedToLoad
    // follows. Loading again while a timer runs restarts it.
    loadIn_[i] = settings.mode == StandInAdSettings::Mode::None ? -1 : settings.loadSeconds;
}

void StandInAdProvider::Show(AdFormat format) {
    if (format == AdFormat::Banner) return;
    const size_t i = Index(format);
    // A second Show while a card is up fails as well, and the failure uses up whatever was loaded
    // for that format. The visible card goes on.
    if (showing_ || !loaded_[i] || settings.mode == StandInAdSettings::Mode::FailShow) {
        loaded_[i] = false;
        Emit(format, AdEvent::FailedToShow);
        return;
    }
    loaded_[i] = false;  // a card is shown once
    showing_ = true;
    format_ = format;
    total_ = format == AdFormat::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    left_ = total_;
    // No real count is -1, so RefreshLabels writes the texts even if the last card stopped at the
    // same second.
    shownSeconds_ = -1;
    RefreshLabels();
    // Emitted last, when the card's state is complete, because the listener may call back into
    // this object.
    Emit(format, AdEvent::Opening);
}

int StandInAdProvider::secondsLeft() const {
    // Rounded up: 4.2 seconds left reads 5, and 1 stays until the time is out. The clamp keeps a
    // negative rest at 0.
    return showing_ ? static_cast<int>(std::ceil(std::max(left_, 0.0f))) : 0;
}

void StandInAdProvider::CloseCard() {
    if (showing_) Finish(false);
}

void StandInAdProvider::Finish(bool earned) {
    // Cleared before the events, so a listener sees Showing() false and a CloseCard from inside
    // one does nothing.
    showing_ = false;
    if (earned && format_ == AdFormat::Rewarded) Emit(format_, AdEvent::EarnedReward);
    Emit(format_, AdEvent::Closed);
}

void StandInAdProvider::Update() {
    // Real seconds: a paused game (time scale 0) must not hold the card forever.
    const float dt = world().time().unscaledDeltaTime;
    for (size_t i = 0; i < loadIn_.size(); ++i) {
        if (loadIn_[i] < 0) continue;
        loadIn_[i] -= dt;
        // The timer has to drop below zero, so even a load time of 0 is answered from Update on a
        // later frame and not inside Load.
        if (loadIn_[i] >= 0) continue;
        const auto format = static_cast<AdFormat>(i);
        const bool ok = settings.mode != StandInAdSettings::Mode::FailLoad;
        // Stored before the event, so the listener can call Show from it.
        loaded_[i] = ok;
        Emit(format, ok ? AdEvent::Loaded : AdEvent::FailedToLoad);
    }
    // Comes after the load timers, which therefore keep running while a card is up.
    if (!showing_) return;
    const Input& in = Input::Shared();
    // Read before the countdown: closing on the very frame the time would run out gives no reward.
    if (in.KeyPressed(SDL_SCANCODE_ESCAPE) || in.PadButtonPressed(SDL_CONTROLLER_BUTTON_B)) {
        CloseCard();  // the close button, from the keyboard or a pad
        return;
    }
    left_ -= dt;
    if (left_ <= 0) {
        // Passed for interstitials too; Finish gives the reward to the rewarded format alone.
        Finish(true);  // ran to the end
        return;
    }
    RefreshLabels();
}

void StandInAdProvider::RefreshLabels() {
    const int seconds = secondsLeft();
    if (seconds == shownSeconds_) return;  // the texts change once a second, not every frame
    shownSeconds_ = seconds;
    const bool rewarded = format_ == AdFormat::Rewarded;
    title_.SetText(rewarded ? texts.rewardedTitle : texts.interstitialTitle);
    countdown_.SetText(std::to_string(seconds));
    hint_.SetText(rewarded ? texts.rewardedHint : texts.interstitialHint);
}

bool StandInAdProvider::OnPointer(const PointerEvent& event) {
    if (!showing_) return false;
    // Acts on release, wherever the press began; a press on the button does nothing yet.
    if (event.phase == PointerPhase::Up) {
        const Vec2 d{event.position.x - kCloseCenter.x, event.position.y - kCloseCenter.y};
        // Compares squared distances, which spares the square root; the rim counts as inside.
        if (d.x * d.x + d.y * d.y <= kCloseRadius * kCloseRadius) CloseCard();
    }
    return true;  // the game under the card sees nothing
}

void StandInAdProvider::Draw(DrawList& list) {
    if (!showing_) return;
    // Layers by order: shade 0, card and bar background 1, ring edge and bar fill 2, close button
    // 3. The one state is changed as drawing goes on, so a call moved elsewhere may land on
    // another order.
    DrawState state;
    state.space = DrawSpace::Screen;
    state.layer = sortingLayer;
    const Vec2 center{kScreen.x / 2, kScreen.y / 2};
    list.AddRect(state, center, kScreen, 0, kShade);
    state.order = 1;
    list.AddRect(state, center, kCardSize, 0, kCard);
    list.AddRectOutline(state, center, kCardSize, 0, 4, kEdge);
    const Vec2 cardTop{center.x - kCardSize.x / 2, center.y - kCardSize.y / 2};
    // The offset of 20 is half the 40 by which the title box is narrower than the card, which
    // centres it.
    title_.Draw(list, state, {cardTop.x + 20, cardTop.y + 24});
    // The countdown in a ring; the bar under it fills as the seconds go.
    const Vec2 ring{center.x, center.y - 20};
    // Share of the time that has passed; a total of 0 counts as finished and avoids the division.
    const float done = total_ > 0 ? 1 - std::max(left_, 0.0f) / total_ : 1;
    list.AddCircle(state, ring, 105, kBarBack, 48);
    state.order = 2;
    list.AddCircleOutline(state, ring, 105, 8, kEdge, 48);
    // Half of the 400 by 150 text box, so the number sits in the middle of the ring.
    countdown_.Draw(list, state, {ring.x - 200, ring.y - 75});
    // The progress bar under it.
    const Vec2 barCenter{center.x, center.y + 130};
    state.order = 1;
    list.AddRect(state, barCenter, kBarSize, 0, kBarBack);
    state.order = 2;
    const float fill = kBarSize.x * done;
    // Rectangles are placed by their centre, so the centre moves with the width to keep the left
    // end fixed. With 2 of 5 seconds left, done is 0.6, fill 384 and the centre 640 - 320 + 192 =
    // 512, so the bar still starts at 320.
    list.AddRect(state, {barCenter.x - kBarSize.x / 2 + fill / 2, barCenter.y}, {fill, kBarSize.y}, 0, kBar);
    hint_.Draw(list, state, {cardTop.x + 30, barCenter.y + 30});
    // The close button.
    state.order = 3;
    list.AddCircle(state, kCloseCenter, kCloseRadius, kCloseBack, 32);
    list.AddCircleOutline(state, kCloseCenter, kCloseRadius, 3, Color::White(), 32);
    // The label box is as wide and high as the circle, so its corner lies one radius up and left
    // of the centre.
    close_.Draw(list, state, {kCloseCenter.x - kCloseRadius, kCloseCenter.y - kCloseRadius});
}

}  // namespace bx::ads
