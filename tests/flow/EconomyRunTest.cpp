// Scripted runs of the game through the collection and the lucky spin, as a player would click:
// from boot to the main menu, spins free and for Zeni, fighters bought with Zeni and Diamonds;
// afterwards the profile on disk holds exactly what was earned and spent. The screens are
// compared with committed references; regenerate them with
//   BRAWLIX_UPDATE_GOLDEN=1 ./flow_tests --gtest_filter='EconomyRun.*'
// and look at tests/golden/flow/*.png before committing them.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/FighterCatalog.h"
#include "data/LuckySpin.h"
#include "flow/BootFixture.h"
#include "flow/BuyFighterDialog.h"
#include "flow/CasinoMenu.h"
#include "flow/CollectionMenu.h"
#include "flow/MainMenu.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "support/GoldenImage.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/MessageWithOptionDialog.h"
#include "ui/RewardedAds.h"

namespace {

class EconomyRun : public brawlix::test::BootFixture {
protected:
    EconomyRun() : BootFixture(15 * 3600) {}
    void SetUp() override {
        BootFixture::SetUp();
        casino::DiscardWheel();
    }
    void TearDown() override {
        StandInAds() = StandInRewardedAds{};
        casino::DiscardWheel();
        BootFixture::TearDown();
    }
    // A returning player with some currency, started at the boot scene up to the main menu.
    // extra: more members of the stored profile (",\"member\":value").
    void LaunchToMainMenu(int zeni, int diamond, const std::string& extra = "") {
        bx::Preferences& prefs = bx::Preferences::Shared();
        prefs.SetString(DataManager::kProfileKey, R"({"unlockCharacter":["DARO","ZANTO","RIKKO"],"zeni":)" +
                                                      std::to_string(zeni) + R"(,"diamond":)" +
                                                      std::to_string(diamond) + extra + "}");
        prefs.Save();
        ASSERT_NO_FATAL_FAILURE(BootToMainMenu());
        SetRewardedAds(&StandInAds());  // in place of the game's own, so that each test says what an ad does
    }
    template <class T>
    T* Open(bx::Button* button) {
        button->Click();
        Step(30);
        return dynamic_cast<T*>(Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu));
    }
    // Closes the message the last action showed; true when there was one.
    bool CloseMessage() {
        if (DialogManager::GetCurrentDialog() != DialogIndex::MessageDialog) return false;
        DialogManager::HideDialog();
        Step(30);
        return true;
    }
    // Takes the ad offer on top: the ad plays, watched to its end or cut short.
    void WatchOfferedAd(bool toTheEnd) {
        auto* offer = dynamic_cast<MessageWithOptionDialog*>(DialogManager::CurrentDialog());
        ASSERT_NE(offer, nullptr) << "no ad is offered";
        StandInAds().watched = toTheEnd;
        offer->optionButton->Click();
        Step(30);
    }
    // One spin from the free button, watched to its end: the prize it paid.
    GameSaveData::PendingSpin Spin(CasinoMenu& wheel) {
        wheel.FreeButton->Click();
        const GameSaveData::PendingSpin prize = DataManager::I().saveData.casinoPending;
        EXPECT_GE(prize.slot, 0);
        StepSeconds(CasinoMenu::kSpinSeconds + CasinoMenu::kPrizeDelay + 0.2f);
        EXPECT_FALSE(wheel.mIsSpinning);
        EXPECT_EQ(wheel.SlotUnderPointer(), prize.slot) << "the wheel stops on the prize it pays";
        EXPECT_TRUE(CloseMessage());
        return prize;
    }
    GameSaveData OnDisk() {
        bx::Preferences::Shared().Reload();
        auto stored = GameSaveData::Parse(bx::Preferences::Shared().GetString(DataManager::kProfileKey),
                                          "disk", DateTimeHelper::GetClock());
        EXPECT_TRUE(stored);
        return stored ? *stored : GameSaveData{};
    }
};

