/*
 * Turns the mode, difficulty and currency enums into fixed text and currency text back into its
 * enum, with one name table per enum. A name's position is the enum's numeric value, so a
 * reordered or inserted enumerator needs the same change in its table.
 */
#include "framework/GameTypes.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kGameModeCount> kModeNames = {"ARCADE",  "VERSUS",     "SURVIVAL",
                                                                     "TRANING", "TOURNAMENT", "TOWER"};
constexpr std::array<std::string_view, kGameDifficultCount> kDifficultNames = {"EASY", "MEDIUM", "HARD",
                                                                               "HELL"};
constexpr std::array<std::string_view, kCurrencyTypeCount> kCurrencyNames = {
    "ZENIE", "DIAMOND", "ADS", "DIRECT_ADS", "COMMING_SOON", "NOEL_GIFT", "CASINO"};

template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int value) {
    // The sign is tested before the cast to size_t, so -1 gives "?" and not a huge index.
    return value >= 0 && value < static_cast<int>(N) ? names[static_cast<size_t>(value)] : "?";
}

}  // namespace

std::string_view ToString(GameMode mode) {
    return NameOf(kModeNames, static_cast<int>(mode));
}

std::string_view ToString(GameDifficult difficult) {
    return NameOf(kDifficultNames, static_cast<int>(difficult));
}

std::string_view ToString(CurrencyType type) {
    return NameOf(kCurrencyNames, static_cast<int>(type));
}

std::optional<CurrencyType> CurrencyTypeFromString(std::string_view text) {
    for (size_t i = 0; i < kCurrencyNames.size(); ++i) {
        // The match is exact, case included: "ADS" gives position 2, while "ads" or "?" ends in
        // null.
        if (kCurrencyNames[i] == text) return static_cast<CurrencyType>(i);
    }
    return std::nullopt;
}
