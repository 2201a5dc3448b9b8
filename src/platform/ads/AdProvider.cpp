/*
 * Turns ad formats and events into fixed text; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "platform/ads/AdProvider.h"

namespace bx::ads {

std::string_view FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    // Reached by a value outside the enumerators; with no default label, compilers can warn about
    // a format without a case.
    return "unknown";
}

std::string_view EventName(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            return "Loaded";
        case AdEvent::FailedToLoad:
            return "FailedToLoad";
        case AdEvent::Opening:
            return "Opening";
        case AdEvent::FailedToShow:
            return "FailedToShow";
        case AdEvent::EarnedReward:
            return "EarnedReward";
        case AdEvent::Closed:
            return "Closed";
    }
    return "Unknown";
}

}  // namespace bx::ads