// What a paid prize added: {Zeni, Diamonds}; a fighter adds neither.
std::pair<int, int> Worth(const GameSaveData::PendingSpin& prize) {
    switch (casino::CasinoRewardType(prize.type)) {
        case casino::CasinoRewardType::ZENIE:
            return {prize.amount, 0};
        case casino::CasinoRewardType::DIAMOND:
            return {0, prize.amount};
        default:
            return {0, 0};
    }
}

TEST_F(EconomyRun, SpinningFreeThenForZeniPaysWhatTheWheelShowsAndTheDiskAgrees) {
    LaunchToMainMenu(100, 0);
    auto* wheel = Open<CasinoMenu>(mainMenu->CasinoButton);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->FreeText->gameObject().activeSelf()) << "a returning player's first spin is free";
    EXPECT_FALSE(wheel->NextFreeText->gameObject().activeSelf()) << "no next free spin is waited for";
    int zeni = 100, diamond = 0;

    const auto free = Spin(*wheel);
    zeni += Worth(free).first;
    diamond += Worth(free).second;
    EXPECT_TRUE(wheel->CooldownText->gameObject().activeSelf());
    EXPECT_EQ(wheel->CooldownText->text(), "00:15:00");
    EXPECT_TRUE(wheel->NextFreeText->gameObject().activeSelf());

    wheel->FreeButton->Click();  // now a paid spin: 30 Zeni taken at once
    StepSeconds(2.0f);
    EXPECT_TRUE(wheel->rotating());
    EXPECT_EQ(DataManager::I().zeni(), zeni - casino::sZenniSpinPrice);
    bx::test::ExpectMatchesGolden(surface(), "flow", "lucky_spin_turning", {16, 0.01});
    const GameSaveData::PendingSpin paid = DataManager::I().saveData.casinoPending;
    StepSeconds(CasinoMenu::kSpinSeconds);
    EXPECT_TRUE(CloseMessage());
    zeni += Worth(paid).first - casino::sZenniSpinPrice;
    diamond += Worth(paid).second;
    bx::test::ExpectMatchesGolden(surface(), "flow", "lucky_spin_countdown", {16, 0.01});

    const GameSaveData disk = OnDisk();
    EXPECT_EQ(disk.zeni, zeni);
    EXPECT_EQ(disk.diamond, diamond);
    EXPECT_EQ(disk.casinoPending.slot, -1);
    EXPECT_EQ(disk.dailyTask.at(casino::kSpinDailyTask).number(), 2);
    for (const auto& prize : {free, paid}) {
        if (prize.type != int(casino::CasinoRewardType::FIGHTER)) continue;
        EXPECT_NE(std::find(disk.unlockCharacter.begin(), disk.unlockCharacter.end(), prize.hero),
                  disk.unlockCharacter.end());
    }

    // Back on the main menu the badge counts down the free spin's cooldown.
    clock_->AdvanceSeconds(30);
    wheel->OnBack();
    Step(30);
    EXPECT_EQ(mainMenu->CasinoText->text(), "00:14:30");
    EXPECT_FALSE(mainMenu->CasinoNotify->activeSelf());
}

