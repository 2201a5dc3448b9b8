/*
 * Keeps typed settings in memory as one JSON object backed by a file. Loading fills the object,
 * getters and setters work on memory alone, and changes reach the disk only through Save. Shared
 * hands out one instance per file path and follows the data directory when it moves. The flag
 * corruptFileInPlace_ ties loading to saving: while an unusable file is still in place, Save
 * refuses to write.
 */
#include "platform/storage/Preferences.h"

#include "platform/log/Log.h"
#include "platform/resources/JsonParse.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"

#include <fcntl.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

namespace bx {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

auto& storageLog = bx::log::Get("storage");

constexpr std::string_view kSharedFileName = "preferences.json";

// The kinds a preference can hold, as named in the log.
std::string_view KindOf(const json& value) {
    // The library's type_name() says "number" for integers and floats alike, so they are told
    // apart first. Unsigned values count as integers too.
    if (value.is_string()) return "string";
    if (value.is_number_integer()) return "int";
    if (value.is_number_float()) return "float";
    return value.type_name();
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames without ever replacing an existing file. 0 on success, else an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    // The kernel checks and renames in one step, so no other process can create the target in
    // between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL means the file system does not support the flag, ENOSYS that the kernel lacks the
    // call. Other errors, EEXIST among them, are final.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse for us: check first (the gap is harmless for one game process).
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

Preferences& Preferences::Shared() {
    // Covers the choice of instance only; reading and changing its values happens outside this
    // lock.
    static std::mutex mutex;
    // Never erased, so a reference handed out stays valid for the whole run.
    static std::map<fs::path, std::unique_ptr<Preferences>> instances;
    static Preferences* current = nullptr;
    static uint64_t currentGeneration = 0;

    std::lock_guard lock(mutex);
    // Read before Path(). If an Override comes in between, the older number is remembered and the
    // next call looks again.
    const uint64_t generation = DataDirectory::Generation();
    if (current && generation == currentGeneration) return *current;

    fs::path file = DataDirectory::Path() / kSharedFileName;
    // A new path yields an empty slot to fill. When an Override leads back to the current path,
    // the instance is kept without a reload, so unsaved changes survive; returning to any other
    // earlier path discards them.
    auto& slot = instances[file];
    if (!slot) {
        slot = std::make_unique<Preferences>(file);
    } else if (slot.get() != current) {
        // Back in a directory used earlier in the run: what is on disk there is what counts.
        slot->Reload();
    }
    current = slot.get();
    currentGeneration = generation;
    return *current;
}

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    Load();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() {
    // An empty object and not null, because Load accepts only an object at the top level.
    values_ = json::object();
}

// The kind must match exactly: a 3 in the file is an int and gives GetFloat its fallback, while
// 3.0 is a float. The pointer leads into values_ and must not be kept across changes.
const json* Preferences::Find(std::string_view key, std::string_view wanted) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (KindOf(*it) != wanted) {
        storageLog.debug("{}: key '{}' is stored as {} but read as {}; using the fallback", file_.string(),
                         key, KindOf(*it), wanted);
        return nullptr;
    }
    return &*it;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const json* value = Find(key, "string");
    return value ? value->get<std::string>() : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const json* value = Find(key, "int");
    if (!value) return fallback;
    // Unsigned values are compared as unsigned first, since a huge one such as
    // 18446744073709551615 would turn into -1 as int64_t and seem to fit. A stored 3000000000
    // exceeds INT_MAX and gives the fallback.
    bool fits = value->is_number_unsigned()
                    ? value->get<uint64_t>() <= uint64_t{INT_MAX}
                    : value->get<int64_t>() >= INT_MIN && value->get<int64_t>() <= INT_MAX;
    if (!fits) {
        storageLog.debug("{}: key '{}' holds {}, beyond an int; using the fallback", file_.string(), key,
                         value->dump());
        return fallback;
    }
    return static_cast<int>(value->get<int64_t>());
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const json* value = Find(key, "float");
    if (!value) return fallback;
    double number = value->get<double>();
    // Must precede the cast, because converting an out-of-range double such as 1e300 to float is
    // undefined.
    if (!std::isfinite(number) || std::fabs(number) > double{FLT_MAX}) {
        storageLog.debug("{}: key '{}' holds {}, beyond a float; using the fallback", file_.string(), key,
                         number);
        return fallback;
    }
    return static_cast<float>(number);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    // Replaces any earlier value, whatever its kind, so the key may change type.
    values_[std::string(key)] = value;
}

void Preferences::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity; the library would write null, which no getter reads.
    if (!std::isfinite(value)) {
        storageLog.error("{}: key '{}': {} cannot be stored; the old value is kept", file_.string(), key,
                         value);
        return;
    }
    // Whole numbers are written with a fraction (3 as 3.0), so they load as floats again.
    values_[std::string(key)] = value;
}

