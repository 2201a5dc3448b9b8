// The five shipped language files: each reads cleanly, they hold the same keys with the same
// placeholders, and the font draws every character they use.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/text/Text.h"
#include "services/LanguageManager.h"
#include "support/IsolatedTest.h"

namespace {

// English is in the list too: compared with itself it passes the key checks, but it is still
// searched for duplicates, empty texts and missing glyphs. A further language is only tested once
// it is added here.
constexpr Languages kAll[] = {Languages::English, Languages::Espanol, Languages::Portugal, Languages::France,
                              Languages::Italian};

class ShippedLanguages : public bx::test::IsolatedTest {
protected:
    // The shipped file of id, read as the game reads it; duplicates reported through the log.
    std::optional<LanguageReader> Read(Languages id, bool* duplicates = nullptr) {
        // The path carries no extension; the failure messages add .xml for the reader.
        const std::string path =
            std::string(LanguageManager::kAssetFolder) + std::string(LanguageFileCode(id));
        const std::string* text = bx::Resources::LoadText(path);
        // A missing file gives an empty result, on which each caller stops with an assertion.
        if (!text) return std::nullopt;
        // Has to exist before the parse, because a key given twice does not fail it and shows only
        // in the log.
        bx::log::Capture logs;
        std::string error;
        auto reader = LanguageReader::Parse(*text, id, path, &error);
        EXPECT_TRUE(reader) << error;
        // Written only when the file was found, so the caller sets its flag to false beforehand.
        if (duplicates) *duplicates = logs.Contains("appears twice");
        return reader;
    }
};

// The {0}, {1}, ... a text expects its caller to fill.
std::multiset<std::string> Placeholders(const std::string& text) {
    // Matches a number in braces with an optional format after a colon, such as {0} or {1:0.0}.
    // The format belongs to the match, so {1:0.0} and {1} count as different.
    static const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
    // A multiset ignores order but keeps repeats: "{1} of {0}" matches "{0} of {1}", while a text
    // that uses {0} twice does not match one that uses it once.
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        out.insert(it->str());
    return out;
}

TEST_F(ShippedLanguages, EveryLanguageHoldsExactlyTheEnglishKeysWithTheirPlaceholders) {
    auto english = Read(Languages::English);
    ASSERT_TRUE(english);
    // An empty English file would leave nothing to compare and let the first loop pass unnoticed.
    ASSERT_FALSE(english->XML_Strings().empty());
    for (Languages id : kAll) {
        bool duplicates = false;
        auto reader = Read(id, &duplicates);
        ASSERT_TRUE(reader) << LanguageFileCode(id);
        EXPECT_FALSE(duplicates) << LanguageFileCode(id) << ".xml gives a key two different texts";
        for (const auto& [key, text] : english->XML_Strings()) {
            const std::string* translated = reader->Find(key);
            if (!translated) {
                // Records the failure and goes on, so one run lists all missing keys and the null
                // pointer is not read below.
                ADD_FAILURE() << LanguageFileCode(id) << ".xml lacks " << key;
                continue;
            }
            EXPECT_FALSE(translated->empty()) << LanguageFileCode(id) << ".xml: " << key << " is empty";
            EXPECT_EQ(Placeholders(*translated), Placeholders(text))
                << LanguageFileCode(id) << ".xml: " << key << " fills other placeholders than English";
        }
        // The loop above finds keys a language lacks; this one finds keys that only it has.
        // Together they require equal sets.
        for (const auto& [key, text] : reader->XML_Strings())
            EXPECT_TRUE(english->Find(key))
                << LanguageFileCode(id) << ".xml has " << key << ", English does not";
    }
}

TEST_F(ShippedLanguages, TheFontDrawsEveryCharacterOfEveryLanguage) {
    for (Languages id : kAll) {
        auto reader = Read(id);
        ASSERT_TRUE(reader) << LanguageFileCode(id);
        for (const auto& [key, text] : reader->XML_Strings()) {
            // Regular and bold are asked for separately, since a character can be present in one
            // and absent from the other.
            for (bool bold : {false, true}) {
                char32_t missing = 0;
                EXPECT_TRUE(bx::Fonts::HasGlyphs(text, bold, &missing))
                    << LanguageFileCode(id) << ".xml: " << key << " uses U+" << std::hex
                    << static_cast<int>(missing) << (bold ? " (bold)" : "");
            }
        }
    }
}

// Every key a template's label or list asks for has an English text (the others follow from the
// test above).
TEST_F(ShippedLanguages, EveryKeyTheTemplatesAskForIsInTheEnglishFile) {
    auto english = Read(Languages::English);
    ASSERT_TRUE(english);
    size_t keys = 0;
    // A named std::function, because the lambda calls itself for the children of a node.
    std::function<void(const bx::Json&, const std::string&)> walk = [&](const bx::Json& node,
                                                                        const std::string& file) {
        // A node without components, or without children further down, counts as having an empty
        // list, so the walk ends at the leaves.
        for (const bx::Json& c : node.value("components", bx::Json::array())) {
            std::vector<std::string> asked;
            if (c.value("type", "") == "TranslatedText") asked.push_back(c.value("param", ""));
            if (c.value("type", "") == "TranslatedDropdownOption")
                asked = c.value("OptionsKeys", std::vector<std::string>{});
            for (const std::string& key : asked) {
                ++keys;
                EXPECT_TRUE(english->Find(key))
                    << file << ": " << node.value("name", "") << " asks for " << key;
            }
        }
        for (const bx::Json& child : node.value("children", bx::Json::array())) walk(child, file);
    };
    for (const std::string& path : bx::Resources::List("Prefabs/UI"))
        if (const bx::Json* json = bx::Resources::LoadJson(path)) walk(*json, path);
    // Without this, a wrong folder or a renamed component type would leave nothing to check and
    // the test would still pass.
    EXPECT_GT(keys, 0u);
}

}  // namespace