TEST_F(EconomyRun, BuyingWithZeniAndWithDiamondsTakesExactlyThePrices) {
    LaunchToMainMenu(3100, 45);
    auto* menu = Open<CollectionMenu>(mainMenu->CollectionButton);
    ASSERT_NE(menu, nullptr);
    bx::test::ExpectMatchesGolden(surface(), "flow", "collection_menu", {16, 0.01});
    const auto& fighters = FighterCatalog::Get();
    // Presses a fighter's card button on the page that shows it.
    const auto press = [&](const char* name) {
        for (size_t position = 0; position < menu->mFighterUIs.size(); ++position) {
            if (fighters[menu->mFighterUIs[position]].name != name) continue;
            menu->ShowPage(int(position) / CollectionMenu::kCardsPerPage);
            Step(2);
            const auto& slot = menu->slots()[position % CollectionMenu::kCardsPerPage];
            ASSERT_EQ(slot.shown, int(position));
            slot.unlockButton->Click();
            Step(2);
            return;
        }
        FAIL() << name << " is not listed";
    };
    // An ad fighter's card: only an ad watched to the end steps its counter.
    StandInAds().ready = true;
    for (bool watched : {false, true}) {
        press("FROXA");
        Step(30);  // the offer arrives
        ASSERT_NO_FATAL_FAILURE(WatchOfferedAd(watched));
        EXPECT_EQ(DialogManager::GetCurrentDialog(),
                  watched ? DialogIndex::None : DialogIndex::MessageDialog);
        CloseMessage();
        EXPECT_EQ(OnDisk().froxaAdsWatched, watched ? 1 : 0);
    }
    StandInAds().ready = false;
    StandInAds().watched = true;
    press("KUMBO");  // 3000 Zeni
    EXPECT_TRUE(CloseMessage());
    press("TESSA");  // 30 Diamonds
    EXPECT_TRUE(CloseMessage());
    press("WENNET");  // 40 Diamonds: 15 left, too few
    EXPECT_TRUE(CloseMessage());
    const GameSaveData disk = OnDisk();
    EXPECT_EQ(disk.zeni, 100);
    EXPECT_EQ(disk.diamond, 15);
    EXPECT_EQ(disk.unlockCharacter, (std::vector<std::string>{"DARO", "ZANTO", "RIKKO", "KUMBO", "TESSA"}));
    EXPECT_EQ(menu->Title->text(), "COLLECTION  5/" + std::to_string(fighters.size()));
}

TEST_F(EconomyRun, TheCollectionListsEveryFighterThatCanBeHadOnceAndLeavesSparePageSlotsEmpty) {
    LaunchToMainMenu(0, 0);
    auto* menu = Open<CollectionMenu>(mainMenu->CollectionButton);
    ASSERT_NE(menu, nullptr);
    const auto& fighters = FighterCatalog::Get();
    std::vector<size_t> listed = menu->mFighterUIs;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "a fighter listed twice";
    for (size_t i = 0; i < fighters.size(); ++i) {
        const bool hidden = fighters[i].priceType == CurrencyType::COMMING_SOON ||
                            fighters[i].priceType == CurrencyType::NOEL_GIFT;
        EXPECT_NE(std::binary_search(listed.begin(), listed.end(), i), hidden) << fighters[i].name;
    }
    // The last page has more slots than fighters left: the spare ones are hidden and do nothing.
    menu->ShowPage(menu->pageCount() - 1);
    Step(2);
    const size_t onLast =
        menu->mFighterUIs.size() - size_t(menu->pageCount() - 1) * CollectionMenu::kCardsPerPage;
    ASSERT_LT(onLast, size_t(CollectionMenu::kCardsPerPage));
    for (size_t s = onLast; s < menu->slots().size(); ++s) {
        EXPECT_EQ(menu->slots()[s].shown, -1);
        EXPECT_FALSE(menu->slots()[s].root->activeSelf());
        menu->slots()[s].unlockButton->Click();
    }
    menu->OnUnlockButton(menu->mFighterUIs.size() + 3);  // past the end: ignored
    Step(2);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
}

