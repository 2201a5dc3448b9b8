/*
 * Answers questions about the machine and the product from the kernel, the environment, the
 * preferences and compiled-in constants. The device identifier is the one cached answer: the first
 * request computes it under a mutex, preferring an id already in the preferences, then a hash of
 * the machine id file, then random bytes saved for later runs. Resetting drops only the cached
 * copy, so an id stored in the preferences outlives it and wins the next computation.
 */
#include "platform/device/DeviceInfo.h"

#include "platform/device/Sha256.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>

#ifndef BRAWLIX_VERSION
#define BRAWLIX_VERSION "0.0.0"
#endif

namespace bx::DeviceInfo {
namespace {

namespace fs = std::filesystem;

auto& log = bx::log::Get("device");

// Also the message of the keyed hash below, so changing this text changes every id derived from a
// machine id.
constexpr std::string_view kProductName = "Brawlix";
constexpr std::string_view kStoredIdKey = "DeviceUniqueId";
const fs::path kDefaultMachineIdFile = "/etc/machine-id";

struct State {
    std::mutex mutex;
    fs::path machineIdFile = kDefaultMachineIdFile;
    std::string id;  // empty until computed
};

State& state() {
    static State instance;
    return instance;
}

std::string_view Trim(std::string_view text) {
    // isspace is undefined for negative char values, hence the cast.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Gives 32 hex digits, two per byte with the high half first: 0x3f becomes "3f".
std::string RandomHexId() {
    std::array<uint8_t, 16> bytes{};
    size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may hand over fewer bytes than asked, so the loop carries on from where it
        // stopped.
        ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got <= 0) break;
        filled += static_cast<size_t>(got);
    }
    if (filled < bytes.size()) {
        // No kernel randomness: uniqueness is all that matters here, not secrecy.
        std::mt19937_64 engine(
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        for (auto& byte : bytes) byte = static_cast<uint8_t>(engine());
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

// Runs with the state mutex held by UniqueIdentifier, so it must not call back into that function:
// the mutex is not recursive.
std::string ComputeIdentifier(const fs::path& machineIdFile) {
    Preferences& preferences = Preferences::Shared();
    std::string stored = preferences.GetString(kStoredIdKey);
    if (!stored.empty()) return stored;

    // An unreadable file and one holding only whitespace both fall through to the random id. The
    // hashed id is not stored, since the same file gives the same hash each run.
    if (auto contents = storage::ReadWholeFile(machineIdFile)) {
        std::string_view machineId = Trim(*contents);
        // Keyed hash: the machine id stays secret and other programs' ids derived from it do not match ours.
        if (!machineId.empty()) return Sha256::Hex(Sha256::Hmac(machineId, kProductName));
        log.warn("{}: the machine id is empty; using a random device id", machineIdFile.string());
    } else {
        log.warn("{}: no machine id; using a random device id", machineIdFile.string());
    }
    std::string id = RandomHexId();
    preferences.SetString(kStoredIdKey, id);
    if (!preferences.Save()) {
        log.error("{}: the new device id '{}' was not saved; data keyed with it will not read back next run",
                  preferences.File().string(), kStoredIdKey);
    }
    return id;
}

}  // namespace

const std::string& UniqueIdentifier() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.id.empty()) s.id = ComputeIdentifier(s.machineIdFile);
    return s.id;
}

std::string Model() {
    utsname name{};
    if (::uname(&name) != 0) return "Linux unknown (unknown)";
    return std::string(name.sysname) + " " + name.machine + " (" + name.nodename + ")";
}

// Takes the two or three letters before the first separator and lowercases them: "PT_br" gives
// "pt".
std::string LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    bool letters = language.size() >= 2 && language.size() <= 3 &&
                   std::all_of(language.begin(), language.end(),
                               [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    if (!letters) return "en";  // also "", "C", "C.UTF-8"
    std::string code(language);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string Language() {
    // The locale of messages, in the order the C library consults it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but the first non-empty one decides even if it names
        // no language: LC_ALL=C with LANG=es_ES gives "en".
        if (value && *value) return LanguageOfLocale(value);
    }
    return LanguageOfLocale("");
}

std::string AppVersion() {
    return BRAWLIX_VERSION;
}
std::string ProductName() {
    return std::string(kProductName);
}
std::string PackageIdentifier() {
    return "com.orvelkit.brawlix";
}

void SetMachineIdFile(const fs::path& file) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.machineIdFile = file.empty() ? kDefaultMachineIdFile : file;
    // Without this, the id computed from the previous file would still be returned.
    s.id.clear();
}

void ResetUniqueIdentifier() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.id.clear();
}

}  // namespace bx::DeviceInfo
