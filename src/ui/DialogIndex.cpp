/*
 * Turns dialog indexes into names and back, with the one switch serving both directions. The
 * reverse lookup walks kDialogIndexes and compares names, so a new dialog needs its enum value,
 * its case here and its entry in that list.
 */
#include "ui/DialogIndex.h"

std::string_view DialogIndexName(DialogIndex index) {
    switch (index) {
        case DialogIndex::None:
            return "None";
        case DialogIndex::MessageDialog:
            return "MessageDialog";
        case DialogIndex::ExitGameDialog:
            return "ExitGameDialog";
        case DialogIndex::DailyLoginDialog:
            return "DailyLoginDialog";
        case DialogIndex::MessageWithOptionDialog:
            return "MessageWithOptionDialog";
        case DialogIndex::YesNoDialog:
            return "YesNoDialog";
        case DialogIndex::BoosterDialog:
            return "BoosterDialog";
        case DialogIndex::AchievementDialog:
            return "AchievementDialog";
        case DialogIndex::RatingDialog:
            return "RatingDialog";
        case DialogIndex::DailyRewardDialog:
            return "DailyRewardDialog";
        case DialogIndex::HelpDialog:
            return "HelpDialog";
        case DialogIndex::BuyFighterDialog:
            return "BuyFighterDialog";
        case DialogIndex::InGameHelpDialog:
            return "InGameHelpDialog";
        case DialogIndex::UpdateDialog:
            return "UpdateDialog";
        case DialogIndex::NoelGiftDialog:
            return "NoelGiftDialog";
    }
    // Reached by a value with no case, such as static_cast<DialogIndex>(5), so the caller still
    // gets a printable name.
    return "None";
}

// The name "None" gives an empty result too, because kDialogIndexes leaves None out.
std::optional<DialogIndex> FindDialogIndex(std::string_view name) {
    for (DialogIndex index : kDialogIndexes)
        if (DialogIndexName(index) == name) return index;
    return std::nullopt;
}
