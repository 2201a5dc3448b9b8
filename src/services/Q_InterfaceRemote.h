#pragma once
// Q_Interface's prompts and pages (the methods themselves are declared with the class): the
// texts they show, the rating prompt's occasions, and where the page addresses come from.
//
// Page addresses are settings: the service object's authored field when set, otherwise the
// stored preference named here. None is set by default: a page with no web address is logged and
// not opened, and the player is told so in a message.
#include <string>
#include <string_view>

namespace world_prefs {
inline constexpr std::string_view kStorePage = "StorePageUrl";
inline constexpr std::string_view kFanPage = "FanPageUrl";
inline constexpr std::string_view kMoreGamesPage = "MoreGamesUrl";
}  // namespace world_prefs

// The rating counter value that ends the prompts for good (the player rated, or 12 occasions).
inline constexpr int kRatingCounterDone = 12;

// Whether an occasion with this counter shows the prompt: the 1st, 4th, 7th and 10th occasions.
inline bool RatingPromptDue(int ratingCounter) {
    return ratingCounter >= 0 && ratingCounter <= 11 && ratingCounter % 3 == 0;
}
// An occasion to ask for a rating (a won match, the tournament asking): shows the prompt when due,
// counts the occasion and saves the profile. Nothing once the counter has reached 12.
void RatingOccasion();

// The update offer's message: the product, the offer, a rule, then one indented line per note.
std::string UpdateMessage(std::string_view product, std::string_view offer, std::string_view notes);

// The text of a prompt's key in the current language.
std::string PromptText(std::string_view key);
