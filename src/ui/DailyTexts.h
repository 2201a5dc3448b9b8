#pragma once
// The texts of the daily task panel and the login track, by key: English until the screens look
// their texts up in the current language. Unknown keys come back as the key.
#include <string>
#include <string_view>

inline std::string DailyText(std::string_view key) {
    struct Entry {
        std::string_view key, text;
    };
    static constexpr Entry kTexts[] = {
        {"MAIN_DAILY_TITLE", "DAILY TASKS"},
        {"MAIN_DAILY_PROGRESS", "Progress"},
        {"CLAIMP_BTN", "CLAIM"},
        {"CLAIMPED_BTN", "CLAIMED"},
        {"MAIN_DAILY_X2", "x2 REWARDS"},
        {"MAIN_DAILY_REFRESH", "NEW TASKS"},
        {"NOTIFY_MAX_ADS", "Max limited ads today! Please come back in tomorrow!"},
        {"NOTIFY_ADS_NOT_AVAILABLE", "No advertisement is available right now."},
        {"NOTIFY_ADS_CANCELED", "The advertisement was not watched to the end."},
        {"DAILY_REWARD_TITLE", "DAILY REWARD"},
        {"DAILY_DAY", "Day"},
        {"DIALOG_DAILY_CLAIMED", "You received"},
        {"DIAMOND", "Diamonds"},
        {"ZENI", "Zeni"},
    };
    for (const auto& entry : kTexts) {
        if (entry.key == key) return std::string(entry.text);
    }
    return std::string(key);
}
