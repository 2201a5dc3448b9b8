#pragma once
// Enumerations shared by every layer of the game: the profile stores a difficulty and the
// configuration tables a price kind, so they live below both data/ and flow/.
#include <optional>
#include <string_view>

enum class GameMode : int {
    ARCADE = 0,
    VERSUS = 1,
    SURVIVAL = 2,  // a chain of opponents, HP carried over
    TRANING = 3,
    TOURNAMENT = 4,  // the 16-fighter bracket
    TOWER = 5,       // no screen selects it
};
inline constexpr int kGameModeCount = 6;

enum class GameDifficult : int {
    EASY = 0,
    MEDIUM = 1,
    HARD = 2,
    HELL = 3,
};
inline constexpr int kGameDifficultCount = 4;

// How a fighter is unlocked.
enum class CurrencyType : int {
    ZENIE = 0,         // pay Zeni; price 0 is free and unlocked at load
    DIAMOND = 1,       // pay Diamonds
    ADS = 2,           // unlocked when the lifetime count of watched ads reaches the price
    DIRECT_ADS = 3,    // watch that many ads for this fighter
    COMMING_SOON = 4,  // listed but not obtainable, never drawn as an opponent
    NOEL_GIFT = 5,     // the seasonal gift
    CASINO = 6,        // won on the lucky spin
};
inline constexpr int kCurrencyTypeCount = 7;

std::string_view ToString(GameMode mode);
std::string_view ToString(GameDifficult difficult);
std::string_view ToString(CurrencyType type);
std::optional<CurrencyType> CurrencyTypeFromString(std::string_view text);
