#pragma once
// The ad network of our own: a full-screen card with a countdown, drawn by our renderer. A
// rewarded card earns its reward only when the countdown runs to the end (then it closes itself);
// its close button (or Escape, or a pad's B) ends it early and earns nothing. An interstitial
// card counts down the same way and may be closed at any time.
//
// How it answers comes from StandInAdSettings (the preference "AdsStandIn" or the command line
// "--ads ready|none|fail-load|fail-show"): "none" never fills a load, "fail-load" fails it,
// "fail-show" loads but fails to show.
//
// It lives on a persistent object; while a card is up it takes every pointer event.
#include <array>
#include <string>
#include <string_view>

#include "platform/ads/AdProvider.h"
#include "platform/input/Pointer.h"
#include "platform/render/Drawable.h"
#include "platform/text/Text.h"

namespace bx {
class Preferences;
}

namespace bx::ads {

struct StandInAdSettings {
    enum class Mode : uint8_t {
        Ready,     // loads fill and cards show
        None,      // loads never answer: no ad is ever ready
        FailLoad,  // loads fail
        FailShow,  // loads fill, showing fails
    };
    Mode mode = Mode::Ready;
    float loadSeconds = 0.5f;          // until a load answers, real seconds
    float rewardedSeconds = 5.0f;      // countdown of a rewarded card
    float interstitialSeconds = 3.0f;  // countdown of an interstitial card

    static constexpr std::string_view kPreferenceKey = "AdsStandIn";
    // "ready", "none", "fail-load", "fail-show"; false (mode kept) for anything else.
    static bool ParseMode(std::string_view text, Mode& out);
    // The mode from the preference (unset: ready; an unknown word is logged and ready is kept).
    static StandInAdSettings FromPreferences(const Preferences& preferences);
    // A mode the command line set for this run, over the preference (empty: none).
    static void SetCommandLineMode(std::string_view text);
};

// What the card says; the game sets them in its language before each show.
struct StandInAdTexts {
    std::string rewardedTitle = "REWARDED VIDEO";
    std::string interstitialTitle = "ADVERTISEMENT";
    std::string rewardedHint = "Your reward comes when the countdown ends. Closing early gives nothing.";
    std::string interstitialHint = "The game goes on when the countdown ends.";
};

class StandInAdProvider : public Drawable, public AdProvider, public PointerReceiver {
public:
    StandInAdSettings settings;
    StandInAdTexts texts;

    // ---- AdProvider ---------------------------------------------------------------------------
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsLoaded(AdFormat format) const override { return loaded_[Index(format)]; }
    void Show(AdFormat format) override;
    bool Showing() const override { return showing_; }

    // The card's countdown, whole seconds left (0 when none is up).
    int secondsLeft() const;
    // Closes the card now: the close button (a rewarded card closed early earns nothing).
    void CloseCard();

    // ---- Drawable, PointerReceiver --------------------------------------------------------------
    void Draw(DrawList& list) override;
    int PointerPriority() const override { return kPriority; }
    bool OnPointer(const PointerEvent& event) override;

    // Where the close button sits, canvas units (tests click it).
    static constexpr Vec2 kCloseCenter{1200, 70};
    static constexpr float kCloseRadius = 34;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr int kPriority = 1 << 20;  // above every menu and dialog
    static size_t Index(AdFormat format) { return static_cast<size_t>(format); }
    void Finish(bool earned);
    void RefreshLabels();

    std::array<bool, 3> loaded_{};
    std::array<float, 3> loadIn_{-1, -1, -1};  // seconds until a pending load answers; < 0: none
    bool showing_ = false;
    AdFormat format_ = AdFormat::Rewarded;
    float total_ = 0;
    float left_ = 0;
    int shownSeconds_ = -1;  // what the countdown label says
    TextLabel title_;
    TextLabel countdown_;
    TextLabel hint_;
    TextLabel close_;
};

}  // namespace bx::ads
