// The boosters from the dialog before a match to the fight: what the dialog selects and spends,
// what a watched advertisement grants, and what each booster does to the fight.
#include "data/Boosters.h"
#include "data/DataManager.h"
#include "fighter/data/CharacterInfo.h"
#include "match/BoosterDialog.h"
#include "match/InGameFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/MessageDialog.h"
#include "ui/MessageWithOptionDialog.h"
#include "ui/RewardedAds.h"

namespace match_test {
namespace {

// The choice alone, on a bare profile.
TEST(BoosterChoice, SelectingNeedsAChargeAndContinuingSpendsOneOfEachSelectedBooster) {
    GameSaveData profile;
    profile.boostPower = 1;
    profile.boostHp = 2;
    profile.boostKi = 0;
    BoosterChoice c;
    EXPECT_EQ(c.StateOf(profile, BoosterType::KI), BoosterState::ADS);
    EXPECT_FALSE(c.Select(profile, BoosterType::KI));  // no charge: an advertisement is offered
    EXPECT_TRUE(c.Select(profile, BoosterType::HP));
    EXPECT_FALSE(c.Select(profile, BoosterType::HP));  // pressed again: nothing changes
    EXPECT_EQ(c.StateOf(profile, BoosterType::HP), BoosterState::USED);
    EXPECT_EQ(c.StateOf(profile, BoosterType::POWER), BoosterState::USE);

    EXPECT_EQ(c.Spend(profile, GameMode::TRANING), BoosterFlags{});  // training spends nothing
    EXPECT_EQ(profile.boostHp, 2);
    EXPECT_EQ(c.Spend(profile, GameMode::ARCADE), (BoosterFlags{false, true, false}));
    EXPECT_EQ(profile.boostHp, 1);
    EXPECT_EQ(profile.boostPower, 1);

    // A charge gone since it was selected (spent elsewhere) switches nothing on.
    profile.boostHp = 0;
    EXPECT_EQ(c.Spend(profile, GameMode::ARCADE), BoosterFlags{});
    EXPECT_EQ(profile.boostHp, 0);
}

class BoosterDialogTest : public InGameFixture {
protected:
    void SetUp() override {
        InGameFixture::SetUp();
        StandInAds() = StandInRewardedAds{};
        bx::AttachInput(world());
        GlobalGUI::I();
        Step(2);  // the dialog manager starts on its first frame
        GameManager::I().gameMode = GameMode::ARCADE;
    }
    void TearDown() override {
        StandInAds() = StandInRewardedAds{};
        InGameFixture::TearDown();
    }
    BoosterDialog* Open() {
        auto* d = dynamic_cast<BoosterDialog*>(DialogManager::Show(DialogIndex::BoosterDialog));
        Step(30);  // arrived: it takes presses
        return d;
    }
    static MessageWithOptionDialog* Offer() {
        return dynamic_cast<MessageWithOptionDialog*>(DialogManager::CurrentDialog());
    }
    static GameSaveData& Profile() { return DataManager::I().saveData; }
};

TEST_F(BoosterDialogTest, AnAdWatchedToTheEndGivesThreeChargesThenUsingOneLeavesTwoAndSetsTheFlag) {
    Profile().boostHp = 0;
    BoosterDialog* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->BoosterUseText[1]->text(), BoosterDialog::Localized("DIALOG_BOOSTER_ADS"));
    StandInAds().ready = true;
    StandInAds().watched = true;
    d->BoosterButton[1]->Click();
    ASSERT_NE(Offer(), nullptr);
    Step(30);
    Offer()->optionButton->Click();
    EXPECT_EQ(Profile().boostHp, 3);
    EXPECT_FALSE(d->choice.Used(BoosterType::HP));  // the ad does not select it
    EXPECT_EQ(d->BoosterRemainText[1]->text(), "x3");
    EXPECT_EQ(DialogManager::CurrentDialog(), d);

