/*
 * Answers text lookups from two tables: current_ for the language in use, and english_ as the
 * fallback behind it. Start picks the language and Load fills current_ from the shipped file, then
 * asks for the web file, whose answer may replace the table later through OnDownloaded. Both ways
 * of changing the table clear fellBack_ and raise generation_. Lookups and SelectLanguage run
 * Start themselves when needed, so callers need no set order.
 */
#include "services/LanguageManager.h"

#include "platform/device/DeviceInfo.h"
#include "platform/log/Log.h"
#include "platform/remote/HttpFetch.h"
#include "platform/remote/UrlOpener.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Preferences.h"

namespace {
spdlog::logger& langLog() {
    static spdlog::logger& logger = bx::log::Get("lang");
    return logger;
}
}  // namespace

Languages LanguageManager::LanguageForLocale(std::string_view locale) {
    const std::string code = bx::DeviceInfo::LanguageOfLocale(locale);
    if (code == "fr") return Languages::France;
    if (code == "it") return Languages::Italian;
    if (code == "pt") return Languages::Portugal;
    if (code == "es") return Languages::Espanol;
    return Languages::English;
}

// Pending downloads hold their own share of this flag, so they can still read it once the manager
// is gone and skip the call into it.
LanguageManager::~LanguageManager() {
    *alive_ = false;
}

std::optional<std::string> LanguageManager::CheckedHost(std::string_view host, std::string* reason) {
    const auto refuse = [reason](const char* why) -> std::optional<std::string> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    if (!bx::IsWebAddress(host)) return refuse("not an http:// or https:// address");
    const size_t authority = host.find("//") + 2;
    const size_t end = host.find('/', authority);
    const std::string_view server =
        host.substr(authority, end == std::string_view::npos ? host.npos : end - authority);
    if (server.empty()) return refuse("no server named");
    // The path must end in the language's own file: no query or fragment to move it, and no login
    // to send with every request.
    if (host.find_first_of("?#") != std::string_view::npos) return refuse("it carries a query or a fragment");
    // Looked for in the server part only; an '@' in the path is accepted.
    if (server.find('@') != std::string_view::npos) return refuse("it carries a login");
    std::string checked(host);
    while (checked.size() > authority && checked.back() == '/') checked.pop_back();
    checked += '/';
    return checked;
}

// Only sets up the fetch; the request goes out with the next Load or FetchFromWeb. A refused host
// also drops a webFetch set earlier.
bool LanguageManager::UseWebHost(std::string_view host) {
    std::string reason;
    const auto base = CheckedHost(host, &reason);
    if (!base) {
        langLog().error("preference '{}': \"{}\" is ignored ({}); the shipped language files are used",
                        kHostPreference, host, reason);
        isLocal = true;
        webFetch = nullptr;
        return false;
    }
    isLocal = false;
    // The host is captured by value, while the timeout is read at each request, so a later change
    // to webTimeoutSeconds still counts.
    webFetch = [this, base = *base](Languages id, const std::string& path) {
        bx::FetchOptions options;
        options.timeoutSeconds = webTimeoutSeconds;
        options.maxBytes = 512 * 1024;
        bx::FetchText(base + path, options, [this, alive = alive_, id](bool ok, const std::string& text) {
            // A failed download was logged with its address; the texts in use stay.
            if (ok && *alive) OnDownloaded(id, text);
        });
    };
    langLog().info("language files: {}{} after the shipped ones", *base, kWebFolder);
    return true;
}

std::string LanguageManager::WebPath(Languages id) {
    return std::string(kWebFolder) + std::string(LanguageFileCode(id)) + ".xml";
}

void LanguageManager::Start() {
    if (started_) return;
    started_ = true;
    bx::Preferences& prefs = bx::Preferences::Shared();
    // Must come before Load, which ends by asking webFetch for the file; set later, the first
    // language would not be requested.
    if (const std::string host = prefs.GetString(kHostPreference); !host.empty()) UseWebHost(host);
    Languages id = Languages::None;
    if (prefs.HasKey(kPreferenceKey)) {
        const int stored = prefs.GetInt(kPreferenceKey, -1);
        id = LanguageFromInt(stored);
        if (id == Languages::None)
            langLog().error("preference '{}' holds {}, not a language: the desktop's language is used",
                            kPreferenceKey, stored);
    }
    // Reached with no stored choice or an invalid one; the language found here overwrites either.
    if (id == Languages::None) {
        id = LanguageForLocale(bx::DeviceInfo::Language());
        prefs.SetInt(kPreferenceKey, static_cast<int>(id));
    }
    Load(id);
}

