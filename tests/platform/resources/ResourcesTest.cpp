/*
 * Writes small files into the fixture's assets folder and asks Resources for them by path without
 * extension, checking both the returned value and the logged message. The tests cover caching,
 * changing the root, broken files, letter case, paths and links that leave the folder, and
 * listings. Where a lookup must fail, the file often really exists or loaded a moment before, so
 * that null cannot be put down to a file that was never there.
 */
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/templates/TemplateAssets.h"

namespace bx {
namespace {

class ResourcesTest : public test::AssetsFixture {};

TEST_F(ResourcesTest, LoadsJsonAndTextByPathAndCachesThem) {
    Write("DataTable/ConfigFighter.json", R"({"hp": 100})");
    Write("Text/intro.txt", "Round one");
    const Json* json = Resources::LoadJson("DataTable/ConfigFighter");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ((*json)["hp"], 100);
    const std::string* text = Resources::LoadText("Text/intro");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "Round one");
    EXPECT_TRUE(Resources::Exists("Text/intro"));
    EXPECT_FALSE(Resources::Exists("Text/outro"));

    // With the file gone, only the cache can answer, and the equal pointer shows that the same
    // document is handed out again.
    std::filesystem::remove(assets() / "DataTable/ConfigFighter.json");
    EXPECT_EQ(Resources::LoadJson("DataTable/ConfigFighter"), json) << "served from the cache";
    // Clearing the cache makes the next load go back to the disk, where the file no longer exists.
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadJson("DataTable/ConfigFighter"), nullptr);
}

// Skeletons, clips and templates are loaded through their own classes, so changing the root has to
// reach those as well as the JSON and text.
TEST_F(ResourcesTest, ANewRootForgetsTheSkeletonsClipsAndTemplatesReadUnderTheOldOne) {
    namespace fs = std::filesystem;
    // The skeleton and the sound are copied from the source tree because they need real content;
    // the template is short enough to write in place.
    const fs::path shipped = BRAWLIX_SOURCE_ASSETS;
    fs::create_directories(assets() / "Skeletons");
    fs::copy_file(shipped / "Skeletons/DemoStick.json", assets() / "Skeletons/DemoStick.json");
    fs::create_directories(assets() / "Sounds");
    fs::copy_file(shipped / "Sounds/Demo/blip.wav", assets() / "Sounds/blip.wav");
    Write("Templates/Box.json", R"({"name": "Box"})");
    Audio& audio = Audio::Shared();
    // These three loads must succeed first, or the failures after the change of root would say
    // nothing about forgetting.
    ASSERT_NE(SkeletonData::Load("Skeletons/DemoStick"), nullptr);
    ASSERT_TRUE(audio.Clip(audio.LoadClip("Sounds/blip")).loaded);
    ASSERT_TRUE(Templates::Preload("Templates/Box"));

    test::TempDir other;  // the same names find nothing here
    Resources::SetRoot(other.path());
    // Checked before LoadClip is called again, so that the new request cannot affect the count.
    EXPECT_EQ(audio.clipCount(), 0u);
    EXPECT_EQ(SkeletonData::Load("Skeletons/DemoStick"), nullptr);
    // LoadClip gives something to look up even for a missing file, so failure is read from the
    // clip's loaded flag.
    EXPECT_FALSE(audio.Clip(audio.LoadClip("Sounds/blip")).loaded);
    EXPECT_FALSE(Templates::Preload("Templates/Box"));
    EXPECT_TRUE(logs().Contains("Skeletons/DemoStick"));
}

// Text that does not parse and a file that does not exist both give null, but the log tells them
// apart.
TEST_F(ResourcesTest, MissingOrBrokenFilesGiveNullAndNameTheFile) {
    Write("DataTable/Broken.json", R"({"hp": )");
    EXPECT_EQ(Resources::LoadJson("DataTable/Broken"), nullptr);
    EXPECT_TRUE(logs().Contains("asset 'DataTable/Broken'", "Broken.json is not valid JSON"));
    EXPECT_EQ(Resources::LoadJson("DataTable/Nowhere"), nullptr);
    EXPECT_TRUE(logs().Contains("asset 'DataTable/Nowhere'", "not found"));
    EXPECT_EQ(Resources::LoadText("Text/Nowhere"), nullptr);
    EXPECT_TRUE(logs().Contains("asset 'Text/Nowhere': no text file"));

    // A failure is remembered rather than retried every time.
    logs().Clear();
    // The log was emptied just before, so a second attempt to read the file would show up as a new
    // message.
    EXPECT_EQ(Resources::LoadJson("DataTable/Broken"), nullptr);
    EXPECT_TRUE(logs().Lines().empty());
}

