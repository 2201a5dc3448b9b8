/*
 * Answers on the caller's stack: the listener runs inside Load, Show, FinishLoad or Close, before
 * they return.
 */
#include "platform/ads/HeadlessAdProvider.h"

namespace bx::ads {

void HeadlessAdProvider::Load(AdFormat format, const std::string& /*unitId*/) {
    loaded_[Index(format)] = false;
    ++loads_[Index(format)];
    if (answerLoads) FinishLoad(format, fill);
}

void HeadlessAdProvider::FinishLoad(AdFormat format, bool ok) {
    // Stored before the event, so a listener that calls IsLoaded or Show at once sees the new
    // state.
    loaded_[Index(format)] = ok;
    Emit(format, ok ? AdEvent::Loaded : AdEvent::FailedToLoad);
}

void HeadlessAdProvider::Show(AdFormat format) {
    // Counted before the early exits, so banners and failed shows count too.
    ++shows_[Index(format)];
    if (format == AdFormat::Banner) return;
    if (!loaded_[Index(format)] || showAnswer == ShowAnswer::Fail) {
        Emit(format, AdEvent::FailedToShow);
        return;
    }
    loaded_[Index(format)] = false;  // an ad is shown once
    if (showAnswer == ShowAnswer::Silent) return;
    showing_ = true;
    showingFormat_ = format;
    Emit(format, AdEvent::Opening);
    if (showAnswer == ShowAnswer::Hold) return;
    if (showAnswer == ShowAnswer::Watch && format == AdFormat::Rewarded) Emit(format, AdEvent::EarnedReward);
    // Does nothing if the listener already closed the ad during an event above.
    Close();
}

void HeadlessAdProvider::Close() {
    if (!showing_) return;
    // Cleared before the event, so the listener finds Showing() false and a second Close sends
    // nothing.
    showing_ = false;
    Emit(showingFormat_, AdEvent::Closed);
}

}  // namespace bx::ads
