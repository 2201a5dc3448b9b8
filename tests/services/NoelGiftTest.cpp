// The seasonal gift's state in the save file: kept across a restart, restarted when damaged, and
// its fighter given once.
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "services/NoelGiftManager.h"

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
    gift().ClaimGift();
    gift().ClaimGift();
    const auto& unlocked = profile().saveData.unlockCharacter;
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), std::string(NoelGiftManager::sNoelGiftFighter)),
              1);
    EXPECT_EQ(profile().saveData.zeni, 100);
}

}  // namespace
}  // namespace services_test
