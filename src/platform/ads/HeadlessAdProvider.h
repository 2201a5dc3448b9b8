#pragma once
// An ad network for tests and headless runs: nothing is drawn, loads and shows answer the way the
// test says, at once or when the test finishes them.
//
//   HeadlessAdProvider ads;
//   ads.showAnswer = HeadlessAdProvider::ShowAnswer::CloseEarly;   // the player leaves early
#include <array>

#include "platform/ads/AdProvider.h"

namespace bx::ads {

class HeadlessAdProvider : public AdProvider {
public:
    enum class ShowAnswer : uint8_t {
        Watch,       // Opening, EarnedReward, Closed
        CloseEarly,  // Opening, Closed
        Fail,        // FailedToShow
        Silent,      // nothing at all: an ad that never answers
        Hold,        // Opening only; the test calls Earn() and Close()
    };

    bool fill = true;         // loads succeed
    bool answerLoads = true;  // false: loads wait for FinishLoad
    ShowAnswer showAnswer = ShowAnswer::Watch;

    void Load(AdFormat format, const std::string& unitId) override;
    bool IsLoaded(AdFormat format) const override { return loaded_[Index(format)]; }
    void Show(AdFormat format) override;
    bool Showing() const override { return showing_; }

    // Answers a load that waits (answerLoads false).
    void FinishLoad(AdFormat format, bool ok);
    // For a held ad: the reward event, then the close.
    void Earn() { Emit(AdFormat::Rewarded, AdEvent::EarnedReward); }
    void Close();

    int loads(AdFormat format) const { return loads_[Index(format)]; }
    int shows(AdFormat format) const { return shows_[Index(format)]; }

private:
    static size_t Index(AdFormat format) { return static_cast<size_t>(format); }

    std::array<bool, 3> loaded_{};
    std::array<int, 3> loads_{};
    std::array<int, 3> shows_{};
    AdFormat showingFormat_ = AdFormat::Rewarded;
    bool showing_ = false;
};

}  // namespace bx::ads
