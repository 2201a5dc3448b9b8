/*
 * Checks typed settings that are kept in memory and stored as one JSON file. Changes reach the
 * disk only through Save, so tests open a second Preferences on the same path to see what was
 * really stored. Reading a missing or mismatched value gives the caller's fallback, and a file
 * that can't be parsed is set aside under a new name. The last two tests cover the shared
 * instance, which has to follow DataDirectory when that moves.
 */
#include "platform/storage/Preferences.h"

#include "platform/log/Log.h"
#include "platform/storage/ScratchDataDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <regex>
#include <vector>

namespace bx {
namespace {

namespace fs = std::filesystem;
using testing::ReadRaw;
using testing::ScratchDataDirectory;
using testing::WriteRaw;

class PreferencesTest : public ::testing::Test {
protected:
    // The one path that the instances of a test open in turn.
    fs::path File() const { return scratch_ / "preferences.json"; }

    // Finds the files set aside after a failed load: the original name, "corrupt-", eight digits,
    // six digits and, if needed, a number. The whole name has to match, so the live file and its
    // temporary are not counted. The order of the result is up to the file system.
    std::vector<fs::path> CorruptCopies() const {
        static const std::regex kName(R"(preferences\.json\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(scratch_.Root())) {
            if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
        }
        return found;
    }

    ScratchDataDirectory scratch_;
};

// Debug lines only reach the capture when the level lets them through.
class DebugLevel {
public:
    // Remembers the level it found, so the destructor can restore it even when a fatal assertion
    // leaves the test early.
    DebugLevel() : old_(log::Level()) { log::SetLevel(spdlog::level::debug); }
    ~DebugLevel() { log::SetLevel(old_); }

private:
    spdlog::level::level_enum old_;
};

TEST_F(PreferencesTest, SavedValuesReadBackInAFreshInstance) {
    // Holds quotes and backslashes, so saving it as a JSON string inside the file has to escape
    // them and loading has to undo that.
    const std::string profile = R"({"gold":120,"name":"Ki \"Master\""})";
    {
        // This instance ends with the block, so the next one can know only what is in the file.
        Preferences prefs(File());
        prefs.SetString("SAVE_GAME_DATA", profile);
        prefs.SetString("Empty", "");
        prefs.SetString("Accented", "añejo ü");
        prefs.SetInt("SoundOn", 1);
        prefs.SetInt("Lowest", INT_MIN);
        prefs.SetInt("Highest", INT_MAX);
        prefs.SetFloat("Volume", 0.1f);
        prefs.SetFloat("Negative", -3.75e-7f);
        ASSERT_TRUE(prefs.Save());
    }
    Preferences again(File());
    EXPECT_EQ(again.GetString("SAVE_GAME_DATA"), profile);
    EXPECT_TRUE(again.HasKey("Empty"));
    // A stored empty string is a value. The fallback is for missing keys.
    EXPECT_EQ(again.GetString("Empty", "fallback"), "");
    EXPECT_EQ(again.GetString("Accented"), "añejo ü");
    EXPECT_EQ(again.GetInt("SoundOn"), 1);
    EXPECT_EQ(again.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(again.GetInt("Highest"), INT_MAX);
    // Compared exactly: the number written to the file must have enough digits to give back the
    // same float.
    EXPECT_EQ(again.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("Negative"), -3.75e-7f);
    EXPECT_FALSE(fs::exists(scratch_ / "preferences.json.tmp"));
}

TEST_F(PreferencesTest, MissingKeysGiveTheFallback) {
    Preferences prefs(File());
    EXPECT_FALSE(prefs.HasKey("VibrateOn"));
    EXPECT_EQ(prefs.GetInt("VibrateOn", 1), 1);
    EXPECT_EQ(prefs.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("SAVE_GAME_DATA", "none"), "none");
    // Without a fallback argument, a missing number reads as 0 and a missing string as empty.
    EXPECT_EQ(prefs.GetInt("VibrateOn"), 0);
    EXPECT_EQ(prefs.GetString("SAVE_GAME_DATA"), "");
    EXPECT_FALSE(fs::exists(File()));  // nothing is written until Save
}

TEST_F(PreferencesTest, ValueOfAnotherTypeGivesTheFallback) {
    WriteRaw(File(), R"({"int": 5, "float": 2.5, "string": "5", "whole": 3.0,
                        "huge": 99999999999, "tooNegative": -99999999999, "unsigned": 4294967295,
                        "bigFloat": 1e300, "flag": true, "list": [1], "none": null})");
    Preferences prefs(File());
    EXPECT_EQ(prefs.GetInt("int", -1), 5);
    EXPECT_EQ(prefs.GetFloat("float", -1), 2.5f);
    EXPECT_EQ(prefs.GetString("string", "-"), "5");

