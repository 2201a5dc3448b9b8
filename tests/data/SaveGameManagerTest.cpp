/*
 * Runs the save manager against files in the fixture's data directory and checks both the bytes on
 * disk and the texts handed back to components. Probes register under a name, a save writes their
 * records into one encoded container, and a load passes each probe its own text again.
 * Registration comes before a load, since the probes learn of the file only through SetData. A
 * save moves the previous file to the backup name, so the later tests damage one file or the other
 * and follow which value survives.
 */
#include "data/SaveGameManager.h"

#include "DataFixture.h"
#include "data/SimpleEncrypt.h"
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace data::test {
namespace {

using Orvelkit::SaveGameManager;
namespace fs = std::filesystem;

// A saved component that remembers every text it was handed.
class Probe : public Orvelkit::ISaveData {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    nlohmann::ordered_json GetData() override { return {{"value", value}, {"note", note}}; }
    // The text is recorded before parsing, and both members are reset before the empty check, so a
    // value from an earlier save cannot pass for a loaded one. An empty text leaves value 0 and an
    // empty note.
    void SetData(std::string_view data) override {
        received.emplace_back(data);
        value = 0;
        note.clear();
        if (data.empty()) return;
        auto json = nlohmann::ordered_json::parse(data);
        // A member that the record lacks falls back to its default: {"value":3} gives value 3 and
        // an empty note.
        value = json.value("value", 0);
        note = json.value("note", "");
    }
    // Hands over a plain pointer to this probe, so a probe that dies before the next save or load
    // has to be unregistered first.
    void RegisterSaveData() override { SaveGameManager::I().RegisterMandatoryData(name_, this); }

    int value = 0;
    std::string note;
    std::vector<std::string> received;

private:
    std::string name_;
};

const std::string kFile(SaveGameManager::MANDATORY_SAVE_NAME);
// Built from kFile, so it must stay below it: within one source file, globals are initialised from
// top to bottom.
const std::string kBackup = "_" + kFile;

class SaveStorage : public DataFixture {
protected:
    std::string Read(const std::string& name) {
        // An absent file reads as a marker text, so it cannot be mistaken for a file that exists
        // but is empty.
        return bx::DataDirectory::ReadFile(name).value_or("<missing>");
    }
    std::string Decoded(const std::string& name) {
        std::string bytes = Read(name);
        // The coding is its own inverse, so the call that encodes also decodes.
        Orvelkit::SimpleEncrypt(bytes, kTestDeviceKey);
        return bytes;
    }
    // Takes the text by value because it is coded in place. It returns nothing because ASSERT_TRUE
    // can only be used in a void function.
    void WriteEncoded(const std::string& name, std::string text, std::string_view key = kTestDeviceKey) {
        Orvelkit::SimpleEncrypt(text, key);
        ASSERT_TRUE(bx::DataDirectory::WriteFile(name, text));
    }
    // Saves with the probe holding value, returns the current file's bytes.
    std::string SaveValue(int value) {
        first.value = value;
        saves().Save(true, true);
        return Read(kFile);
    }
    void Register() {
        first.RegisterSaveData();
        second.RegisterSaveData();
    }
    // Forgets the earlier texts first, so received holds what this one load delivered. The values
    // are left alone; SetData resets them.
    void Reload() {
        first.received.clear();
        second.received.clear();
        saves().Load(true, true);
    }

    Probe first{"first"};
    Probe second{"second"};
};

TEST(SimpleEncrypt, EncodingTwiceGivesTheTextBackAndTheKeyRepeats) {
    std::string text = "{\"_keys\":[],\"_values\":[]}";
    std::string coded = text;
    Orvelkit::SimpleEncrypt(coded, "ab");
    EXPECT_NE(coded, text);
    // With a key of two characters, the third character meets 'a' again: 0x7B ^ 0x61 = 0x1A, 0x22
    // ^ 0x62 = 0x40, 0x5F ^ 0x61 = 0x3E.
    EXPECT_EQ(coded[0], static_cast<char>('{' ^ 'a'));
    EXPECT_EQ(coded[1], static_cast<char>('"' ^ 'b'));
    EXPECT_EQ(coded[2], static_cast<char>('_' ^ 'a'));
    Orvelkit::SimpleEncrypt(coded, "ab");
    EXPECT_EQ(coded, text);
}

TEST_F(SaveStorage, AFirstRunGivesEveryComponentAnEmptyTextAndWritesNothing) {
    Register();
    Reload();
    // One empty string means SetData was called exactly once. An empty list would mean the
    // component was skipped and could keep old state.
    EXPECT_EQ(first.received, std::vector<std::string>{""});
    EXPECT_EQ(second.received, std::vector<std::string>{""});
    EXPECT_FALSE(bx::DataDirectory::Exists(kFile));
    EXPECT_FALSE(bx::DataDirectory::Exists(kBackup));
}

TEST_F(SaveStorage, TheContainerIsCompactInRegistrationOrderWithEachRecordAsEscapedText) {
    Register();
    first.note = "say \"hi\"";
    SaveValue(7);
    // The quotes around hi are escaped twice: once inside the record's own JSON, and again when
    // that record becomes a string in _values. The members stay in the order GetData lists them
    // because the JSON type is ordered.
    EXPECT_EQ(Decoded(kFile),
              R"({"_keys":["first","second"],"_values":["{\"value\":7,\"note\":\"say \\\"hi\\\"\"}",)"
              R"("{\"value\":0,\"note\":\"\"}"]})");
    Reload();
    EXPECT_EQ(first.value, 7);
    EXPECT_EQ(first.note, "say \"hi\"");
}

TEST_F(SaveStorage, AfterTwoSavesTheBackupHoldsTheFirstFileAndTheCurrentTheSecond) {
    Register();
    const std::string one = SaveValue(1);
    const std::string two = SaveValue(2);
    EXPECT_NE(one, two);
    // The backup must match byte for byte, which shows that the first file was kept as it was.
    EXPECT_EQ(Read(kBackup), one);
    EXPECT_EQ(Read(kFile), two);
    EXPECT_FALSE(bx::DataDirectory::Exists(kFile + ".tmp"));
}

TEST_F(SaveStorage, RegisteringTheSameNameAgainReplacesTheComponentInItsPlace) {
    Register();
    Probe replacement("first");
    replacement.value = 9;
    replacement.RegisterSaveData();
    saves().Save(true, true);
    // rfind with position 0 tests for a prefix. It ends after the 9, so it pins the key order and
    // the replaced value but not the note.
    EXPECT_EQ(Decoded(kFile).rfind(R"({"_keys":["first","second"],"_values":["{\"value\":9,)", 0), 0u);
}

TEST_F(SaveStorage, AShorterValuesArrayGivesTheUnmatchedEntriesAnEmptyText) {
    Register();
    // Three keys but one value: "first" gets its record, "second" has no partner in _values, and
    // "other" names no registered component and must not disturb the load.
    WriteEncoded(kFile, R"({"_keys":["first","second","other"],"_values":["{\"value\":3}"]})");
    Reload();
    EXPECT_EQ(first.value, 3);
    EXPECT_EQ(second.received, std::vector<std::string>{""});
}

TEST_F(SaveStorage, AnAbsentRecordMemberKeepsItsDefault) {
    GameDataManager::I().RegisterSaveData();
    WriteEncoded(kFile, R"({"_keys":["game_data"],"_values":["{\"AdsCount\":4,\"Unknown\":1}"]})");
    saves().Load(true, true);
    const auto& record = GameDataManager::I().record();
    EXPECT_EQ(record.AdsCount, 4);
    // The defaults here are -1 and 1, so a load that merely zeroed absent members would fail.
    EXPECT_EQ(record.TrackingStep, -1);
    EXPECT_EQ(record.TrialTimeRemain, 1);
}

