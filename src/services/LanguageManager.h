#pragma once
// The game's language: which one is in use, its table of texts, and the switch between them.
// One instance for the whole run (it lives outside any scene, so scene changes keep it).
//
//   Text("SETTING_TITLE")   the text in the current language, for code
//   TranslatedText          the label component templates use (param = the key)
//
// A lookup never fails: a key the current language lacks falls back to the shipped English
// text (logged once per key), and a language whose file is missing or damaged uses the shipped
// English file. Labels refresh when updateGeneration() moves.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "framework/TextFormat.h"  // FillPlaceholders, for the texts looked up here
#include "services/LanguageReader.h"

class LanguageManager : public Orvelkit::Singleton<LanguageManager> {
public:
    static constexpr const char* kPreferenceKey = "Languages";  // int: a Languages value
    static constexpr const char* kTag = "LANGUAGE_MANAGER";
    static constexpr const char* kAssetFolder = "Languages/";    // shipped files: Languages/ENG.xml
    static constexpr const char* kWebFolder = "MLS_Languages/";  // on the web host
    // String preference: the web host of the language files ("https://example.org/brawlix"); none
    // by default, and then only the shipped files are read.
    static constexpr const char* kHostPreference = "LanguagesHost";

    static LanguageManager& instance() { return I(); }

    // Takes the stored choice, or the desktop's language (stored), and loads it. Runs once; the
    // first lookup runs it when nobody did.
    void Start();

    // The table in use: the current language's, or the shipped English one when that language's
    // file could not be read. Always a table (perhaps empty), never none.
    const LanguageReader& langReader();
    bool opened() const { return current_.has_value(); }
    Languages CurrentLanguage() const { return currentLanguage_; }
    // Read the shipped files (true) or ask webFetch for the host's file as well (false).
    bool isLocal = true;
    // A download that has not answered in this many seconds is given up (the shipped texts stay).
    double webTimeoutSeconds = 4.0;

    // Same language: nothing. Otherwise stores id under "Languages" and loads it.
    void SelectLanguage(Languages id);

    // The text of key in the current language; English when that language lacks it; empty (and
    // logged once) when English lacks it too. The reference holds until another table comes into
    // use (a switch, a download): copy the text to keep it.
    const std::string& Text(std::string_view key);

    // Grows each time another table comes into use: a label that saw an older value sets its
    // text again.
    uint32_t updateGeneration() const { return generation_; }

    // The desktop's language as the game's: fr_CA -> France, de_DE -> English, ...
    static Languages LanguageForLocale(std::string_view locale);

    // Web source. The host's path of a language's file: "MLS_Languages/POR.xml".
    static std::string WebPath(Languages id);
    // Called (when not isLocal and set) after a language is loaded from the shipped file, to fetch
    // WebPath(id) from the host; the fetch hands what arrived to OnDownloaded.
    std::function<void(Languages id, const std::string& path)> webFetch;
    // Asks webFetch for the current language's file now (when not isLocal): for a fetch set up
    // after the first language was loaded.
    void FetchFromWeb();
    // A downloaded file for id: checked exactly like a shipped file, and only when it passes (and
    // id is still the current language) does it replace the table in use. False otherwise, logged.
    bool OnDownloaded(Languages id, std::string_view text);
    // Fetches from a host from now on: webFetch downloads host + WebPath(id) off the frame loop and
    // hands a complete answer to OnDownloaded on the game's thread (from HttpFetcher's pump). A host
    // that is not an http(s) address (or carries a query, a fragment or a login) is logged and
    // ignored: the manager stays local. Start reads the host from kHostPreference.
    bool UseWebHost(std::string_view host);
    // The host as UseWebHost accepts it, ending in '/'; none when refused (why in reason).
    static std::optional<std::string> CheckedHost(std::string_view host, std::string* reason = nullptr);

private:
    friend class Orvelkit::Singleton<LanguageManager>;
    LanguageManager() = default;
    ~LanguageManager();

    void Load(Languages id);
    const LanguageReader& English();
    // The shipped file of id parsed; none (logged) when missing or damaged.
    static std::optional<LanguageReader> ReadShipped(Languages id);

    bool started_ = false;
    Languages currentLanguage_ = Languages::None;
    std::optional<LanguageReader> current_;
    std::optional<LanguageReader> english_;        // the shipped English file, read on first need
    std::set<std::string, std::less<>> fellBack_;  // keys already logged as taken from English
    uint32_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // a download outliving us drops
};

// The text of key in the current language (LanguageManager::Text).
const std::string& Text(std::string_view key);
