// The seasonal gift: its state in the save file (kept across a restart, restarted when damaged),
// when it is offered, and its dialog (OK while the countdown runs, the fighter claimed once, free).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "flow/GameComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "services/NoelGiftManager.h"
#include "services/Q_Interface.h"
#include "ui/DialogManager.h"
#include "ui/NoelGiftDialog.h"

namespace services_test {
namespace {

using data::kTicksPerDay;
using data::kTicksPerSecond;

class NoelGift : public data::test::DataFixture {
protected:
    NoelGiftManager& gift() { return NoelGiftManager::I(); }
    void Load() {
        gift().RegisterSaveData();
        saves().Load(true, true);
    }
    // The roster of the data tests with the gift's fighter at its end.
    void WithGiftFighter() {
        auto roster = data::test::TestRoster();
        roster.push_back({std::string(NoelGiftManager::sNoelGiftFighter), CurrencyType::NOEL_GIFT, 0});
        FighterCatalog::Set(roster);
    }
};

TEST_F(NoelGift, ANewRecordCountsDownOneDayAndIsKeptAcrossARestart) {
    Load();
    gift().Init();  // writes the new moment
    EXPECT_DOUBLE_EQ(gift().GetRemainTime(), 86400.0);
    const std::string moment = gift().record().ClaimedDay;

    clock().AdvanceSeconds(3600);
    NoelGiftManager::ResetInstance();
    Load();
    EXPECT_EQ(gift().record().ClaimedDay, moment);
    EXPECT_DOUBLE_EQ(gift().GetRemainTime(), 86400.0 - 3600.0);
    EXPECT_TRUE(gift().CanClose());

    clock().AdvanceSeconds(86400.0 - 3600.0 - 0.5);  // half a second left: no whole second
    EXPECT_FALSE(gift().CanClose());
}

TEST_F(NoelGift, TheMomentSurvivesAChangeOfTimeZone) {
    Load();
    const double before = gift().GetRemainTime();
    clock().SetOffsetMinutes(-300);
    EXPECT_DOUBLE_EQ(gift().GetRemainTime(), before);
}

TEST_F(NoelGift, ADamagedRecordStartsAgainFromNow) {
    struct Case {
        const char* stored;
        bool logged;
    };
    for (const Case& c : {Case{R"({"ClaimedDay":"soon"})", true}, Case{R"({"ClaimedDay":""})", false},
                          Case{R"({"ClaimedDay":42})", true}, Case{"[1,2]", true}, Case{"", false}}) {
        SCOPED_TRACE(c.stored);
        NoelGiftManager::ResetInstance();
        logs().Clear();
        gift().SetData(c.stored);
        EXPECT_DOUBLE_EQ(gift().GetRemainTime(), 86400.0);
        EXPECT_EQ(logs().Contains("noel_gift"), c.logged);
    }
}

TEST_F(NoelGift, ClaimingGivesTheFighterOnceWithoutCharge) {
    Load();
    profile().saveData.zeni = 100;
    profile().saveData.diamond = 7;
    const auto listed = [&] {
        const auto& unlocked = profile().saveData.unlockCharacter;
        return std::count(unlocked.begin(), unlocked.end(), std::string(NoelGiftManager::sNoelGiftFighter));
    };

    // A roster without the gift's fighter gives nothing: no name nobody can pick in the profile.
    EXPECT_FALSE(gift().ClaimGift());
    EXPECT_EQ(listed(), 0);
    EXPECT_TRUE(logs().Contains("roster has no fighter 'Boss15'"));

    WithGiftFighter();
    EXPECT_TRUE(gift().ClaimGift());
    EXPECT_FALSE(gift().ClaimGift());
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(profile().saveData.zeni, 100);
    EXPECT_EQ(profile().saveData.diamond, 7);
}

TEST_F(NoelGift, IsOfferedOnlyWithTheSwitchOnAndTheFighterInTheRosterAndNotOwned) {
    Load();
    struct Case {
        bool switchOn;
        bool inRoster;
        bool owned;
        bool offered;
    };
    for (const Case& c : {Case{false, true, false, false}, Case{true, true, false, true},
                          Case{true, true, true, false}, Case{true, false, false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "switch " << c.switchOn << ", in roster " << c.inRoster << ", owned " << c.owned);
        FighterCatalog::Set(data::test::TestRoster());
        if (c.inRoster) WithGiftFighter();
        auto& unlocked = profile().saveData.unlockCharacter;
        std::erase(unlocked, std::string(NoelGiftManager::sNoelGiftFighter));
        if (c.owned) unlocked.emplace_back(NoelGiftManager::sNoelGiftFighter);
        Q_Interface::I().noelgift = c.switchOn;
        EXPECT_EQ(gift().IsGiftOffered(), c.offered);
    }
}

// The dialog over an empty screen, its fighter in the roster and its countdown one day long.
class NoelGiftDialogTest : public NoelGift {
protected:
    void SetUp() override {
        NoelGift::SetUp();
        brawlix::RegisterGameComponents();
        WithGiftFighter();
        Load();
        Q_Interface::I().noelgift = true;
        previousHook_ = bx::Button::clickSoundHook;
        bx::Button::clickSoundHook = [this](std::string_view sound) { sounds.emplace_back(sound); };
        Step();
    }
    void TearDown() override {
        bx::Button::clickSoundHook = previousHook_;
        NoelGift::TearDown();
    }
    NoelGiftDialog* Show() {
        NoelGiftDialogParams params;
        params.fighterName = "Frost Tyrant";
        params.OnClaimed = [this] { ++claimedCallbacks; };
        DialogManager::Show(DialogIndex::NoelGiftDialog, &params);
        Step(30);  // walked in
        return dynamic_cast<NoelGiftDialog*>(DialogManager::CurrentDialog());
    }
    bool OkShown(NoelGiftDialog& dialog) { return dialog.okButton->gameObject().activeSelf(); }

    std::vector<std::string> sounds;
    int claimedCallbacks = 0;

private:
    std::function<void(std::string_view)> previousHook_;
};

TEST_F(NoelGiftDialogTest, OkShowsOnlyWhileWholeSecondsRemain) {
    struct Case {
        double left;  // seconds before the deadline
        bool ok;
        const char* time;
    };
    const Case cases[] = {
        {86400, true, "Time left: 24:00:00"},   {61.5, true, "Time left: 00:01:01"},
        {1.0, true, "Time left: 00:00:01"},     {0.999, false, "Claim your gift now!"},
        {-3600, false, "Claim your gift now!"},
    };
    NoelGiftDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->okButton, nullptr);
    EXPECT_NE(dialog->msg->text().find("Frost Tyrant"), std::string::npos);
    double elapsed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        clock().AdvanceSeconds(86400 - c.left - elapsed);
        elapsed = 86400 - c.left;
        Step();  // the open dialog follows the countdown
        EXPECT_EQ(OkShown(*dialog), c.ok);
        EXPECT_EQ(dialog->timeText->text(), c.time);
    }
    // Past the deadline Escape does not close it either: only the claim does.
    dialog->OnBack();
    Step(30);
    EXPECT_TRUE(DialogManager::IsShown(DialogIndex::NoelGiftDialog));
}

TEST_F(NoelGiftDialogTest, OkClosesWithoutClaiming) {
    NoelGiftDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    dialog->okButton->Click();
    Step(30);
    EXPECT_FALSE(DialogManager::IsShown(DialogIndex::NoelGiftDialog));
    EXPECT_FALSE(profile().IsUnlockCharacter(NoelGiftManager::sNoelGiftFighter));
    EXPECT_EQ(sounds, std::vector<std::string>{"CLICK"});
}

TEST_F(NoelGiftDialogTest, ClaimUnlocksTheFighterOnceChargesNothingAndCloses) {
    profile().saveData.zeni = 250;
    profile().saveData.diamond = 3;
    NoelGiftDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    dialog->claimButton->Click();
    dialog->claimButton->Click();  // a second press while it leaves
    dialog->OnClaim();
    Step(30);
    EXPECT_TRUE(profile().IsUnlockCharacter(NoelGiftManager::sNoelGiftFighter));
    const auto& unlocked = profile().saveData.unlockCharacter;
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), std::string(NoelGiftManager::sNoelGiftFighter)),
              1);
    EXPECT_EQ(profile().saveData.zeni, 250);
    EXPECT_EQ(profile().saveData.diamond, 3);
    EXPECT_EQ(claimedCallbacks, 1);
    EXPECT_FALSE(DialogManager::IsShown(DialogIndex::NoelGiftDialog));
    // The player is told, with the fighter's name.
    ASSERT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::MessageDialog);
    EXPECT_EQ(sounds.front(), "CLICK");
    // The unlock is in the stored profile, not only in memory.
    EXPECT_NE(StoredProfile().find(NoelGiftManager::sNoelGiftFighter), std::string::npos);

    // Shown again (by mistake) and claimed: nothing more is given and nothing is told.
    DialogManager::Hide();
    Step(30);
    dialog = Show();
    ASSERT_NE(dialog, nullptr);
    dialog->OnClaim();
    Step(30);
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), std::string(NoelGiftManager::sNoelGiftFighter)),
              1);
    EXPECT_EQ(claimedCallbacks, 1);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
}

}  // namespace
}  // namespace services_test
