// Reading a language file: what is accepted, and every way a damaged or hostile file is refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "services/LanguageReader.h"

namespace {

std::string Doc(const std::string& language, const std::string& entries,
                const std::string& root = "Languages") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root + ">\n<" + language + ">\n" + entries +
           "</" + language + ">\n</" + root + ">\n";
}

TEST(LanguageReader, ReadsTheEntriesOfTheLanguageElementOnly) {
    const std::string xml =
        "<Root><English><string name=\"A\">en</string></English>"
        "<France><string name=\"A\">fr &amp; co</string><x name=\"B\">deux</x></France>"
        "<France><string name=\"A\">second</string></France></Root>";
    auto reader = LanguageReader::Parse(xml, Languages::France, "t.xml");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->getString("A"), "fr & co");  // the first France element, entities decoded
    EXPECT_EQ(reader->getString("B"), "deux");     // element names of entries are not read
    EXPECT_EQ(reader->XML_Strings().size(), 2u);
}

TEST(LanguageReader, AMissingKeyIsEmptyAndLoggedOnce) {
    bx::log::Capture logs;
    auto reader =
        LanguageReader::Parse(Doc("English", "<string name=\"A\">a</string>\n"), Languages::English, "t");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->getString("NOPE"), "");
    EXPECT_EQ(reader->getString("NOPE"), "");
    EXPECT_EQ(logs.Count("This string is not present in the XML file where you're reading: NOPE"), 1u);
}

TEST(LanguageReader, AKeyGivenTwiceKeepsTheFirstTextAndNamesADifferentSecond) {
    bx::log::Capture logs;
    auto reader =
        LanguageReader::Parse(Doc("Italian",
                                  "<string name=\"A\">uno</string>\n<string name=\"A\">due</string>\n"
                                  "<string name=\"B\">tre</string>\n<string name=\"B\">tre</string>\n"),
                              Languages::Italian, "t");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->getString("A"), "uno");
    EXPECT_EQ(reader->getString("B"), "tre");
    EXPECT_TRUE(logs.Contains("entry A", "twice"));
    EXPECT_FALSE(logs.Contains("entry B"));  // the same line merged in from two branches
}

TEST(LanguageReader, RefusesDamagedOrHostileFilesNamingTheFault) {
    const std::string big(LanguageReader::kMaxTextBytes + 1, 'x');
    std::string many;
    for (size_t i = 0; i <= LanguageReader::kMaxEntries; ++i)
        many += "<string name=\"K" + std::to_string(i) + "\">t</string>";
    struct Case {
        const char* what;
        std::string xml;
        const char* fault;
    } cases[] = {
        {"empty download", "", "not well-formed"},
        {"cut short", Doc("English", "<string name=\"A\">a</string>\n").substr(0, 60), "not well-formed"},
        {"no language element", Doc("Espanol", "<string name=\"A\">a</string>\n"),
         "<English> does not exist"},
        {"entry without a key", Doc("English", "<string>a</string>\n"), "no valid \"name\""},
        {"key with a space", Doc("English", "<string name=\"A B\">a</string>\n"), "no valid \"name\""},
        {"nested element", Doc("English", "<string name=\"A\">a<b>c</b></string>\n"), "other than text"},
        {"stray text", Doc("English", "junk<string name=\"A\">a</string>\n"), "stray text"},
        {"over-long text", Doc("English", "<string name=\"A\">" + big + "</string>\n"), "longer than"},
        {"too many entries", Doc("English", many), "more than"},
        {"bad UTF-8", Doc("English", "<string name=\"A\">\xC3\x28</string>\n"), "UTF-8"},
        {"control character", Doc("English", "<string name=\"A\">a\x01</string>\n"), "UTF-8"},
        {"too large", std::string(LanguageReader::kMaxFileBytes + 1, ' '), "exceeds the limit"},
        {"entity declaration",
         "<!DOCTYPE r [<!ENTITY e \"boom\">]><r><English><string name=\"A\">&e;</string></English></r>",
         "document type"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LanguageReader::Parse(c.xml, Languages::English, "ENG.xml", &error)) << c.what;
        EXPECT_NE(error.find("ENG.xml: "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
    }
}

TEST(LanguageReader, NamesAndFileCodesOfTheLanguages) {
    struct Case {
        Languages id;
        const char* name;
        const char* code;
    } cases[] = {{Languages::English, "English", "ENG"},   {Languages::Espanol, "Espanol", "ESP"},
                 {Languages::Portugal, "Portugal", "POR"}, {Languages::France, "France", "FRA"},
                 {Languages::Italian, "Italian", "ITA"},   {Languages::None, "None", "ENG"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageName(c.id), c.name);
        EXPECT_EQ(LanguageFileCode(c.id), c.code);
    }
    EXPECT_EQ(LanguageFromInt(5), Languages::None);
    EXPECT_EQ(LanguageFromInt(-1), Languages::None);
    EXPECT_EQ(LanguageFromInt(3), Languages::France);
}

}  // namespace
