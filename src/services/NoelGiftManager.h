#pragma once
// The seasonal gift's state in the save file (entry "noel_gift"): the moment the gift's
// countdown ends, and claiming its fighter.
#include <string>
#include <string_view>

#include "data/ISaveData.h"
#include "framework/Singleton.h"

class NoelGiftManager : public Orvelkit::Singleton<NoelGiftManager>, public Orvelkit::ISaveData {
public:
    static constexpr std::string_view kEntryName = "noel_gift";
    static constexpr std::string_view sNoelGiftFighter = "Boss15";  // the gift's fighter

    struct SaveData {
        std::string ClaimedDay;  // end of the countdown, a date-time in the profile's text form
        bool operator==(const SaveData&) const = default;
    };

    NoelGiftManager() = default;
    ~NoelGiftManager() override;

    nlohmann::ordered_json GetData() override;
    // Empty text: a new record. A record without a moment gets tomorrow's (now plus one day).
    void SetData(std::string_view data) override;
    void RegisterSaveData() override;

    // At boot, after the save file was loaded: writes it, so a new moment is kept.
    void Init();
    // Seconds from now to the stored moment (negative once it has passed). A moment that does
    // not parse is replaced by tomorrow's first.
    double GetRemainTime();
    bool IsClaimedGift() const { return true; }
    // Whether the gift dialog's OK button shows: while whole seconds remain.
    bool CanClose() { return static_cast<long long>(GetRemainTime()) > 0; }
    // Unlocks the gift's fighter without charge (as an ad-priced fighter at price 0); once. False
    // (nothing given) when it is owned already or the roster has no such fighter.
    bool ClaimGift();

    // Whether the gift is offered now: the seasonal switch is on, the roster has the gift's
    // fighter and the profile does not own it yet. A roster without it is logged once a run.
    bool IsGiftOffered();
    // The dialog opens by itself once a run, the first time a main menu offers the gift.
    bool shownThisRun = false;

    const SaveData& record() const { return record_; }

private:
    std::string Tomorrow() const;
    bool InRoster();
    SaveData record_;
    bool missingLogged_ = false;
};