// A cut-off or foreign current file must never cost the player the backup.
TEST_F(SaveStorage, AnUnreadableCurrentFileLoadsTheBackupOrElseDefaults) {
    struct Case {
        const char* what;
        bool withBackup;
        int expected;
    };
    // Expected is 1 when the backup, holding the first save, can step in, and 0 when nothing
    // readable is left and the probe gets its default.
    const Case cases[] = {{"empty", true, 1},      {"empty", false, 0},  {"truncated", true, 1},
                          {"truncated", false, 0}, {"foreign", true, 1}, {"foreign", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.withBackup ? " with backup" : " alone"));
        saves().DeleteSave(kFile);
        Register();
        const std::string one = SaveValue(1);
        const std::string two = SaveValue(2);
        if (!c.withBackup) bx::DataDirectory::DeleteFile(kBackup);
        if (std::string(c.what) == "empty") {
            ASSERT_TRUE(bx::DataDirectory::WriteFile(kFile, ""));
        }
        if (std::string(c.what) == "truncated") {
            // The coding works by position, so the cut text still decodes, to
            // {"_keys":["first","s, and fails only because the JSON stops there.
            ASSERT_TRUE(bx::DataDirectory::WriteFile(kFile, two.substr(0, 20)));
        }
        if (std::string(c.what) == "foreign") {
            std::string plain = Decoded(kFile);
            // The same valid container under another key: only the decoding can go wrong.
            WriteEncoded(kFile, plain, "another-device");
        }
        logs().Clear();
        Reload();
        EXPECT_EQ(first.value, c.expected);
        // The probe must be told once, with the final choice, and not a first time for the
        // unreadable file.
        EXPECT_EQ(first.received.size(), 1u);
        EXPECT_TRUE(logs().Contains(kFile, "backup"));
    }
}

