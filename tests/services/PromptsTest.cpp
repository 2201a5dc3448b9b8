// The update offer, the rating prompt and the pages: versions compared as numbers, the rating
// prompt's occasions, and only web addresses from settings opened.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "flow/GameComponents.h"
#include "platform/device/DeviceInfo.h"
#include "platform/remote/UrlOpener.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/Q_Interface.h"
#include "services/Q_InterfaceRemote.h"
#include "services/VersionNumber.h"
#include "support/WorldFixture.h"
#include "ui/DialogManager.h"
#include "ui/PromptDialog.h"

namespace services_test {
namespace {

// The table fixes how odd input is read: a missing or empty part counts as 0 ("1..2" equals
// "1.0.2"), a leading "v" and any text after a part's digits are ignored, and leading zeros do not
// matter. A part too long for an integer must still compare as large, not wrap round to a small or
// negative number.
TEST(VersionNumber, ComparesPartByPartAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"1.10", "1.9", 1},
        {"1.9", "1.10", -1},
        {"1.2", "1.2.0", 0},
        {"2.0", "1.99.99", 1},
        {"1.2.1", "1.2", 1},
        {"v1.3", "1.3", 0},
        {"1.3rc1", "1.3", 0},
        {"1.3+abc", "1.3", 0},
        {"010.1", "10.1", 0},
        {"", "0", 0},
        {"x.y", "0.0", 0},
        {"1..2", "1.0.2", 0},
        {"99999999999999999999999.1", "1.1", 1},
    };
    for (const Case& c : cases) {
        const int got = CompareVersions(c.a, c.b);
        // Only the sign of the result is compared, so CompareVersions may return any positive or
        // negative number.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    }
    // An empty or blank published version means there is no update to offer.
    EXPECT_FALSE(IsNewerVersion("", "0.1.0"));
    EXPECT_FALSE(IsNewerVersion("   ", "0.1.0"));
}

// The counter holds the occasions already counted, so 0, 3, 6 and 9 are the first, fourth, seventh
// and tenth. The loop also covers -1 and the values after 9, which must never prompt.
TEST(RatingPrompt, IsDueOnTheFirstFourthSeventhAndTenthOccasion) {
    for (int counter = -1; counter <= 13; ++counter) {
        const bool due = counter == 0 || counter == 3 || counter == 6 || counter == 9;
        EXPECT_EQ(RatingPromptDue(counter), due) << counter;
    }
}

// "A;;B;" splits into A, an empty note, B and another empty note; the empty ones leave no blank
// line. Without notes the text ends at the dashes, with no line break after them.
TEST(UpdateMessage, ListsEachNonEmptyNoteOnAnIndentedLine) {
    EXPECT_EQ(UpdateMessage("Brawlix", "has news", "A;;B;"),
              "Brawlix has news!\n----------------------------------\n       A\n       B");
    EXPECT_EQ(UpdateMessage("Brawlix", "has news", ""),
              "Brawlix has news!\n----------------------------------");
}

class Prompts : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        brawlix::RegisterGameComponents();
        bx::SetUrlOpener(&opened_);
        q_ = &Q_Interface::I();
        Step();
    }
    void TearDown() override {
        // The opener is a member of this fixture, so the global pointer to it is cleared before
        // the fixture is destroyed.
        bx::SetUrlOpener(nullptr);
        WorldFixture::TearDown();
    }
    // Gives null unless the dialog asked for is the current one, so callers can use it both to
    // fetch a prompt and to test that it is absent.
    PromptDialog* Shown(DialogIndex index) {
        if (DialogManager::GetCurrentDialog() != index) return nullptr;
        return dynamic_cast<PromptDialog*>(DialogManager::CurrentDialog());
    }
    // The address the prompts and pages read when their authored one is empty.
    void SetPage(std::string_view preference, std::string_view url) {
        bx::Preferences::Shared().SetString(preference, url);
    }

    bx::RecordingUrlOpener opened_;
    Q_Interface* q_ = nullptr;
};

TEST_F(Prompts, TheUpdateIsOfferedOnlyForANewerPublishedVersion) {
    // The cases below are chosen around this version: "0.10" is newer because 10 > 1, while "0.1"
    // equals "0.1.0" and is not offered.
    ASSERT_EQ(bx::DeviceInfo::AppVersion(), "0.1.0");
    struct Case {
        const char* published;
        bool offered;
    };
    for (const Case& c : {Case{"0.2", true}, Case{"0.1.1", true}, Case{"0.10", true}, Case{"0.1", false},
                          Case{"0.1.0", false}, Case{"0.0.9", false}, Case{"", false}}) {
        q_->Version = c.published;
        q_->ShowUpdateDialog();
        EXPECT_EQ(DialogManager::IsShown(DialogIndex::UpdateDialog), c.offered) << c.published;
        if (PromptDialog* shown = Shown(DialogIndex::UpdateDialog)) shown->OnNo();
        // The frames let a closed prompt finish leaving, so that the next case starts from an
        // empty screen.
        Step(30);
    }
}

