/*
 * Checks the report that InspectSaves builds from a data directory: which file the records come
 * from, what the profile holds and which problems are listed. The fixture writes sound data
 * through the game's own managers, and a test then cuts a file, changes the device key or stores a
 * bad profile before inspecting. The last test repeats this through the command line and its exit
 * codes.
 */
#include "data/SaveInspector.h"

#include "DataFixture.h"
#include "data/SimpleEncrypt.h"
#include "platform/device/DeviceInfo.h"
#include "platform/storage/DataDirectory.h"
#include "support/BrawlixBinary.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace data::test {
namespace {

const std::string kFile(Orvelkit::SaveGameManager::MANDATORY_SAVE_NAME);

// A data directory holding a profile and two saves, written with the given device key.
class Inspector : public DataFixture {
protected:
    // The key is set before the load and the saves, so both files are coded with it. AdsCount is 5
    // in the first save and 6 in the second, so the number alone tells whether the backup or the
    // current file was read.
    void WriteGoodData(const std::string& key = kTestDeviceKey) {
        saves().SetDeviceKey(key);
        GameDataManager::I().RegisterSaveData();
        saves().Load(true, true);
        GameDataManager::I().record().AdsCount = 5;
        saves().Save(true, true);
        GameDataManager::I().record().AdsCount = 6;
        saves().Save(true, true);
        profile().Init({});
        profile().AddZeni(250);
    }
    void Truncate(const std::string& name) {
        auto bytes = bx::DataDirectory::ReadFile(name).value_or("");
        ASSERT_TRUE(bx::DataDirectory::WriteFile(name, bytes.substr(0, bytes.size() / 2)));
    }
    // Reads with the test key whatever key wrote the files; that is how data from another device
    // is simulated.
    SaveInspection Inspect() { return InspectSaves(dataDir(), kTestDeviceKey); }
    // Both texts must occur in the same line, so a reason reported for one file cannot count for
    // another.
    static bool Mentions(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
        for (const auto& line : lines) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(Inspector, AGoodDirectoryShowsTheRecordsAndTheProfile) {
    WriteGoodData();
    const SaveInspection result = Inspect();
    // The message is built only when the check fails, so front() is not called on a passing run.
    EXPECT_FALSE(result.damaged()) << result.problems.front();
    EXPECT_EQ(result.document["saveFile"]["loadedFrom"], "current");
    EXPECT_EQ(result.document["saveFile"]["records"]["game_data"]["AdsCount"], 6);
    EXPECT_EQ(result.document["profile"]["stored"]["zeni"], 250);
}

TEST_F(Inspector, ATruncatedSaveIsDamagedAndTheBackupIsShown) {
    WriteGoodData();
    Truncate(kFile);
    const SaveInspection result = Inspect();
    ASSERT_TRUE(result.damaged());
    EXPECT_TRUE(Mentions(result.problems, kFile, "the game loads the backup instead"));
    EXPECT_EQ(result.document["saveFile"]["loadedFrom"], "backup");
    EXPECT_EQ(result.document["saveFile"]["records"]["game_data"]["AdsCount"], 5);
}

TEST_F(Inspector, ASaveFromAnotherDeviceDoesNotDecode) {
    WriteGoodData("another-device");
    const SaveInspection result = Inspect();
    ASSERT_TRUE(result.damaged());
    EXPECT_TRUE(Mentions(result.problems, kFile, "does not decode"));
    EXPECT_TRUE(Mentions(result.problems, "_" + kFile, "does not decode"));
    // Both saves were written under the other key, so there is no backup to fall back on.
    EXPECT_EQ(result.document["saveFile"]["loadedFrom"], "none");
}

TEST_F(Inspector, ADamagedProfileIsReportedWithItsReason) {
    WriteGoodData();
    // The save files stay sound in this test, so the damage must come from the profile. Here it is
    // valid JSON with a text where a number belongs, and the report names the member; the second
    // text breaks off inside a key and is no profile at all.
    StoreProfile(R"({"zeni":"lots","diamond":2,"unlockCharacter":[]})");
    auto result = Inspect();
    ASSERT_TRUE(result.damaged());
    EXPECT_TRUE(Mentions(result.problems, "SAVE_GAME_DATA", "'zeni'"));
    StoreProfile(R"({"zeni":100,"diamond)");
    result = Inspect();
    EXPECT_TRUE(Mentions(result.problems, "SAVE_GAME_DATA", "not a profile"));
}

TEST_F(Inspector, AnEmptyDirectoryIsSoundAndAMissingOneIsNot) {
    // An empty directory is what a first run looks like, whereas a path that does not exist counts
    // as damage.
    EXPECT_FALSE(Inspect().damaged());
    EXPECT_TRUE(InspectSaves(dataDir() / "nowhere", kTestDeviceKey).damaged());
}

// The same through the command line, once the game's main offers the sub-command.
TEST_F(Inspector, TheSaveCommandExitsNonZeroOnlyWhenSomethingIsDamaged) {
    const std::string binaryPath = bx::test::BrawlixBinary();
    if (binaryPath.empty()) GTEST_SKIP() << "no brawlix binary";
    const char* binary = binaryPath.c_str();
    // Each run collects into a fresh text, so a search in output sees the latest command alone.
    auto run = [&](const std::string& args, std::string* output = nullptr) {
        std::string text;
        const int code = bx::test::RunCommand(
            std::string(binary) + " " + args + " --data-dir '" + dataDir().string() + "'", text);
        if (output) *output = text;
        return code;
    };
    std::string output;
    // Exit code 0 is not enough, since a binary without the sub-command might also end normally;
    // the JSON key must appear too.
    if (run("save show", &output) != 0 || output.find("\"saveFile\"") == std::string::npos) {
        GTEST_SKIP() << "the binary does not offer 'save' yet: " << output;
    }
    // The command is given no key, so the files are coded with this machine's identifier instead
    // of the test key.
    WriteGoodData(bx::DeviceInfo::UniqueIdentifier());
    EXPECT_EQ(run("save check", &output), 0) << output;
    EXPECT_EQ(run("save show", &output), 0);
    EXPECT_NE(output.find("\"AdsCount\": 6"), std::string::npos) << output;
    Truncate(kFile);
    // Damage counts even though the backup still loads.
    EXPECT_EQ(run("save check", &output), 1);
    EXPECT_NE(output.find("backup"), std::string::npos) << output;
    WriteGoodData("another-device");
    EXPECT_EQ(run("save check", &output), 1);
    EXPECT_NE(output.find("does not decode"), std::string::npos) << output;
}

}  // namespace
}  // namespace data::test