    struct Case {
        const char* key;
        const char* wanted;
    };
    // Nothing is converted, not even 5 to a float or 3.0 to an int. Numbers must also fit the type
    // asked for: 4294967295 is above INT_MAX, and 1e300 is far beyond the largest float.
    const Case mismatches[] = {
        {"int", "float"},       {"int", "string"},   {"float", "int"},      {"float", "string"},
        {"string", "int"},      {"string", "float"}, {"whole", "int"},      {"huge", "int"},
        {"tooNegative", "int"}, {"unsigned", "int"}, {"bigFloat", "float"}, {"flag", "int"},
        {"flag", "string"},     {"list", "int"},     {"none", "float"},
    };
    // The mismatches are reported at debug level, so the level must be lowered before the reads.
    DebugLevel debug;
    for (const auto& c : mismatches) {
        SCOPED_TRACE(std::string(c.key) + " as " + c.wanted);
        log::Capture capture;
        std::string wanted = c.wanted;
        if (wanted == "int") {
            EXPECT_EQ(prefs.GetInt(c.key, -1), -1);
        } else if (wanted == "float") {
            EXPECT_EQ(prefs.GetFloat(c.key, -1.0f), -1.0f);
        } else {
            EXPECT_EQ(prefs.GetString(c.key, "-"), "-");
        }
        // The returned value alone isn't proof. Cutting 4294967295 down to 32 bits would give -1
        // as well, the same as the fallback.
        EXPECT_TRUE(capture.Contains("debug", c.key));
        // A value of the wrong type is still there, and asking for it doesn't remove it.
        EXPECT_TRUE(prefs.HasKey(c.key));
    }
}

TEST_F(PreferencesTest, SettingAKeyReplacesItsType) {
    Preferences prefs(File());
    prefs.SetInt("Languages", 2);
    // A key holds one value of one type, so the earlier number can no longer be read.
    prefs.SetString("Languages", "ESP");
    EXPECT_EQ(prefs.GetInt("Languages", -1), -1);
    EXPECT_EQ(prefs.GetString("Languages"), "ESP");
}

TEST_F(PreferencesTest, UnreadableKindsInTheFileAreKeptAndNamedInTheLog) {
    WriteRaw(File(), R"({"SoundOn": 0, "odd": {"nested": 1}})");
    log::Capture capture;
    Preferences prefs(File());
    EXPECT_TRUE(capture.Contains("preferences.json", "'odd'"));
    EXPECT_EQ(prefs.GetInt("SoundOn", 1), 0);
    // Saving writes back the entry that no getter can read, so data of an unknown kind isn't lost
    // by opening and saving the file.
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(Preferences(File()).HasKey("odd"));
}

TEST_F(PreferencesTest, DeletedKeysStayDeletedAfterSave) {
    Preferences prefs(File());
    prefs.SetInt("MusicOn", 0);
    prefs.SetInt("SoundOn", 0);
    prefs.DeleteKey("MusicOn");
    // Deleting a key that was never set does nothing.
    prefs.DeleteKey("NeverSet");
    EXPECT_FALSE(prefs.HasKey("MusicOn"));
    ASSERT_TRUE(prefs.Save());
    Preferences again(File());
    EXPECT_FALSE(again.HasKey("MusicOn"));
    EXPECT_EQ(again.GetInt("SoundOn", 1), 0);

    // Clears the values in memory. The file keeps them until the next Save.
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("SoundOn"));
    ASSERT_TRUE(again.Save());
    EXPECT_FALSE(Preferences(File()).HasKey("SoundOn"));
}

TEST_F(PreferencesTest, ReloadDropsUnsavedChanges) {
    Preferences prefs(File());
    prefs.SetInt("SoundOn", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("SoundOn", 0);
    prefs.SetInt("MusicOn", 0);
    // Memory is replaced by the file's contents: SoundOn returns to the saved 1, and MusicOn,
    // which was never saved, disappears.
    prefs.Reload();
    EXPECT_EQ(prefs.GetInt("SoundOn"), 1);
    EXPECT_FALSE(prefs.HasKey("MusicOn"));
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndDefaultsUsed) {
    // A number beyond the range of a double is refused by the parser like a syntax error.
    const std::string cases[] = {
        "{\"SoundOn\": 1", "[1, 2]", "\"text\"", "42", "", "null", R"({"SoundOn": 1, "volume": 1e400})"};
    // Besides broken syntax, valid JSON whose top level is not an object is treated as corrupt,
    // such as a list, a number or null. So is an empty file.
    for (const auto& contents : cases) {
        SCOPED_TRACE("contents '" + contents + "'");
        // Removes the copies of earlier rounds, so that the count of one below speaks for this
        // case alone.
        for (const auto& old : CorruptCopies()) fs::remove(old);
        WriteRaw(File(), contents);
        log::Capture capture;

        Preferences prefs(File());
        EXPECT_FALSE(prefs.HasKey("SoundOn"));
        EXPECT_EQ(prefs.GetInt("SoundOn", 1), 1);
        auto copies = CorruptCopies();
        // Fatal, because copies[0] is read next.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadRaw(copies[0]), contents);
        // The bad file is moved, not copied, which leaves the name free for the next Save.
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_TRUE(capture.Contains("error", File().string() + ":"));
        EXPECT_TRUE(capture.Contains("error", copies[0].string()));

        prefs.SetInt("SoundOn", 0);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(File()).GetInt("SoundOn", 1), 0);
        // Saving new settings must not touch the copy that was set aside.
        EXPECT_EQ(ReadRaw(copies[0]), contents);
    }
}

