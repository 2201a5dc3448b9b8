#include "flow/EconomyTexts.h"

#include <array>
#include <utility>

std::string EconomyText(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kTexts{{
        {"COLLECTION_TITLE", "COLLECTION"},
        {"VIEW_BTN", "View"},
        {"ADS_TO_UNLOCK_BTN", "ads to unlock"},
        {"TO_UNLOCK_BTN", "to unlock"},
        {"LUCKY_SPIN", "Lucky spin"},
        {"UNLOCKED", "UNLOCKED"},
        {"UNLOCK_BTN", "UNLOCK"},
        {"NOTIFY_WATCH_TO_UNLOCK", "Watch an ad to come one step closer to this fighter!"},
        {"WATCH_BTN", "WATCH"},
        {"BACK_BTN", "BACK"},
        {"SPIN_BTN", "SPIN"},
        {"CLAIM_BTN", "CLAIM"},
        {"NOTIFY_UNLOCK_SPIN", "can be won on the lucky spin!"},
        {"NOTIFY_UNLOCK_FIGHTER", "New fighter unlocked!"},
        {"NOTIFY_MAX_ADS", "Max limited ads today! Please come back in tomorrow!"},
        {"NOTIFY_ADS_NOT_AVAILABLE", "Ads not available! Please check your network and try again!"},
        {"NOTIFY_ADS_CANCELED", "Ads has been canceled! Please try again!"},
        {"NOTIFY_ENOUGHT_ZENI", "Not enough Zeni!"},
        {"NOTIFY_ENOUGHT_DIAMOND", "Not enough Diamonds!"},
        {"NOTIFY_WATCH_ADS_SPIN", "Watch an ad for one more spin!"},
        {"NOTIFY_YOU_UNLOCK", "You unlocked"},
        {"NOTIFY_YOU_GET", "You got"},
        {"NOTIFY_FROM_LUCKY", "from the lucky spin!"},
        {"DIAMOND", "Diamonds"},
        {"ZENI", "Zeni"},
        {"LUCKY_TITLE", "LUCKY SPIN"},
        {"FREE_SPIN_BTN", "FREE SPIN"},
        {"ADS_SPIN_BTN", "SPIN (AD)"},
        {"NEXT_FREE_SPIN", "Next free spin"},
        {"MAIN_OFFER_LUCKY", "FREE SPIN!"},
    }};
    for (const auto& [k, text] : kTexts)
        if (k == key) return std::string(text);
    return std::string(key);
}
