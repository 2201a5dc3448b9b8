#pragma once
// One language's texts by key, read from that language's XML file: a root element of any name
// whose child named after the language ("English", "Espanol", ...) holds one entry per text,
// <string name="KEY">text</string>. Shipped and downloaded files are read by the same checks.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// The languages of the game; the enumerator name is the name of the language's element.
enum class Languages { None = -1, English = 0, Espanol = 1, Portugal = 2, France = 3, Italian = 4 };

inline constexpr int kLanguageCount = 5;

// "English", "Espanol", "Portugal", "France", "Italian"; "None" for anything else.
std::string_view LanguageName(Languages language);
// The file code: "ENG", "ESP", "POR", "FRA", "ITA"; any other value uses "ENG".
std::string_view LanguageFileCode(Languages language);
// A stored int as a language; None when out of range.
Languages LanguageFromInt(int value);

class LanguageReader {
public:
    // Limits on what a file may hold, so a hostile download cannot exhaust memory.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxEntries = 4096;
    static constexpr size_t kMaxKeyBytes = 64;
    static constexpr size_t kMaxTextBytes = 2048;

    // Builds the table of `language` from a whole file. Null (with the reason in *error: the
    // document, the element or the entry that failed) when the text is too large, not well-formed
    // XML, not UTF-8, lacks the language's element, or holds an entry that breaks the rules (no or
    // a malformed key, an over-long text, a nested element). `source` names the
    // file in the messages. A key given twice keeps its first text (logged when the texts differ).
    static std::optional<LanguageReader> Parse(std::string_view xml, Languages language,
                                               std::string_view source, std::string* error = nullptr);

    // The text of key; the empty string when the key is missing, logged once per key.
    const std::string& getString(std::string_view key) const;
    // The text of key or null, silently.
    const std::string* Find(std::string_view key) const;

    Languages language() const { return language_; }
    const std::map<std::string, std::string, std::less<>>& XML_Strings() const { return strings_; }

private:
    Languages language_ = Languages::None;
    std::map<std::string, std::string, std::less<>> strings_;
    mutable std::set<std::string, std::less<>> reported_;  // missing keys already logged
};