TEST_F(SaveStorage, SavingOverAnUnreadableCurrentFileKeepsTheGoodBackupAndSetsTheDamagedFileAside) {
    Register();
    const std::string one = SaveValue(1);
    SaveValue(2);
    ASSERT_TRUE(bx::DataDirectory::WriteFile(kFile, "garbage"));
    Reload();
    // Stops here on failure, because the checks below mean nothing unless the backup was the file
    // that loaded.
    ASSERT_EQ(first.value, 1);  // the backup
    const std::string three = SaveValue(3);
    // The garbage must not take the backup's place, as a readable current file would on a save.
    EXPECT_EQ(Read(kBackup), one);
    EXPECT_EQ(Read(kFile), three);
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dataDir())) {
        // Matches only the start of the name, since the part after the dash is not fixed here.
        if (entry.path().filename().string().rfind(kFile + ".unreadable-", 0) == 0) {
            ++aside;
            EXPECT_EQ(Read(entry.path().filename().string()), "garbage");
        }
    }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(logs().Contains("kept aside"));
}

// Nothing that cannot be read is ever destroyed: after any number of saves, the bytes of every
// unreadable file are still in the data directory.
TEST_F(SaveStorage, SavesOverUnreadableFilesKeepEveryUnreadableFileAside) {
    struct Case {
        const char* what;
        bool currentForeign;  // else a good save of this device
        bool backupForeign;   // else garbage
        bool withBackup;
    };
    const Case cases[] = {{"both files from another device", true, true, true},
                          {"a good current file over a foreign backup", false, true, true},
                          {"a foreign current file over a damaged backup", true, false, true},
                          {"a foreign current file alone", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes files set aside by the previous case. The first two cases write the same
        // foreign backup, so a leftover copy would hide a loss in the second.
        for (const auto& entry : fs::directory_iterator(dataDir())) fs::remove_all(entry.path());
        saves().DeleteSave(kFile);
        Register();
        std::vector<std::string> unreadable;
        // Different records, so that the two files' bytes differ.
        auto record = [](int value) {
            Orvelkit::SaveContainer container;
            container.Set("first", R"({"value":)" + std::to_string(value) + "}");
            return container.ToJson();
        };
        if (c.currentForeign) {
            WriteEncoded(kFile, record(9), "another-device");
        } else {
            WriteEncoded(kFile, record(9));
        }
        if (c.withBackup) {
            if (c.backupForeign) {
                WriteEncoded(kBackup, record(8), "another-device");
            } else {
                ASSERT_TRUE(bx::DataDirectory::WriteFile(kBackup, "damaged"));
            }
            unreadable.push_back(Read(kBackup));
        }
        if (c.currentForeign) unreadable.push_back(Read(kFile));

        Reload();
        // Three saves, because a file that the first one merely moved to the backup name would be
        // overwritten by a later one.
        SaveValue(1);
        const std::string two = SaveValue(2);
        SaveValue(3);

        std::vector<std::string> kept;
        // Compares contents and ignores names, so it does not matter what a kept file is called.
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            kept.push_back(Read(entry.path().filename().string()));
        }
        for (const std::string& bytes : unreadable) {
            EXPECT_NE(std::find(kept.begin(), kept.end(), bytes), kept.end())
                << "an unreadable file was lost";
        }
        EXPECT_EQ(Read(kBackup), two);
        Reload();
        EXPECT_EQ(first.value, 3);
    }
}

TEST_F(SaveStorage, ASaveCutOffBetweenItsRenamesLoadsThePreviousSave) {
    Register();
    SaveValue(1);
    const std::string two = SaveValue(2);
    // What a kill leaves after the current file became the backup, before the new one moved in.
    ASSERT_TRUE(bx::DataDirectory::RenameFile(kFile, kBackup));
    ASSERT_TRUE(bx::DataDirectory::WriteFile(kFile + ".tmp", "half a fi"));
    Reload();
    EXPECT_EQ(first.value, 2);
    SaveValue(3);
    // No current file existed to move, so this save must leave the backup, still the second save,
    // in place.
    EXPECT_EQ(Read(kBackup), two);
}

TEST_F(SaveStorage, DeleteAllRemovesBothFilesAndLaterSavesWriteNothing) {
    Register();
    SaveValue(1);
    SaveValue(2);
    saves().DeleteAll();
    EXPECT_FALSE(bx::DataDirectory::Exists(kFile));
    EXPECT_FALSE(bx::DataDirectory::Exists(kBackup));
    // The probes are still registered, so it is the earlier DeleteAll that keeps this save from
    // writing.
    saves().Save(true, true);
    EXPECT_FALSE(bx::DataDirectory::Exists(kFile));
    EXPECT_TRUE(saves().DeleteSave("never-written"));
}

TEST_F(SaveStorage, TheOptionalSetIsNeverWrittenWhileNothingRegistersInIt) {
    Register();
    SaveValue(1);
    EXPECT_FALSE(bx::DataDirectory::Exists(std::string(SaveGameManager::OPTIONAL_SAVE_NAME)));
}

TEST_F(SaveStorage, AComponentThatGoesAwayIsNoLongerCalled) {
    {
        Probe shortLived("gone");
        shortLived.RegisterSaveData();
        // Has to happen before the scope ends; otherwise the save below would call GetData on a
        // destroyed probe.
        saves().Unregister(&shortLived);
    }
    Register();
    SaveValue(1);
    EXPECT_EQ(Decoded(kFile).find("gone"), std::string::npos);
}

}  // namespace
}  // namespace data::test
