// The fighters' portraits: which pictures the roster needs, that they draw the same every time
// and differ between fighters, and that an unknown fighter or a missing skeleton is refused clearly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "flow/ConfigDataManager.h"
#include "match/FighterPortraits.h"
#include "match/FighterSandbox.h"
#include "platform/log/Log.h"
#include "platform/render/OffscreenImage.h"
#include "support/BrawlixBinary.h"
#include "support/IsolatedTest.h"

namespace match_test {
namespace {

// Loads the real config tables before each test, because table() dereferences a shared static
// pointer that must already be set. A failed ASSERT in SetUp keeps the test body from running, so
// no test reads tables that did not load.
class FighterPortraitsTest : public bx::test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        ASSERT_TRUE(FighterSandbox::LoadTables());
    }
    const ConfigFighter& table() const { return *ConfigDataManager::configFighter; }

    // A helper that returns a value cannot use ASSERT_TRUE, which returns nothing, so a failed
    // lookup is recorded with EXPECT and the caller goes on. The empty check keeps front() off an
    // empty vector; the test then continues with a default portrait and is already marked as
    // failed.
    FighterPortrait Daro() const {
        std::vector<FighterPortrait> list;
        std::string error;
        EXPECT_TRUE(FighterPortraits::List(table(), "DARO", list, error)) << error;
        return list.empty() ? FighterPortrait{} : list.front();
    }
};

TEST_F(FighterPortraitsTest, TheRosterIsEveryFighterInTableOrderThenTheRandomEntry) {
    std::vector<FighterPortrait> list;
    std::string error;
    ASSERT_TRUE(FighterPortraits::List(table(), "", list, error)) << error;
    // One picture per record plus the random entry is the least the list may hold. This has to be
    // fatal: the loop below indexes list[i] up to the record count.
    ASSERT_GE(list.size(), table().records.size() + 1);
    for (size_t i = 0; i < table().records.size(); ++i) {
        const ConfigFighterRecord& r = table().records[i];
        SCOPED_TRACE(r.name);
        // No shipped power level has an avatar of its own: one picture per fighter.
        EXPECT_EQ(list[i].fighter, r.name);
        EXPECT_EQ(list[i].image, r.image);
        EXPECT_EQ(list[i].skin, r.skin_name);
        // Body 1 comes from skin_texture_id 1 alone; any other id falls back to body 0.
        EXPECT_EQ(list[i].body, r.skin_texture_id == 1 ? 1 : 0);
        EXPECT_TRUE(list[i].card);
    }
    EXPECT_TRUE(list.back().random);
    EXPECT_EQ(list.back().image, FighterPortraits::kRandomImage);
}

TEST_F(FighterPortraitsTest, OneFighterByKeyNameOrIndexAndTheRandomEntryAlone) {
    std::vector<FighterPortrait> list;
    std::string error;
    // Key, lower-case key and table index must all reach the same fighter. The list is reused
    // between calls, so the size of 1 also proves that List replaces old contents instead of
    // appending to them.
    for (const char* name : {"ZANTO", "zanto", "1"}) {
        ASSERT_TRUE(FighterPortraits::List(table(), name, list, error)) << name << ": " << error;
        ASSERT_EQ(list.size(), 1u) << name;
        EXPECT_EQ(list[0].image, "avatar_zanto") << name;
        EXPECT_EQ(list[0].body, 1) << name;
    }
    ASSERT_TRUE(FighterPortraits::List(table(), "random", list, error));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].random);
}

TEST_F(FighterPortraitsTest, APowerLevelWithAnAvatarOfItsOwnGetsOneInItsSkinWithoutACard) {
    ConfigFighter custom;
    // A copy in a table of its own, so the changes below do not reach the shared table that
    // table() returns.
    ConfigFighterRecord record = table().records.front();  // DARO
    record.image = "avatar_daro_menu";
    record.level_data = "DARO_LV1,DARO_LV2,DARO_LV3";  // all three name "avatar_daro"
    custom.records.push_back(record);
    std::vector<FighterPortrait> list;
    std::string error;
    ASSERT_TRUE(FighterPortraits::List(custom, "DARO", list, error)) << error;
    // The record's own image gives one entry and the three levels share a single other image, so 1
    // + 3 candidates collapse to 2 entries. The carded one comes first.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].image, "avatar_daro_menu");
    EXPECT_TRUE(list[0].card);
    EXPECT_EQ(list[1].image, "avatar_daro");  // once, in the first level's skin
    EXPECT_EQ(list[1].skin, "daro");
    EXPECT_FALSE(list[1].card);
}

TEST_F(FighterPortraitsTest, AnUnknownFighterIsRefusedNamingIt) {
    std::vector<FighterPortrait> list;
    std::string error;
    // A name that matches nothing, an index past the end and a negative index. The message must
    // quote the argument exactly as it was given, so "-1" is expected as '-1'.
    for (const char* name : {"NOBODY", "999", "-1"}) {
        EXPECT_FALSE(FighterPortraits::List(table(), name, list, error)) << name;
        EXPECT_NE(error.find(std::string("'") + name + "'"), std::string::npos) << error;
        EXPECT_TRUE(list.empty()) << name;
    }
}

