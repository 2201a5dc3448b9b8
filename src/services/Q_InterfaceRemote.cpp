// The update offer, the rating prompt and the pages of the game-wide service object.
#include "services/Q_InterfaceRemote.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/TrackingManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/log/Log.h"
#include "platform/remote/UrlOpener.h"
#include "platform/storage/Preferences.h"
#include "services/LanguageManager.h"
#include "services/Q_Interface.h"
#include "services/VersionNumber.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/PromptDialog.h"

namespace {

auto& Log() {
    static auto& log = bx::log::Get("services");
    return log;
}

// The authored setting wins over the stored preference. The result is not checked here; OpenPage
// does that.
std::string PageAddress(const std::string& authored, std::string_view preference) {
    if (!authored.empty()) return authored;
    return bx::Preferences::Shared().GetString(preference);
}

// Opens a page's address; with none set (or one that is no web address) the player is told so,
// rather than a button that seems to do nothing.
void OpenPage(const std::string& authored, std::string_view preference) {
    const std::string address = PageAddress(authored, preference);
    if (bx::IsWebAddress(address)) {
        bx::Urls().Open(address);
        return;
    }
    Log().warn("pages: the page setting '{}' holds no web address ('{}'); the player is told", preference,
               address);
    MessageDialogParams params;
    params.msg = PromptText("NOTIFY_PAGE_UNAVAILABLE");
    DialogManager::Show(DialogIndex::MessageDialog, &params);
}

}  // namespace

std::string PromptText(std::string_view key) {
    return LanguageManager::I().Text(key);
}

std::string UpdateMessage(std::string_view product, std::string_view offer, std::string_view notes) {
    std::string message =
        std::string(product) + " " + std::string(offer) + "!\n----------------------------------";
    size_t start = 0;
    // Equality lets the loop also handle empty notes and a trailing ';', each giving one empty
    // item that is skipped.
    while (start <= notes.size()) {
        // Without a further ';' the search result is clamped to the end, so the last item needs no
        // separator. For "A;;B" the items are "A", an empty one that is skipped, and "B"; start
        // then becomes 5, past the size of 4, and the loop ends.
        const size_t end = std::min(notes.find(';', start), notes.size());
        const std::string_view item = notes.substr(start, end - start);
        if (!item.empty()) message += "\n       " + std::string(item);
        start = end + 1;
    }
    return message;
}

void RatingOccasion() {
    GameSaveData& save = DataManager::I().saveData;
    // Counters 0 to 11 pass. The last of them leaves 12 behind, the same value OnRate stores, so
    // both ends of the prompts stop here.
    if (save.ratingCounter > 11) return;
    if (RatingPromptDue(save.ratingCounter)) Q_Interface::I().ShowRateUsDialog();
    // Counted whether or not the prompt was shown. The test above uses the old value, so after a
    // prompt at counter 3 the next one comes at 6.
    save.ratingCounter += 1;
    DataManager::I().SaveGameData();
}

void Q_Interface::ShowUpdateDialog() {
    const std::string installed = bx::DeviceInfo::AppVersion();
    // An equal version shows nothing; the dialog needs a strictly newer one.
    if (!IsNewerVersion(Version, installed)) {
        Log().debug("update: published '{}' is not newer than installed {}", Version, installed);
        return;
    }
    Log().info("update: version {} is published (installed {})", Version, installed);
    PromptDialogParams params;
    params.title = PromptText("DIALOG_UPDATE_TITLE");
    params.msg =
        UpdateMessage(bx::DeviceInfo::ProductName(), PromptText("DIALOG_UPDATE_CONTENT"), UpdateNote);
    params.yesLabel = PromptText("UPDATE_NOW_BTN");
    params.noLabel = PromptText("LATER_BTN");
    // No authored address is passed, so the store page comes from the preference alone.
    params.OnYes = [] { OpenPage({}, world_prefs::kStorePage); };
    params.OnNo = [] { Log().info("Later button pressed"); };
    DialogManager::Show(DialogIndex::UpdateDialog, &params);
}

void Q_Interface::ShowRateUsDialog() {
    const std::string product = bx::DeviceInfo::ProductName();
    PromptDialogParams params;
    params.title = product + " " + PromptText("DIALOG_RATE_TITLE");
    // The pieces are joined in this fixed order in every language, so the translated texts must
    // read well around the product name.
    params.msg = PromptText("DIALOG_RATE_ENJOY") + " " + product + ", " + PromptText("DIALOG_RATE_CONTENT");
    params.yesLabel = PromptText("RATE_NOW_BTN");
    params.noLabel = PromptText("LATER_BTN");
    params.OnYes = [] {
        // Looked up when the player answers, because the service object may have gone while the
        // dialog was open.
        if (Q_Interface* q = Q_Interface::Current()) q->OnRate();
    };
    params.OnNo = [] { Log().info("Later button pressed"); };
    DialogManager::Show(DialogIndex::RatingDialog, &params);
}

void Q_Interface::OnRate() {
    TrackingManager::I().TrackEvent("RATING");
    // Stored and saved before the page is opened, so the prompts have ended even if the player
    // leaves the game for the store and does not return.
    DataManager::I().saveData.ratingCounter = kRatingCounterDone;
    DataManager::I().SaveGameData();
    OpenPage({}, world_prefs::kStorePage);
}

void Q_Interface::OnFanPage() {
    // The authored field is tried first, then the preference; the same holds for the more-games
    // page below.
    OpenPage(linkPage, world_prefs::kFanPage);
}

void Q_Interface::OnMoreGame() {
    OpenPage(linkMoreAndroid, world_prefs::kMoreGamesPage);
}
