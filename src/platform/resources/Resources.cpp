/*
 * Finds the assets folder and reads JSON and text files below it into caches keyed by the path as
 * the caller wrote it. A load passes through SafeRelative, which looks at the path's text, then
 * FindFile, which matches names without regard to case, then InsideRoot, which follows links, and
 * then the read. Failures are cached as null, so a missing file is searched for and logged once
 * until the cache is cleared. The root is chosen on first use unless SetRoot came first, and
 * changing it empties the caches that depend on it.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/resources/JsonParse.h"

namespace bx {
namespace {

namespace fs = std::filesystem;

spdlog::logger& dataLog() {
    static spdlog::logger& log = log::Get("data");
    return log;
}

// The values sit behind unique_ptr, so the raw pointers handed out hold until the entry is erased.
struct Cache {
    fs::path root;
    bool rootSet = false;
    std::map<std::string, std::unique_ptr<Json>, std::less<>> json;  // null entry: failed before
    std::map<std::string, std::unique_ptr<std::string>, std::less<>> text;
    std::vector<void (*)()> dependents;  // caches of files under the root, cleared with it
};

Cache& cache() {
    static Cache c;
    return c;
}

fs::path DefaultRoot() {
    // The environment variable wins over the search and is not checked for existence; an empty
    // value counts as unset.
    if (const char* env = std::getenv("BRAWLIX_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where /proc/self/exe cannot be read, the search is skipped and the path built into the
    // program is used.
    if (!ec) {
        // Installed (<prefix>/bin/brawlix beside <prefix>/share/brawlix), then a build folder
        // inside the source tree (build/brawlix beside assets/).
        const fs::path prefix = exe.parent_path().parent_path();
        for (const fs::path& candidate : {prefix / "share" / "brawlix", prefix / "assets"}) {
            if (fs::is_directory(candidate, ec)) return candidate;
        }
    }
    return BRAWLIX_SOURCE_ASSETS;
}

// Asset paths are relative and stay inside the assets root.
bool SafeRelative(std::string_view path) {
    // The leading slash is refused because joining an absolute path to the root would discard the
    // root.
    if (path.empty() || path.front() == '/') return false;
    fs::path p(path);
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file gives an empty string here, not nullopt, so LoadText returns a valid pointer
    // for it.
    out << in.rdbuf();
    return std::move(out).str();
}

// The game's asset names are case-insensitive ("datatable/ConfigDailyReward"): when the exact
// file is missing, look for one whose path differs only in case.
std::optional<fs::path> FindFile(const fs::path& root, std::string_view relative) {
    std::error_code ec;
    fs::path exact = root / fs::path(relative);
    if (fs::is_regular_file(exact, ec)) return exact;
    // Walks down one path part at a time, taking the real spelling from the directory:
    // "datatable/x.json" can lead to "DataTable/X.json".
    fs::path current = root;
    for (const auto& part : fs::path(relative)) {
        if (!fs::is_directory(current, ec)) return std::nullopt;
        std::optional<fs::path> match;
        std::string wanted = part.string();
        std::transform(wanted.begin(), wanted.end(), wanted.begin(), ::tolower);
        for (const auto& entry : fs::directory_iterator(current, ec)) {
            std::string name = entry.path().filename().string();
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
            if (name == wanted) {
                match = entry.path();
                break;
            }
        }
        if (!match) return std::nullopt;
        current = *match;
    }
    // The last part may have matched a folder, which does not count as a file.
    if (fs::is_regular_file(current, ec)) return current;
    return std::nullopt;
}

}  // namespace

bool Resources::InsideRoot(const fs::path& file, std::string_view assetPath) {
    // Links are followed to where they lead: a link inside the folder may point out of it.
    std::error_code ec;
    // Both sides are resolved the same way, since a root that is itself reached through a link
    // would otherwise never match.
    const fs::path root = fs::weakly_canonical(Root(), ec);
    const fs::path real = ec ? fs::path{} : fs::weakly_canonical(file, ec);
    if (ec) {
        dataLog().error("asset '{}': cannot resolve {}: {}", assetPath, file.string(), ec.message());
        return false;
    }
    // With root /a, the file /a/b/c gives "b/c" and passes; /x gives "../x" and is refused, as is
    // the root itself, which gives ".".
    const fs::path rel = real.lexically_relative(root);
    if (!rel.empty() && *rel.begin() != ".." && *rel.begin() != ".") return true;
    dataLog().error("asset '{}': {} leads to {}, outside the assets folder {}; refused", assetPath,
                    file.string(), real.string(), root.string());
    return false;
}

const fs::path& Resources::Root() {
    Cache& c = cache();
    if (!c.rootSet) {
        c.root = DefaultRoot();
        c.rootSet = true;
        dataLog().debug("assets from {}", c.root.string());
    }
    return c.root;
}

// Dependents are called while the old root is still set, so they should drop their data and not
// load again from inside the call. An empty root makes the next Root() search for the default.
void Resources::SetRoot(const fs::path& root) {
    ClearCache();
    for (void (*forget)() : cache().dependents) forget();
    cache().root = root;
    cache().rootSet = !root.empty();
}

void Resources::OnRootChange(void (*forget)()) {
    auto& dependents = cache().dependents;
    // Registering the same function twice has no further effect, and null is ignored.
    if (forget && std::find(dependents.begin(), dependents.end(), forget) == dependents.end())
        dependents.push_back(forget);
}

// The document stays owned by the cache: the pointer is good until ClearCache or SetRoot. Null
// means the load failed, and the reason has been logged.
const Json* Resources::LoadJson(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.json.find(path); it != c.json.end()) return it->second.get();
    std::unique_ptr<Json> result;
    // Each step runs only if the one before it succeeded; the failing branches leave result null,
    // and that null is stored below.
    if (!SafeRelative(path)) {
        dataLog().error("asset '{}': not a path inside the assets folder", path);
    } else if (auto file = FindFile(Root(), std::string(path) + ".json"); !file) {
        dataLog().error("asset '{}': file {} not found", path,
                        (Root() / (std::string(path) + ".json")).string());
    } else if (!InsideRoot(*file, path)) {
        // logged there
    } else if (auto text = ReadWhole(*file); !text) {
        dataLog().error("asset '{}': cannot read {}", path, file->string());
    } else {
        std::string problem;
        if (auto parsed = ParseJson<Json>(*text, &problem)) {
            result = std::make_unique<Json>(std::move(*parsed));
        } else {
            dataLog().error("asset '{}': {} is not valid JSON: {}", path, file->string(), problem);
        }
    }
    // Taken before the move, which leaves result empty.
    const Json* raw = result.get();
    c.json.emplace(std::string(path), std::move(result));
    return raw;
}

const std::string* Resources::LoadText(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.text.find(path); it != c.text.end()) return it->second.get();
    std::unique_ptr<std::string> result;
    if (!SafeRelative(path)) {
        dataLog().error("asset '{}': not a path inside the assets folder", path);
    } else {
        bool refused = false;
        // The path is tried as written first, then with each suffix. The first file found settles
        // it, even if it is refused or cannot be read.
        for (const char* ext : {"", ".txt", ".xml", ".json"}) {
            if (auto file = FindFile(Root(), std::string(path) + ext)) {
                refused = !InsideRoot(*file, path);
                if (refused) break;
                if (auto text = ReadWhole(*file)) result = std::make_unique<std::string>(std::move(*text));
                break;
            }
        }
        // InsideRoot has already logged a refusal, so it is not reported a second time.
        if (!result && !refused) dataLog().error("asset '{}': no text file under {}", path, Root().string());
    }
    const std::string* raw = result.get();
    c.text.emplace(std::string(path), std::move(result));
    return raw;
}

// An empty folder name lists the whole root. Folder names are not matched by FindFile, so their
// case counts where the file system's does, and a missing folder gives an empty list without an
// error.
std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    if (!folder.empty() && !SafeRelative(folder)) {
        dataLog().error("asset folder '{}': not a path inside the assets folder", folder);
        return out;
    }
    std::error_code ec;
    fs::path dir = Root() / fs::path(folder);
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        fs::path rel = it->path().lexically_relative(Root());
        // A link to a file outside the root is left out of the list, just as loading it would be
        // refused.
        if (!InsideRoot(it->path(), rel.generic_string())) continue;
        // Drops the last suffix, giving the form LoadJson takes: "UI/Hero.json" becomes "UI/Hero".
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(out.begin(), out.end());
    // "Hero.json" and "Hero.png" are one asset path.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool Resources::Exists(std::string_view path) {
    if (!SafeRelative(path)) return false;
    for (const char* ext : {"", ".json", ".txt", ".xml", ".png", ".wav", ".ogg"}) {
        // The first suffix that finds a file decides; if that file leads outside the root, the
        // later suffixes are not tried.
        if (auto file = FindFile(Root(), std::string(path) + ext)) return InsideRoot(*file, path);
    }
    return false;
}

// Ends the life of the pointers that LoadJson and LoadText returned. The root and the registered
// dependents stay; calling those is left to SetRoot.
void Resources::ClearCache() {
    cache().json.clear();
    cache().text.clear();
}

}  // namespace bx