    d->BoosterButton[1]->Click();
    d->BoosterButton[1]->Click();  // again: still one charge to spend
    EXPECT_EQ(d->BoosterUseText[1]->text(), BoosterDialog::Localized("DIALOG_BOOSTER_USED"));
    d->NextButton->Click();
    EXPECT_EQ(Profile().boostHp, 2);
    EXPECT_TRUE(GameManager::I().BoostHp);
    EXPECT_FALSE(GameManager::I().BoostKi);
    EXPECT_FALSE(GameManager::I().BoostPower);
    EXPECT_NE(DialogManager::CurrentDialog(), d);
}

TEST_F(BoosterDialogTest, AnAdNotWatchedNotReadyOrOverTheLimitGrantsNothing) {
    struct Case {
        const char* what;
        bool ready, watched;
        int viewedToday;
        const char* message;
    };
    const Case cases[] = {
        {"not to the end", true, false, 0, "NOTIFY_ADS_CANCELED"},
        {"none ready", false, true, 0, "NOTIFY_ADS_NOT_AVAILABLE"},
        {"daily limit", true, true, StandInRewardedAds::kMaxViewAdsReward, "NOTIFY_MAX_ADS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile().boostKi = 0;
        Profile().rewardVideoView = c.viewedToday;
        StandInAds().ready = c.ready;
        StandInAds().watched = c.watched;
        BoosterDialog* d = Open();
        ASSERT_NE(d, nullptr);
        d->BoosterButton[2]->Click();
        ASSERT_NE(Offer(), nullptr);
        Step(30);
        Offer()->optionButton->Click();
        EXPECT_EQ(Profile().boostKi, 0);
        auto* told = dynamic_cast<MessageDialog*>(DialogManager::CurrentDialog());
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->msg->text(), BoosterDialog::Localized(c.message));
        DialogManager::Hide();
        Step(30);
        DialogManager::Hide();  // the booster dialog
        Step(30);
    }
}

TEST_F(BoosterDialogTest, LeavingWithBackOrContinuingInTrainingSpendsNothing) {
    Profile().boostPower = 1;
    BoosterDialog* d = Open();
    ASSERT_NE(d, nullptr);
    d->AdsBoost(0);
    d->OnBack();
    EXPECT_EQ(Profile().boostPower, 1);
    EXPECT_FALSE(GameManager::I().BoostPower);
    Step(30);

    GameManager::I().BoostPower = true;  // left over from the last match
    GameManager::I().gameMode = GameMode::TRANING;
    d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->choice.Used(BoosterType::POWER));  // a new showing starts unselected
    d->AdsBoost(0);
    d->OnNext();
    EXPECT_EQ(Profile().boostPower, 1);
    EXPECT_FALSE(GameManager::I().BoostPower);
}

// What each booster does once the fight is on: the player's start and the damage the opponent takes.
TEST_F(BoosterDialogTest, EachBoosterChangesTheFightItIsOnFor) {
    struct Case {
        const char* what;
        bool power, hp, ki;
        float hpFactor;  // of the player's base maximum HP
        bool fullKi;
        int32_t damageOf10;  // HP the opponent loses to a hit of 10
    };
    const Case cases[] = {
        {"none", false, false, false, 1.0f, false, 10}, {"power", true, false, false, 1.0f, false, 13},
        {"hp", false, true, false, 1.5f, false, 10},    {"ki", false, false, true, 1.0f, true, 10},
        {"all", true, true, true, 1.5f, true, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartRun();
        DataManager::I().saveData.gameDifficult = GameDifficult::MEDIUM;  // EASY adds its own HP factor
        GameManager& game = GameManager::I();
        game.BoostPower = c.power;
        game.BoostHp = c.hp;
        game.BoostKi = c.ki;
        StartMatch();
        ASSERT_TRUE(StepUntilFighting());
        BaseCharacter* player = match().playerP1;
        BaseCharacter* npc = match().npcP2;
        ASSERT_TRUE(player && npc && player->currentPowerData());
        EXPECT_EQ(player->maxHP, int32_t(float(player->currentPowerData()->maxHP) * c.hpFactor));
        if (c.fullKi)
            EXPECT_FLOAT_EQ(player->KI(), player->maxKI);
        else
            EXPECT_LT(player->KI(), player->maxKI);
        const int32_t before = npc->HP();
        npc->OnGetDame(10);
        EXPECT_EQ(before - npc->HP(), c.damageOf10);
    }
}

}  // namespace
}  // namespace match_test