std::optional<LanguageReader> LanguageManager::ReadShipped(Languages id) {
    const std::string path = std::string(kAssetFolder) + std::string(LanguageFileCode(id));
    const std::string* text = bx::Resources::LoadText(path);
    if (!text) return std::nullopt;  // the loader logged the missing file
    std::string error;
    auto reader = LanguageReader::Parse(*text, id, path + ".xml", &error);
    if (!reader) langLog().error("language file {}", error);
    return reader;
}

const LanguageReader& LanguageManager::English() {
    if (!english_) {
        english_ = ReadShipped(Languages::English);
        if (!english_) {
            langLog().error("the shipped English texts could not be read: every text is empty");
            // An empty table stands in, so the failed file is not read again on each lookup.
            english_.emplace();
        }
    }
    return *english_;
}

void LanguageManager::Load(Languages id) {
    if (LanguageFromInt(static_cast<int>(id)) == Languages::None) id = Languages::English;
    currentLanguage_ = id;
    // Dropped before reading, so a failed read leads langReader to English and not to the previous
    // language's texts.
    current_.reset();
    fellBack_.clear();
    if (id == Languages::English) {
        // A copy: a downloaded English table can replace current_ while english_ keeps the shipped
        // texts.
        current_ = English();
    } else {
        current_ = ReadShipped(id);
        if (!current_)
            langLog().error("{} texts unavailable: the shipped English ones are used", LanguageName(id));
    }
    ++generation_;
    FetchFromWeb();
}

void LanguageManager::FetchFromWeb() {
    if (!isLocal && webFetch && currentLanguage_ != Languages::None)
        webFetch(currentLanguage_, WebPath(currentLanguage_));
}

void LanguageManager::SelectLanguage(Languages id) {
    if (!started_) Start();
    if (LanguageFromInt(static_cast<int>(id)) == Languages::None) {
        langLog().error("SelectLanguage: {} is not a language", static_cast<int>(id));
        return;
    }
    if (id == currentLanguage_) return;
    bx::Preferences& prefs = bx::Preferences::Shared();
    prefs.SetInt(kPreferenceKey, static_cast<int>(id));
    prefs.Save();
    Load(id);
}

bool LanguageManager::OnDownloaded(Languages id, std::string_view text) {
    const std::string source = WebPath(id) + " (download)";
    // Switch to Italian, then quickly to French, and the Italian file may arrive last; it must not
    // replace the French table.
    if (id != currentLanguage_) {
        langLog().info("{} arrived after the language changed to {}: not used", source,
                       LanguageName(currentLanguage_));
        return false;
    }
    std::string error;
    auto reader = LanguageReader::Parse(text, id, source, &error);
    if (!reader) {
        langLog().error("language download refused, the texts in use stay: {}", error);
        return false;
    }
    current_ = std::move(reader);
    // The new table may lack other keys, so each fallback may be logged once more.
    fellBack_.clear();
    ++generation_;
    return true;
}

const LanguageReader& LanguageManager::langReader() {
    if (!started_) Start();
    return current_ ? *current_ : English();
}

const std::string& LanguageManager::Text(std::string_view key) {
    const LanguageReader& table = langReader();
    if (const std::string* text = table.Find(key)) return *text;
    // With English in use, the shipped table gives the final answer, without a fallback warning. A
    // key missing from a downloaded English file is thus still found there, and one missing from
    // both is logged by getString.
    if (&table == &English() || table.language() == Languages::English) return English().getString(key);
    const std::string* english = English().Find(key);
    if (!english) return English().getString(key);
    // emplace reports true only for a key not yet in the set, which limits the warning to the
    // first lookup.
    if (fellBack_.emplace(key).second)
        langLog().warn("{} has no text for {}: the English one is shown", LanguageName(currentLanguage_),
                       key);
    return *english;
}

const std::string& Text(std::string_view key) {
    return LanguageManager::I().Text(key);
}