TEST_F(FighterPortraitsTest, APortraitDrawsTheSamePixelsEveryTimeAndDiffersBetweenFighters) {
    FighterPortraits portraits;
    const FighterPortrait daro = Daro();
    bx::RgbaImage first, second, card;
    ASSERT_TRUE(portraits.RenderAvatar(daro, first));
    // The same portraits object draws twice, so anything the first drawing left behind in it would
    // show up as a pixel difference.
    ASSERT_TRUE(portraits.RenderAvatar(daro, second));
    EXPECT_EQ(first.width, FighterPortraits::kAvatarSize);
    EXPECT_EQ(first.height, FighterPortraits::kAvatarSize);
    EXPECT_EQ(first.pixels, second.pixels);

    // Only the skin changes while fighter, image and body stay the same, so a difference in pixels
    // can come from nothing else.
    FighterPortrait other = daro;
    other.skin = "zanto";
    ASSERT_TRUE(portraits.RenderAvatar(other, second));
    EXPECT_NE(first.pixels, second.pixels) << "another skin drew the same picture";

    ASSERT_TRUE(portraits.RenderCard(daro, card));
    EXPECT_EQ(card.width, FighterPortraits::kCardWidth);
    EXPECT_EQ(card.height, FighterPortraits::kCardHeight);
}

TEST_F(FighterPortraitsTest, AMissingSkeletonIsAClearErrorAndNothingIsWritten) {
    FighterPortraits portraits;
    // The list is looked up by the portrait's body number. With one entry, body 0 gets a skeleton
    // path that does not exist and body 1 gets no path at all; the two halves of this test cover
    // one case each.
    portraits.settings.skeletons = {"Skeletons/NoSuchBody"};
    FighterPortrait daro = Daro();
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("brawlix_portraits_" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart. Clearing the folder first matters because ids are
    // reused: a picture left by an earlier run would make the exists() check below fail.
    std::filesystem::remove_all(out);
    bx::log::Capture log;
    bx::RgbaImage picture;
    EXPECT_FALSE(portraits.RenderAvatar(daro, picture));
    EXPECT_TRUE(log.Contains("fighter DARO", "its skeleton 'Skeletons/NoSuchBody' could not be loaded"));
    // Write has to report the failed drawing and must not leave an avatar file behind, since a
    // later reader could take it for a finished picture.
    EXPECT_FALSE(portraits.Write(daro, out));
    EXPECT_FALSE(std::filesystem::exists(out / "UI/MenuAvatar/avatar_daro.png"));

    // A body the list has no skeleton for.
    log.Clear();
    // One past the end of the one-entry list. It must be refused with its own message, not read
    // out of range.
    daro.body = 1;
    EXPECT_FALSE(portraits.RenderCard(daro, picture));
    EXPECT_TRUE(log.Contains("fighter DARO", "no skeleton listed for body 1"));
    std::filesystem::remove_all(out);
}

TEST_F(FighterPortraitsTest, AnUnknownSkinIsLoggedAndTheDefaultSkinDrawn) {
    FighterPortraits portraits;
    FighterPortrait daro = Daro();
    daro.skin = "no_such_skin";
    bx::log::Capture log;
    bx::RgbaImage picture;
    // Unlike a missing skeleton, an unknown skin is not a failure: the call still returns true,
    // and the log line is the sole sign that another skin was drawn.
    EXPECT_TRUE(portraits.RenderAvatar(daro, picture));
    EXPECT_TRUE(log.Contains("no skin 'no_such_skin'"));
}

// Runs `brawlix portraits` with args; the exit code, and stdout and stderr in text.
int RunPortraits(const std::string& args, std::string& text) {
    // The two SDL variables let the command run on a machine without display or sound device. args
    // goes into the command line as it is, so callers must quote paths themselves.
    return bx::test::RunCommand(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + bx::test::BrawlixBinary() + " portraits " + args,
        text);
}

// Runs the built program as a separate process, so it needs neither the fixture nor tables loaded
// here. The refused run comes first, while the output folder does not exist yet, to show that a
// bad name creates nothing.
TEST(PortraitsCommand, WritesOneFightersPicturesAtTheirAssetPathsAndRefusesAnUnknownOne) {
    if (bx::test::BrawlixBinary().empty()) GTEST_SKIP() << "no brawlix binary";
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("brawlix_portraits_cmd_" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    std::string text;
    EXPECT_EQ(RunPortraits("--out '" + out.string() + "' --fighter NOBODY", text), 2) << text;
    EXPECT_NE(text.find("no fighter 'NOBODY'"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(out));

    // The mixed-case name must still lead to lower-case file names. Avatar and card share one file
    // name and are told apart by their folders alone.
    ASSERT_EQ(RunPortraits("--out '" + out.string() + "' --fighter Kumbo", text), 0) << text;
    bx::RgbaImage avatar, card;
    EXPECT_TRUE(bx::ReadPng((out / "UI/MenuAvatar/avatar_kumbo.png").string(), avatar));
    EXPECT_TRUE(bx::ReadPng((out / "UI/SelectFighter/avatar_kumbo.png").string(), card));
    EXPECT_EQ(avatar.width, FighterPortraits::kAvatarSize);
    EXPECT_EQ(card.height, FighterPortraits::kCardHeight);
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace match_test
