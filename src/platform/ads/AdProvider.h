#pragma once
// An ad network as the game sees it: banner, interstitial and rewarded formats that load, show and
// report back through events. A provider may report from any thread; whoever listens moves the
// events onto the main loop.
//
//   provider.SetListener([](AdFormat f, AdEvent e) { queue.Push(f, e); });
//   provider.Load(AdFormat::Rewarded, unitId);   // later: Loaded or FailedToLoad
//   provider.Show(AdFormat::Rewarded);           // later: Opening, EarnedReward?, Closed (or FailedToShow)
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bx::ads {

enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded };

enum class AdEvent : uint8_t {
    Loaded,
    FailedToLoad,
    Opening,       // the ad is on screen
    FailedToShow,  // Show was asked but nothing came on screen
    EarnedReward,  // a rewarded ad ran to its end (before Closed)
    Closed,        // the ad left the screen, watched or not
};

std::string_view FormatName(AdFormat format);
std::string_view EventName(AdEvent event);

class AdProvider {
public:
    using Listener = std::function<void(AdFormat, AdEvent)>;

    virtual ~AdProvider() = default;

    // Starts the network (its completion is not waited for).
    virtual void Initialize() {}
    // Drops what is loaded of the format and loads a new one for the unit.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsLoaded(AdFormat format) const = 0;
    // Shows the loaded ad of the format; its events follow. Banners: shown or hidden.
    virtual void Show(AdFormat format) = 0;
    virtual void HideBanner() {}
    // Whether an ad covers the screen now (the game holds its own input meanwhile).
    virtual bool Showing() const = 0;

    void SetListener(Listener listener) { listener_ = std::move(listener); }

protected:
    void Emit(AdFormat format, AdEvent event) const {
        if (listener_) listener_(format, event);
    }

private:
    Listener listener_;
};

}  // namespace bx::ads