TEST_F(Prompts, TheUpdateOfferShowsTheNotesAndOpensTheStorePage) {
    SetPage(world_prefs::kStorePage, "https://store.example/brawlix");
    q_->Version = "3.0";
    q_->UpdateNote = "New stage;Two fighters";
    q_->ShowUpdateDialog();
    PromptDialog* shown = Shown(DialogIndex::UpdateDialog);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->msg, nullptr);
    EXPECT_NE(shown->msg->text().find("\n       New stage\n       Two fighters"), std::string::npos);
    shown->OnYes();
    EXPECT_EQ(opened_.opened, std::vector<std::string>{"https://store.example/brawlix"});
    EXPECT_FALSE(DialogManager::IsShown(DialogIndex::UpdateDialog));
}

// Declines every prompt over 14 occasions, then accepts one. The prompts come at 1, 4, 7 and 10,
// and the counter stops at 12 although two more occasions follow.
TEST_F(Prompts, TheRatingPromptComesOnItsOccasionsAndNeverAfterRating) {
    DataManager& profile = DataManager::I();
    std::vector<int> promptedOn;
    for (int occasion = 1; occasion <= 14; ++occasion) {
        RatingOccasion();
        if (PromptDialog* shown = Shown(DialogIndex::RatingDialog)) {
            promptedOn.push_back(occasion);
            shown->OnNo();  // later: the counter stays as the occasion left it
            EXPECT_EQ(profile.saveData.ratingCounter, occasion);
            Step(30);
        }
    }
    EXPECT_EQ(promptedOn, (std::vector<int>{1, 4, 7, 10}));
    EXPECT_EQ(profile.saveData.ratingCounter, 12);

    // Sets the counter back to a due value, since after the loop no further occasion would prompt.
    // Accepting then stores kRatingCounterDone, which later occasions must leave unchanged.
    profile.saveData.ratingCounter = 3;
    SetPage(world_prefs::kStorePage, "https://store.example/brawlix");
    RatingOccasion();
    PromptDialog* shown = Shown(DialogIndex::RatingDialog);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->title->text().find("Brawlix"), std::string::npos);
    shown->OnYes();
    EXPECT_EQ(profile.saveData.ratingCounter, kRatingCounterDone);
    EXPECT_EQ(opened_.opened.size(), 1u);
    Step(30);
    RatingOccasion();
    EXPECT_EQ(Shown(DialogIndex::RatingDialog), nullptr);
    EXPECT_EQ(profile.saveData.ratingCounter, kRatingCounterDone);
}

TEST_F(Prompts, ThePromptsSpeakTheChosenLanguage) {
    struct Case {
        Languages language;
        const char* rateButton;
        const char* updateTitle;
    };
    // Far above the app's own version, so the update dialog appears in each language.
    q_->Version = "9.0";
    for (const Case& c : {Case{Languages::English, "RATE NOW", "NEW VERSION"},
                          Case{Languages::Espanol, "VALORAR", "NUEVA VERSIÓN"},
                          Case{Languages::Portugal, "AVALIAR", "NOVA VERSÃO"},
                          Case{Languages::France, "NOTER", "NOUVELLE VERSION"},
                          Case{Languages::Italian, "VALUTA", "NUOVA VERSIONE"}}) {
        SCOPED_TRACE(c.rateButton);
        // The language is chosen before either prompt is opened, and both are closed again before
        // the next one, so each case reads the labels of freshly shown dialogs.
        LanguageManager::I().SelectLanguage(c.language);
        q_->ShowRateUsDialog();
        PromptDialog* rating = Shown(DialogIndex::RatingDialog);
        ASSERT_NE(rating, nullptr);
        EXPECT_EQ(rating->yesLabel->text(), c.rateButton);
        rating->OnNo();
        Step(30);
        q_->ShowUpdateDialog();
        PromptDialog* update = Shown(DialogIndex::UpdateDialog);
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->title->text(), c.updateTitle);
        update->OnNo();
        Step(30);
    }
    EXPECT_FALSE(logs().Contains("error"));
}

// The authored address is used when there is one, and the preference when it is empty. Whatever is
// neither http nor https, or contains a space, must open nothing at all.
TEST_F(Prompts, PagesOpenOnlyWebAddressesFromSettings) {
    struct Case {
        const char* authored;
        const char* preference;
        const char* opened;  // empty: nothing opened
    };
    const Case cases[] = {
        {"https://fans.example/brawlix", "https://other.example", "https://fans.example/brawlix"},
        {"", "http://fans.example", "http://fans.example"},
        {"", "", ""},
        {"file:///home/player/.ssh/id_rsa", "", ""},
        {"javascript:alert(1)", "", ""},
        {"https://fans.example/a b", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authored);
        // The recorder keeps what earlier cases opened, so it is emptied to make the comparison
        // cover this case alone.
        opened_.opened.clear();
        q_->linkPage = c.authored;
        SetPage(world_prefs::kFanPage, c.preference);
        q_->OnFanPage();
        if (*c.opened)
            EXPECT_EQ(opened_.opened, std::vector<std::string>{c.opened});
        else
            EXPECT_TRUE(opened_.opened.empty());
    }
    SetPage(world_prefs::kMoreGamesPage, "https://more.example");
    opened_.opened.clear();
    q_->OnMoreGame();
    EXPECT_EQ(opened_.opened, std::vector<std::string>{"https://more.example"});
}

}  // namespace
}  // namespace services_test
