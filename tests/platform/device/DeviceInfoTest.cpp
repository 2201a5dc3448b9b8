/*
 * Checks the device id, the language and the model name that DeviceInfo reports. The id tests
 * point DeviceInfo at a machine id file in a scratch directory, rewrite or remove that file, and
 * drop the remembered id before asking again. With usable text in the file the id is a repeatable
 * hash; otherwise it is a random one kept in the preferences. The language test changes the
 * process environment and puts it back at the end.
 */
#include "platform/device/DeviceInfo.h"

#include "platform/device/Sha256.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/ScratchDataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>

namespace bx {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDataDirectory;
using testing::WriteRaw;

constexpr const char* kMachineId = "4c0ffee0123456789abcdef012345678";

// Upper-case digits fail, so this also pins the case of the id. The length tells the two kinds
// apart: 64 digits for a SHA-256 hash, 32 for a random id.
bool IsHex(const std::string& text, size_t length) {
    return text.size() == length && std::regex_match(text, std::regex("[0-9a-f]+"));
}

class DeviceIdTest : public ::testing::Test {
protected:
    // scratch_ is already built when this body runs, and still exists in the destructor's body, so
    // MachineIdFile() has a directory to name. The path is static state of DeviceInfo, hence the
    // empty path handed back afterwards.
    DeviceIdTest() { DeviceInfo::SetMachineIdFile(MachineIdFile()); }
    ~DeviceIdTest() override { DeviceInfo::SetMachineIdFile({}); }

    // Kept beside the data directory, not in it.
    fs::path MachineIdFile() const { return scratch_ / "machine-id"; }
    // Without the reset the id worked out earlier could be returned again, and a change to the
    // machine id file would go unnoticed.
    std::string FreshId() {
        DeviceInfo::ResetUniqueIdentifier();
        return DeviceInfo::UniqueIdentifier();
    }

    ScratchDataDirectory scratch_;
};

TEST_F(DeviceIdTest, IdentifierIsStableAndHidesTheMachineId) {
    WriteRaw(MachineIdFile(), std::string(kMachineId) + "\n");
    const std::string id = FreshId();
    EXPECT_TRUE(IsHex(id, 64)) << id;
    EXPECT_EQ(id.find(kMachineId), std::string::npos);
    EXPECT_NE(id, Sha256::Hex(Sha256::Of(kMachineId)));  // the product is mixed in
    EXPECT_EQ(FreshId(), id);
    // An id derived from the machine can be worked out again at any time, so nothing is stored for
    // it.
    EXPECT_FALSE(Preferences::Shared().HasKey("DeviceUniqueId"));

    WriteRaw(MachineIdFile(), kMachineId);  // the trailing newline is not part of the id
    EXPECT_EQ(FreshId(), id);
    WriteRaw(MachineIdFile(), "5c0ffee0123456789abcdef012345678\n");
    EXPECT_NE(FreshId(), id);
}

TEST_F(DeviceIdTest, WithoutAMachineIdARandomIdIsStoredAndKept) {
    // No file, an empty file and one with only whitespace must all count as having no machine id.
    const std::optional<std::string> cases[] = {std::nullopt, "", " \n"};
    for (const auto& contents : cases) {
        SCOPED_TRACE(contents ? "machine id '" + *contents + "'" : "no machine id file");
        ScratchDataDirectory data;  // a data directory of its own, so no id is stored yet
        // Clears what the previous case wrote; removing a file that does not exist is no error
        // here.
        fs::remove(MachineIdFile());
        if (contents) WriteRaw(MachineIdFile(), *contents);

        const std::string id = FreshId();
        EXPECT_TRUE(IsHex(id, 32)) << id;
        // A second Preferences object reads the file itself, so a value held only in the shared
        // object's memory would fail.
        EXPECT_EQ(Preferences(data / "preferences.json").GetString("DeviceUniqueId"), id);  // saved at once
        EXPECT_EQ(FreshId(), id);

        // From here the data directory is a new, empty one, so the stored id is out of reach and
        // another must be drawn.
        ScratchDataDirectory elsewhere;
        EXPECT_NE(FreshId(), id);  // random, not derived from anything shared
    }
}

// The order matters: the random id is stored first, and from then on it wins over the machine id,
// so the device keeps one identity.
TEST_F(DeviceIdTest, StoredRandomIdOutlivesAMachineIdThatAppearsLater) {
    const std::string id = FreshId();
    WriteRaw(MachineIdFile(), kMachineId);
    EXPECT_EQ(FreshId(), id);
}

TEST(DeviceInfo, LanguageIsTheCodeOfTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "es"},
        {"fr_FR", "fr"},
        {"pt_BR.UTF-8@euro", "pt"},
        {"it", "it"},
        {"DE_de", "de"},
        {"fil_PH", "fil"},
        {"", "en"},
        {"C", "en"},
        {"POSIX", "en"},
        {"C.UTF-8", "en"},
        {"1234", "en"},
        {"_ES", "en"},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(DeviceInfo::LanguageOfLocale(locale), expected) << locale;

    // An empty optional marks a variable that was not set, which the last loop then leaves unset
    // instead of setting it to an empty string.
    std::optional<std::string> old[3];
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        // Copied into a string, as the pointer from getenv may not survive the unsetenv that
        // follows.
        if (const char* value = std::getenv(names[i])) old[i] = value;
        ::unsetenv(names[i]);
    }
    ::setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::Language(), "es");
    ::setenv("LC_MESSAGES", "fr_CA.UTF-8", 1);  // the messages' locale wins over LANG
    EXPECT_EQ(DeviceInfo::Language(), "fr");
    ::setenv("LC_ALL", "it_IT", 1);
    EXPECT_EQ(DeviceInfo::Language(), "it");
    for (const char* name : names) ::unsetenv(name);
    EXPECT_EQ(DeviceInfo::Language(), "en");
    for (int i = 0; i < 3; ++i)
        if (old[i]) ::setenv(names[i], old[i]->c_str(), 1);
}

TEST(DeviceInfo, ModelNamesTheSystemAndTheMachine) {
    EXPECT_TRUE(std::regex_match(DeviceInfo::Model(), std::regex(R"(Linux \S+ \(.*\))")))
        << DeviceInfo::Model();
}

}  // namespace
}  // namespace bx