bool Preferences::Save() {
    // Set by Load when the file could not be read or moved aside. A later Reload that succeeds
    // clears it.
    if (corruptFileInPlace_) {
        storageLog.error("{}: not saved, so as not to overwrite the unreadable file still there",
                         file_.string());
        return false;
    }
    std::string text;
    try {
        text = values_.dump(2);
    } catch (const json::type_error&) {
        // A string that is not UTF-8 has no JSON form; write the rest rather than nothing.
        storageLog.warn("{}: a string value is not valid UTF-8; its bad bytes are saved as U+FFFD",
                        file_.string());
        // Only the saved text is altered; values_ keeps the original bytes until the next load.
        text = values_.dump(2, ' ', false, json::error_handler_t::replace);
    }
    text += '\n';
    return storage::WriteFileAtomically(file_, text);
}

void Preferences::Reload() {
    Load();
}

void Preferences::Load() {
    // Reset first, so that every early return below leaves an empty object, and the flag is set
    // only where a file stays in the way.
    values_ = json::object();
    corruptFileInPlace_ = false;

    std::error_code ec;
    // A dangling symbolic link counts as present, so it ends in the failed read below and blocks
    // saving.
    if (!fs::exists(fs::symlink_status(file_, ec))) {
        storageLog.debug("{}: no preferences stored yet", file_.string());
        return;
    }
    auto text = storage::ReadWholeFile(file_);
    if (!text) {
        storageLog.error("{}: cannot be read; starting with empty preferences and not saving over it",
                         file_.string());
        // The contents may be fine and only the read failed, so the file is not moved aside.
        corruptFileInPlace_ = true;
        return;
    }
    std::string problem;
    std::optional<json> parsed = ParseJson<json>(*text, &problem);
    if (!parsed) {
        problem = "is not valid JSON (" + problem + ")";
    } else if (!parsed->is_object()) {
        problem = "holds a JSON " + std::string(parsed->type_name()) + ", not an object";
    }
    // Covers both bad syntax and a wrong top-level value: "[1, 2]" parses but holds an array.
    if (!problem.empty()) {
        // Once the file has been moved its name is free, and Save may write again.
        corruptFileInPlace_ = !KeepCorruptFileAside(problem);
        return;
    }
    // This only warns. Values of other kinds stay in the object, so the next Save writes them
    // back.
    for (const auto& [key, value] : parsed->items()) {
        std::string_view kind = KindOf(value);
        if (kind != "string" && kind != "int" && kind != "float") {
            storageLog.warn("{}: key '{}' is stored as {}, which no getter reads; it is kept as it is",
                            file_.string(), key, kind);
        }
    }
    values_ = std::move(*parsed);
}

bool Preferences::KeepCorruptFileAside(std::string_view problem) {
    fs::path base = file_;
    base += ".corrupt-" + LocalTimestamp();
    fs::path aside = base;
    int error = 0;
    // Two corrupt files within one second each get their own name; none is ever replaced.
    for (int attempt = 2; attempt < 1000; ++attempt) {
        // The first pass tries the bare name, later ones add "-2", "-3" and so on. Any result but
        // EEXIST ends the loop, since another name would not help.
        error = RenameNoReplace(file_, aside);
        if (error != EEXIST) break;
        // Starts from base again so that suffixes do not pile up.
        aside = base;
        aside += "-" + std::to_string(attempt);
    }
    // Also reached with EEXIST when every name tried was taken.
    if (error != 0) {
        storageLog.error(
            "{}: {}; could not move it aside to {}: {}; starting with empty preferences and not saving "
            "over it",
            file_.string(), problem, aside.string(), std::strerror(error));
        return false;
    }
    storageLog.error("{}: {}; moved it aside to {} and started with empty preferences", file_.string(),
                     problem, aside.string());
    return true;
}

}  // namespace bx