// The folder and the file name both differ in case from what was written, so an exact match on a
// case-sensitive disk would fail.
TEST_F(ResourcesTest, CaseDifferencesInThePathStillFindTheFile) {
    Write("DataTable/ConfigDailyReward.json", R"({"day": 1})");
    const Json* json = Resources::LoadJson("datatable/CONFIGDAILYREWARD");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ((*json)["day"], 1);
    EXPECT_TRUE(Resources::Exists("DATATABLE/configdailyreward"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    // A file beside the assets folder that must stay out of reach.
    const std::filesystem::path outside =
        assets().parent_path() / (assets().filename().string() + "-secret.json");
    { std::ofstream(outside) << R"({"secret": 1})"; }
    // The extension is taken off because LoadJson is given paths without one. The result has the
    // form "../name-secret" and points at a file that does exist.
    const std::string escape = "../" + outside.filename().replace_extension().string();

    // An absolute path, one that climbs out after starting inside, and the bare parent. In the
    // second, the first ".." returns to the assets folder and the next one leaves it.
    const char* paths[] = {"/etc/passwd", "Characters/../../etc/passwd", ".."};
    for (const char* path : paths) {
        EXPECT_EQ(Resources::LoadJson(path), nullptr) << path;
        EXPECT_EQ(Resources::LoadText(path), nullptr) << path;
        EXPECT_FALSE(Resources::Exists(path)) << path;
        EXPECT_TRUE(Resources::List(path).empty()) << path;
    }
    EXPECT_EQ(Resources::LoadJson(escape), nullptr);
    EXPECT_TRUE(logs().Contains("not a path inside the assets folder"));
    EXPECT_TRUE(logs().Contains("asset folder '..': not a path inside the assets folder"));
    // The file lies beside the assets folder, so the test removes it itself.
    std::filesystem::remove(outside);
}

// The paths asked for here contain no "..", so checking the text of the path is not enough: the
// place a link leads to decides.
TEST_F(ResourcesTest, LinksThatLeadOutOfTheAssetsFolderAreRefusedAndLinksInsideAreFollowed) {
    namespace fs = std::filesystem;
    const fs::path outsideDir = assets().parent_path() / (assets().filename().string() + "-outside");
    fs::create_directories(outsideDir);
    { std::ofstream(outsideDir / "secret.json") << R"({"secret": 1})"; }
    Write("Characters/ANNA.json", R"({"hp": 7})");
    fs::create_directories(assets() / "Links");
    fs::create_symlink(outsideDir / "secret.json", assets() / "Links/Secret.json");
    // A link to a folder makes "Links/Away/secret" look like an ordinary nested asset, though only
    // its middle part is a link.
    fs::create_directory_symlink(outsideDir, assets() / "Links/Away");
    fs::create_symlink(assets() / "Characters/ANNA.json", assets() / "Links/Anna.json");

    for (const char* path : {"Links/Secret", "Links/Away/secret"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadJson(path), nullptr);
        // LoadText is given the full file name here, so the refusal is tested on the very file the
        // link leads to and not on a missing text file.
        EXPECT_EQ(Resources::LoadText(std::string(path) + ".json"), nullptr);
        EXPECT_FALSE(Resources::Exists(path));
    }
    EXPECT_TRUE(logs().Contains("asset 'Links/Secret'", "outside the assets folder"));
    // Both links that lead out are left out of the listing, along with the file reached through
    // Away.
    EXPECT_EQ(Resources::List("Links"), (std::vector<std::string>{"Links/Anna"}));

    const Json* anna = Resources::LoadJson("Links/Anna");
    ASSERT_NE(anna, nullptr) << "a link to a file inside the folder is fine";
    EXPECT_EQ((*anna)["hp"], 7);
    fs::remove_all(outsideDir);
}

// Names come back relative to the root, without extension and with subfolders included. ZED is
// written first but listed last, which shows the sorting.
TEST_F(ResourcesTest, ListGivesEveryAssetUnderAFolderSorted) {
    Write("Characters/ZED.json", "{}");
    Write("Characters/ANNA.json", "{}");
    Write("Characters/Skins/ANNA_RED.json", "{}");
    Write("Effects/Dust.json", "{}");
    EXPECT_EQ(Resources::List("Characters"),
              (std::vector<std::string>{"Characters/ANNA", "Characters/Skins/ANNA_RED", "Characters/ZED"}));
    // An empty folder name lists from the root: three files under Characters and one under
    // Effects.
    EXPECT_EQ(Resources::List("").size(), 4u);
    EXPECT_TRUE(Resources::List("Nowhere").empty());
}

}  // namespace
}  // namespace bx
