// A fixed profile and a fixed save file must serialise to the committed files byte for byte and
// load back equal: any change here breaks the players' stored data. Regenerate deliberately
// with BRAWLIX_UPDATE_GOLDEN=1.
#include "DataFixture.h"
#include "data/SimpleEncrypt.h"
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace data::test {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(BRAWLIX_TEST_DATA) / "golden";

// Binary mode keeps line endings as they are, which a byte comparison needs. A missing file reads
// as empty text, so the comparison fails instead of the read throwing.
std::string ReadGolden(const std::string& name) {
    std::ifstream in(kGolden / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only the exact value "1" rewrites the file. The temporary stream is closed at the end of its
// statement, so the read below already sees the new content and the comparison then passes.
void CompareWithGolden(const std::string& name, const std::string& actual) {
    if (const char* update = std::getenv("BRAWLIX_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(kGolden / name, std::ios::binary) << actual;
    }
    EXPECT_EQ(actual, ReadGolden(name)) << name << " differs from the committed golden file";
}

// Most fields get values other than their defaults, so a member that is lost in writing or reading
// shows up as a difference. A new profile field belongs here too, and the golden file then has to
// be regenerated.
GameSaveData FixedProfile() {
    GameSaveData d;
    d.unlockCharacter = {"DARO", "ZANTO", "RIKKO", "CYBRID 17", "SARN"};
    d.zeni = 15230;
    d.diamond = 87;
    d.playedDay = 12;
    d.MatchAdsActive = true;
    d.ratingCounter = 3;
    d.rewardVideoView = 2;
    d.doubleDailyTaskReward = true;
    d.dailyDiamondRemain = 4;
    d.froxaAdsWatched = 1;
    d.Dipra_AdsWatched = 2;
    d.Velko_AdsWatched = 3;
    d.Cybrid17_AdsWatched = 10;
    d.totalAdsWatched = 31;
    d.boostPower = 1;
    d.boostHp = 2;
    d.boostKi = 3;
    d.dailyTask[1] = DailyTaskData(3, true);
    d.dailyTask[4] = DailyTaskData(1, false);
    d.gameDifficult = GameDifficult::HELL;
    d.lastHeroChoose = 6;
    d.lastMapChoose = 5;
    // 1'234'500 ticks are 0.12345 s, so the text must keep five decimals and drop the two trailing
    // zeros.
    d.lastLogin = DateTime::FromUtc(UtcTicks(2026, 12, 23, 7, 15, 30) + 1'234'500);
    // With the test's offset of 60 minutes, 23:05 on the 22nd is written as 00:05 on the 23rd, so
    // the date has to change along with the hour.
    d.lastFreeCasino = DateTime::FromUtc(UtcTicks(2026, 12, 22, 23, 5, 0));
    d.dailyReward.ClaimedDay = 3;
    d.dailyReward.LastClaimDay = {2026, 12, 22};
    d.latestTimeSeen = DateTime::FromUtc(UtcTicks(2026, 12, 23, 9, 40, 0));
    return d;
}

// A record shaped like the tournament's, to show lists and escaping in the container.
class TournamentLike : public Orvelkit::ISaveData {
public:
    // The ordered JSON type keeps the members in the order written here; the committed bytes
    // depend on that order.
    nlohmann::ordered_json GetData() override {
        return {{"FighterListIndex", {"DARO", "KIVRA \"the swift\"", "BRAKK"}},
                {"ResultList", {1, 0}},
                {"Round", 2},
                {"IsFirstWinMode", {true, false, false, false}},
                {"CurrentDifficult", 3}};
    }
    // Keeps a copy of the text as it arrives, so the test can compare what the container delivered
    // without parsing it.
    void SetData(std::string_view data) override { received = data; }
    void RegisterSaveData() override {
        Orvelkit::SaveGameManager::I().RegisterMandatoryData("tournament", this);
    }
    std::string received;
};

class Golden : public DataFixture {};

TEST_F(Golden, AFixedProfileSerialisesToTheCommittedTextAndLoadsBackEqual) {
    // Times are written with the local offset, so the committed text matches only at +01:00.
    clock().SetOffsetMinutes(60);
    const GameSaveData fixed = FixedProfile();
    const std::string text = fixed.ToJsonText(clock());
    CompareWithGolden("profile.json", text);
    // The committed file is parsed, not the text just produced, so reading is checked against
    // stored data even if writing has changed.
    const auto loaded = GameSaveData::Parse(ReadGolden("profile.json"), "golden", clock());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, fixed);
}

TEST_F(Golden, AFixedSaveFileSerialisesToTheCommittedBytesAndLoadsBackEqual) {
    GameDataManager::I().RegisterSaveData();
    TournamentLike tournament;
    tournament.RegisterSaveData();
    // The load comes before the changes below, because loading fills the record and would
    // overwrite them.
    saves().Load(true, true);  // a new record for today
    auto& record = GameDataManager::I().record();
    record.AdsCount = 14;
    record.ShowControlTutorial = true;
    record.TrialTimeRemain = 0;
    record.TrackingStep = 3;
    const GameDataManager::SaveData saved = record;
    saves().Save(true, true);

    const std::string file(Orvelkit::SaveGameManager::MANDATORY_SAVE_NAME);
    const std::string bytes = bx::DataDirectory::ReadFile(file).value_or("");
    // Running SimpleEncrypt over the file's bytes with the same key gives back the plain text. The
    // JSON file then shows which value changed, while the binary file pins the exact bytes on
    // disk.
    std::string decoded = bytes;
    Orvelkit::SimpleEncrypt(decoded, kTestDeviceKey);
    CompareWithGolden("save_container.json", decoded);
    CompareWithGolden("save_file.bin", bytes);

    // The committed file, put in place, loads into the same records.
    ASSERT_TRUE(bx::DataDirectory::WriteFile(file, ReadGolden("save_file.bin")));
    // The record in memory still holds the expected values, so it is cleared first; only the load
    // can then make it equal to the saved copy.
    record = GameDataManager::SaveData{};
    saves().Load(true, true);
    EXPECT_EQ(GameDataManager::I().record(), saved);
    // The record gets its part of the container as compact JSON text, with the escaped quotes
    // intact.
    EXPECT_EQ(tournament.received, tournament.GetData().dump());
}

}  // namespace
}  // namespace data::test
