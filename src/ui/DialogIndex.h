#pragma once
// The dialogs the dialog manager shows; each one's template is named like its index
// ("Prefabs/UI/HelpDialog").
#include <optional>
#include <string_view>

enum class DialogIndex : int {
    None = -1,
    MessageDialog = 2,            // a message with one button
    ExitGameDialog = 3,           // quit confirmation
    DailyLoginDialog = 4,         // daily login notice
    MessageWithOptionDialog = 6,  // a message with an option button and a back button
    YesNoDialog = 9,              // a question with yes and no
    BoosterDialog = 10,           // booster choice before a match
    AchievementDialog = 11,       // advertisement-watching progress
    RatingDialog = 20,            // rating request
    DailyRewardDialog = 25,       // daily login reward
    HelpDialog = 26,              // the controls
    BuyFighterDialog = 33,        // unlock a fighter
    InGameHelpDialog = 37,        // in-battle help (template only; nothing opens it)
    UpdateDialog = 40,            // a newer version is published
    NoelGiftDialog = 41,          // the seasonal gift fighter
};

// Every index but None, in value order.
inline constexpr DialogIndex kDialogIndexes[] = {
    DialogIndex::MessageDialog,     DialogIndex::ExitGameDialog,
    DialogIndex::DailyLoginDialog,  DialogIndex::MessageWithOptionDialog,
    DialogIndex::YesNoDialog,       DialogIndex::BoosterDialog,
    DialogIndex::AchievementDialog, DialogIndex::RatingDialog,
    DialogIndex::DailyRewardDialog, DialogIndex::HelpDialog,
    DialogIndex::BuyFighterDialog,  DialogIndex::InGameHelpDialog,
    DialogIndex::UpdateDialog,      DialogIndex::NoelGiftDialog,
};

// "HelpDialog" for DialogIndex::HelpDialog; "None" for None and for values outside the list.
std::string_view DialogIndexName(DialogIndex index);
// The index of a name; empty when it names none.
std::optional<DialogIndex> FindDialogIndex(std::string_view name);