TEST_F(EconomyRun, APrizeLeftWaitingIsPaidOnTheNextVisitAndAdsCountOnlyWhenWatchedToTheEnd) {
    // The game was closed while the wheel turned for 25 Diamonds.
    LaunchToMainMenu(0, 0, R"(,"casinoPending":{"slot":2,"type":1,"amount":25,"hero":""})");
    auto* wheel = Open<CasinoMenu>(mainMenu->CasinoButton);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->mIsSpinning);
    wheel->OnBack();  // ignored until the prize is paid
    StepSeconds(CasinoMenu::kPrizeDelay + 0.1f);
    EXPECT_EQ(wheel->SlotUnderPointer(), 2);
    EXPECT_TRUE(CloseMessage());
    EXPECT_EQ(Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu), wheel);
    GameSaveData disk = OnDisk();
    EXPECT_EQ(disk.diamond, 25);
    EXPECT_EQ(disk.casinoPending.slot, -1);

    // An ad spin whose ad is cut short: no spin, no ad counted.
    StandInAds().ready = true;
    wheel->AdsButton->Click();
    Step(30);
    ASSERT_NO_FATAL_FAILURE(WatchOfferedAd(false));
    EXPECT_TRUE(CloseMessage());
    EXPECT_FALSE(wheel->mIsSpinning);
    EXPECT_EQ(OnDisk().rewardVideoView, 0);

    // Watched to the end: one spin, one ad counted; its doubling ad cut short pays the prize once.
    wheel->AdsButton->Click();
    Step(30);
    ASSERT_NO_FATAL_FAILURE(WatchOfferedAd(true));
    EXPECT_TRUE(wheel->rotating());
    const GameSaveData::PendingSpin prize = DataManager::I().saveData.casinoPending;
    EXPECT_EQ(OnDisk().rewardVideoView, 1);
    StepSeconds(CasinoMenu::kSpinSeconds + CasinoMenu::kPrizeDelay + 0.1f);
    const bool fighter = prize.type == int(casino::CasinoRewardType::FIGHTER);
    if (!fighter) {
        ASSERT_NO_FATAL_FAILURE(WatchOfferedAd(false));
        EXPECT_TRUE(CloseMessage()) << "the notice that the ad was cut short";
    }
    EXPECT_TRUE(CloseMessage()) << "the prize";
    disk = OnDisk();
    EXPECT_EQ(disk.rewardVideoView, 1);
    EXPECT_EQ(disk.zeni, Worth(prize).first);
    EXPECT_EQ(disk.diamond, 25 + Worth(prize).second);
    EXPECT_FALSE(wheel->mIsSpinning);
    StandInAds().ready = false;
    StandInAds().watched = true;
}

int IndexOf(const char* name) {
    const auto& fighters = FighterCatalog::Get();
    for (size_t i = 0; i < fighters.size(); ++i)
        if (fighters[i].name == name) return int(i);
    return -1;
}

TEST_F(EconomyRun, TheUnlockDialogBuysWithDiamondsAndCountsOnlyAdsWatchedToTheEnd) {
    LaunchToMainMenu(0, 40);
    // Over the collection, whose opaque backdrop keeps the reference free of the main menu's look.
    ASSERT_NE(Open<CollectionMenu>(mainMenu->CollectionButton), nullptr);
    BuyFighterDialogParams wennet;
    wennet.FighterIndex = IndexOf("WENNET");  // 40 Diamonds: exactly the balance
    auto* dialog =
        dynamic_cast<BuyFighterDialog*>(DialogManager::Show(DialogIndex::BuyFighterDialog, &wennet));
    ASSERT_NE(dialog, nullptr);
    Step(30);
    EXPECT_EQ(dialog->priceText->text(), "40");
    bx::test::ExpectMatchesGolden(surface(), "flow", "buy_fighter_dialog", {16, 0.01});
    dialog->buyButton->Click();
    Step(30);
    EXPECT_TRUE(DataManager::I().IsUnlockCharacter("WENNET"));
    EXPECT_EQ(OnDisk().diamond, 0);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);

    // An ad fighter: the buy button offers the ad; only one watched to the end counts.
    StandInAds().ready = true;
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched to the end" : "cut short");
        BuyFighterDialogParams velko;
        velko.FighterIndex = IndexOf("VELKO");
        dialog = dynamic_cast<BuyFighterDialog*>(DialogManager::Show(DialogIndex::BuyFighterDialog, &velko));
        ASSERT_NE(dialog, nullptr);
        Step(30);
        EXPECT_EQ(dialog->priceText->text(), "View 0/8\nvideos to unlock");
        dialog->buyButton->Click();
        Step(30);
        ASSERT_NO_FATAL_FAILURE(WatchOfferedAd(watched));
        const GameSaveData disk = OnDisk();
        EXPECT_EQ(disk.Velko_AdsWatched, watched ? 1 : 0);
        EXPECT_EQ(disk.rewardVideoView, watched ? 1 : 0);
        while (DialogManager::CurrentDialog()) {
            DialogManager::HideDialog();
            Step(30);
        }
    }
    StandInAds().ready = false;
    StandInAds().watched = true;
}

}  // namespace