TEST_F(PreferencesTest, EveryCorruptFileKeepsItsOwnCopy) {
    WriteRaw(File(), "first {");
    Preferences first(File());
    WriteRaw(File(), "second {");
    // Reload sets a corrupt file aside just as the constructor does.
    first.Reload();
    WriteRaw(File(), "third {");
    // The three loads can fall within the same second. The copies then need the extra number in
    // their names, or a later one would replace an earlier one.
    Preferences third(File());

    std::vector<std::string> kept;
    for (const auto& copy : CorruptCopies()) kept.push_back(ReadRaw(copy));
    // Sorted because the directory is listed in no fixed order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second {", "third {"}));
}

TEST_F(PreferencesTest, FailedSaveReportsFalseAndKeepsTheOldFile) {
    Preferences prefs(File());
    prefs.SetInt("SoundOn", 1);
    ASSERT_TRUE(prefs.Save());
    // A folder on the temporary's name blocks the write before the real file is touched.
    fs::create_directory(scratch_ / "preferences.json.tmp");
    prefs.SetInt("SoundOn", 0);
    log::Capture capture;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(capture.Contains("error", "preferences.json"));
    // A fresh instance still reads 1, although the one in memory holds 0.
    EXPECT_EQ(Preferences(File()).GetInt("SoundOn"), 1);
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    Preferences prefs(File());
    prefs.SetFloat("Volume", 0.75f);
    log::Capture capture;
    // JSON has no form for NaN or infinity, so such values are turned away when set and never
    // reach Save.
    prefs.SetFloat("Volume", std::nanf(""));
    prefs.SetFloat("Volume", INFINITY);
    // One message for each refused value.
    EXPECT_EQ(capture.Count("'Volume'"), 2u);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.75f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(File()).GetFloat("Volume"), 0.75f);
}

TEST_F(PreferencesTest, StringThatIsNotUtf8StillSaves) {
    Preferences prefs(File());
    prefs.SetString("Name", "bad \xff byte");
    prefs.SetInt("SoundOn", 0);
    ASSERT_TRUE(prefs.Save());
    Preferences again(File());
    EXPECT_EQ(again.GetInt("SoundOn", 1), 0);
    // The lone byte 0xff is replaced by U+FFFD, which is EF BF BD in UTF-8. One bad string must
    // not keep the other settings from being saved.
    EXPECT_EQ(again.GetString("Name"), "bad \xef\xbf\xbd byte");
}

TEST(Preferences, SharedFollowsTheDataDirectory) {
    fs::path firstFile;
    {
        ScratchDataDirectory first;
        Preferences& shared = Preferences::Shared();
        EXPECT_EQ(shared.File(), first / "preferences.json");
        shared.SetInt("SoundOn", 0);
        // While the directory stays the same, each call gives the same object, so unsaved changes
        // are seen by all its users.
        EXPECT_EQ(&Preferences::Shared(), &shared);
        ASSERT_TRUE(shared.Save());
        EXPECT_EQ(Preferences(first / "preferences.json").GetInt("SoundOn", 1), 0);
        firstFile = shared.File();
    }
    // The first scratch directory has ended here, and the shared instance has to move to the new
    // one.
    ScratchDataDirectory second;
    Preferences& shared = Preferences::Shared();
    EXPECT_EQ(shared.File(), second / "preferences.json");
    // The value belonged to the first directory and must not be carried over.
    EXPECT_FALSE(shared.HasKey("SoundOn"));
}

TEST(Preferences, SharedReadsTheFileAgainWhenADirectoryIsReused) {
    ScratchDataDirectory scratch;
    Preferences::Shared().SetInt("SoundOn", 0);  // never saved
    DataDirectory::Override(scratch / "other");
    // Asking for the shared instance here makes it load from "other", which drops the unsaved
    // SoundOn.
    EXPECT_FALSE(Preferences::Shared().HasKey("SoundOn"));
    WriteRaw(scratch / "preferences.json", R"({"MusicOn": 0})");
    DataDirectory::Override(scratch.Root());
    // Back in the first directory, the values come from the file as it is now. SoundOn was never
    // written, while MusicOn was added behind the instance's back.
    EXPECT_FALSE(Preferences::Shared().HasKey("SoundOn"));
    EXPECT_EQ(Preferences::Shared().GetInt("MusicOn", 1), 0);
}

}  // namespace
}  // namespace bx
