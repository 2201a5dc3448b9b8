// The language in use: start-up from the preference or the desktop's locale, the switch, the
// fallbacks to English, and the web source's checks.
#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "services/LanguageFixture.h"

namespace lang_test {
namespace {

TEST(LanguageForLocale, MapsTheDesktopLocaleToAGameLanguage) {
    struct Case {
        const char* locale;
        Languages expected;
    } cases[] = {
        {"de_DE.UTF-8", Languages::English},
        {"fr_CA", Languages::France},
        {"fr_FR.UTF-8", Languages::France},
        {"pt_BR.UTF-8", Languages::Portugal},
        {"pt_PT", Languages::Portugal},
        {"es_MX", Languages::Espanol},
        {"it_CH.UTF-8@euro", Languages::Italian},
        {"en_GB", Languages::English},
        {"C", Languages::English},
        {"", Languages::English},
        {"ja_JP", Languages::English},
        {"FR_fr", Languages::France},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageManager::LanguageForLocale(c.locale), c.expected) << c.locale;
}

TEST(LanguageForLocale, WebPathsNameEachLanguagesOwnFile) {
    // Portuguese and French fetch their own files, not the English one.
    EXPECT_EQ(LanguageManager::WebPath(Languages::Portugal), "MLS_Languages/POR.xml");
    EXPECT_EQ(LanguageManager::WebPath(Languages::France), "MLS_Languages/FRA.xml");
    EXPECT_EQ(LanguageManager::WebPath(Languages::Italian), "MLS_Languages/ITA.xml");
}

using LanguageManagerTest = LanguageFixture;

TEST_F(LanguageManagerTest, FirstRunFollowsTheDesktopAndStoresTheChoice) {
    WriteEnglishAndFrench();
    struct Case {
        const char* messages;
        Languages expected;
    } cases[] = {{"de_DE.UTF-8", Languages::English}, {"fr_CA.UTF-8", Languages::France}};
    for (const Case& c : cases) {
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv all("LC_ALL", nullptr);
        bx::Preferences::Shared().DeleteKey(LanguageManager::kPreferenceKey);
        LanguageManager::ResetInstance();
        LanguageManager::I().Start();
        EXPECT_EQ(LanguageManager::I().CurrentLanguage(), c.expected) << c.messages;
        EXPECT_EQ(bx::Preferences::Shared().GetInt(LanguageManager::kPreferenceKey, -1),
                  static_cast<int>(c.expected));
    }
}

TEST_F(LanguageManagerTest, AStoredChoiceWinsOverTheDesktopUnlessItIsNoLanguage) {
    WriteEnglishAndFrench();
    ScopedEnv messages("LC_MESSAGES", "it_IT");
    bx::Preferences::Shared().SetInt(LanguageManager::kPreferenceKey, static_cast<int>(Languages::France));
    EXPECT_EQ(Text("A"), "Bonjour");  // the first lookup starts the manager

    LanguageManager::ResetInstance();
    bx::Preferences::Shared().SetInt(LanguageManager::kPreferenceKey, 99);
    LanguageManager::I().Start();
    EXPECT_EQ(LanguageManager::I().CurrentLanguage(), Languages::Italian);  // the desktop's, stored again
    EXPECT_EQ(bx::Preferences::Shared().GetInt(LanguageManager::kPreferenceKey), 4);
    EXPECT_TRUE(logs().Contains("holds 99, not a language"));
}

TEST_F(LanguageManagerTest, AKeyMissingInALanguageShowsTheEnglishTextLoggedOnce) {
    WriteEnglishAndFrench();
    LanguageManager::I().SelectLanguage(Languages::France);
    EXPECT_EQ(Text("B"), "Back");
    EXPECT_EQ(Text("B"), "Back");
    EXPECT_EQ(logs().Count("France has no text for B"), 1u);
    EXPECT_EQ(Text("NOWHERE"), "");
    EXPECT_EQ(logs().Count("not present in the XML file where you're reading: NOWHERE"), 1u);
}

TEST_F(LanguageManagerTest, SelectingTheLanguageInUseNeitherReloadsNorRewritesThePreference) {
    WriteEnglishAndFrench();
    LanguageManager& manager = LanguageManager::I();
    manager.SelectLanguage(Languages::France);
    const uint32_t generation = manager.updateGeneration();
    bx::Preferences::Shared().SetInt(LanguageManager::kPreferenceKey, 99);  // a rewrite would show
    manager.SelectLanguage(Languages::France);
    EXPECT_EQ(manager.updateGeneration(), generation);
    EXPECT_EQ(bx::Preferences::Shared().GetInt(LanguageManager::kPreferenceKey), 99);
}

TEST_F(LanguageManagerTest, AMissingOrDamagedFileLeavesTheShippedEnglishTexts) {
    WriteEnglishAndFrench();
    for (const std::string& damaged :
         {std::string("<Languages><France><string name=\"A\">cut"), std::string()}) {
        LanguageManager::ResetInstance();
        WriteFile("FRA", damaged);
        LanguageManager::I().SelectLanguage(Languages::France);
        EXPECT_EQ(LanguageManager::I().CurrentLanguage(), Languages::France);
        EXPECT_EQ(Text("A"), "Hello");
        EXPECT_TRUE(logs().Contains("Languages/FRA.xml"));
    }
    std::filesystem::remove(std::filesystem::path(bx::Resources::Root()) / "Languages" / "ITA.xml");
    LanguageManager::I().SelectLanguage(Languages::Italian);
    EXPECT_EQ(Text("B"), "Back");
}

TEST_F(LanguageManagerTest, ADamagedDownloadLeavesTheTextsInUse) {
    WriteEnglishAndFrench();
    LanguageManager& manager = LanguageManager::I();
    std::string fetched;
    manager.isLocal = false;
    manager.webFetch = [&](Languages, const std::string& path) { fetched = path; };
    manager.SelectLanguage(Languages::France);
    EXPECT_EQ(fetched, "MLS_Languages/FRA.xml");
    EXPECT_EQ(Text("A"), "Bonjour");  // the shipped file serves until a download passes

    const uint32_t generation = manager.updateGeneration();
    for (const std::string& bad : {std::string(), std::string("<html>offline</html>"),
                                   LanguageFile(Languages::English, "<string name=\"A\">Hi</string>\n")}) {
        EXPECT_FALSE(manager.OnDownloaded(Languages::France, bad));
        EXPECT_EQ(Text("A"), "Bonjour");
    }
    EXPECT_EQ(manager.updateGeneration(), generation);
    EXPECT_TRUE(logs().Contains("MLS_Languages/FRA.xml (download)"));

    // A download for a language no longer in use is dropped; a good one replaces the table.
    EXPECT_FALSE(manager.OnDownloaded(
        Languages::Italian, LanguageFile(Languages::Italian, "<string name=\"A\">Ciao</string>\n")));
    EXPECT_TRUE(manager.OnDownloaded(Languages::France,
                                     LanguageFile(Languages::France, "<string name=\"A\">Salut</string>\n")));
    EXPECT_EQ(Text("A"), "Salut");
    EXPECT_GT(manager.updateGeneration(), generation);
}

TEST_F(LanguageManagerTest, ADamagedEnglishFileGivesEmptyTextsWithoutFailing) {
    WriteFile("ENG", "<broken");
    EXPECT_EQ(Text("A"), "");
    EXPECT_TRUE(logs().Contains("shipped English texts could not be read"));
}

}  // namespace
}  // namespace lang_test
