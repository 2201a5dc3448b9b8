/*
 * Maps relative names to paths inside one data directory and runs file operations on them. Every
 * operation passes its names through Resolve, which rejects bad ones before Path supplies the
 * directory. The directory is worked out on first use and cached in a shared State; Override
 * clears that cache and raises a generation counter, so holders of derived objects know to look
 * again.
 */
#include "platform/storage/DataDirectory.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace bx::DataDirectory {
namespace {

namespace fs = std::filesystem;

auto& log = bx::log::Get("storage");

// The mutex guards the two paths. The counter is atomic so that Generation() can read it without
// the lock.
struct State {
    std::mutex mutex;
    fs::path override;
    fs::path resolved;  // empty until the first Path() after start-up or an Override
    std::atomic<uint64_t> generation{0};
};

State& state() {
    // Built on first use, so it also works when called from another file's static initialiser.
    static State instance;
    return instance;
}

fs::path DefaultPath() {
    std::error_code ec;
    // An empty variable counts as unset. A relative value is made absolute now, so a later change
    // of working directory does not move the data.
    if (const char* env = std::getenv("BRAWLIX_DATA_DIR"); env && *env) return fs::absolute(env, ec);
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "brawlix";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "brawlix";
    }
    // No home at all (a bare service account): keep the data under the working directory.
    log.warn("neither BRAWLIX_DATA_DIR, XDG_DATA_HOME nor HOME is set; data goes to ./.brawlix");
    return fs::absolute(".brawlix", ec);
}

// The folder holding a file, which must exist before the file can be written or renamed into it.
bool EnsureFolder(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) log.error("{}: cannot create its folder: {}", file.string(), ec.message());
    return !ec;
}

void SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Errors are ignored because the rename is already done and its result stands.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path Path() {
    fs::path dir;
    {
        std::lock_guard lock(state().mutex);
        if (state().resolved.empty()) {
            state().resolved = state().override.empty() ? DefaultPath() : state().override;
        }
        // Copied out under the lock so that the disk work below runs without holding it.
        dir = state().resolved;
    }
    std::error_code ec;
    // Checked on every call, so a directory deleted during the run is created again. If that fails
    // the path is still returned, and the caller's own file operation reports the failure.
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) log.error("{}: cannot create the data directory: {}", dir.string(), ec.message());
    }
    return dir;
}

void Override(const fs::path& dir) {
    std::error_code ec;
    std::lock_guard lock(state().mutex);
    state().override = dir.empty() ? fs::path() : fs::absolute(dir, ec);
    // An empty cache makes the next Path() choose again between the override and the default
    // lookup.
    state().resolved.clear();
    ++state().generation;
}

uint64_t Generation() {
    return state().generation.load();
}

std::optional<fs::path> Resolve(std::string_view name) {
    if (name.empty()) {
        log.error("data file name is empty");
        return std::nullopt;
    }
    // System calls take C strings, so a name like "a", NUL, "b" would silently reach the file "a".
    if (name.find('\0') != std::string_view::npos) {
        log.error("data file name contains a NUL byte");
        return std::nullopt;
    }
    fs::path relative(name);
    if (relative.has_root_path()) {
        log.error("data file name '{}' is absolute; names are relative to the data directory", name);
        return std::nullopt;
    }
    // This works on the text alone: "backup/../save.dat" becomes "save.dat", while "a/../../x"
    // becomes "../x" and is refused below.
    fs::path normal = relative.lexically_normal();
    // Once normalised, a ".." can only remain at the front, where it climbs out of the directory.
    if (normal.empty() || normal == "." || *normal.begin() == "..") {
        log.error("data file name '{}' leaves the data directory", name);
        return std::nullopt;
    }
    // Normalising keeps a trailing slash, so "dir/" arrives here with an empty last part.
    if (!normal.has_filename()) {
        log.error("data file name '{}' names a folder, not a file", name);
        return std::nullopt;
    }
    return Path() / normal;
}

bool Exists(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    return fs::is_regular_file(*path, ec);
}

std::optional<std::string> ReadFile(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    return storage::ReadWholeFile(*path);
}

bool WriteFile(std::string_view name, std::string_view contents, bool syncFolder) {
    auto path = Resolve(name);
    if (!path) return false;
    return storage::WriteFileAtomically(*path, contents, syncFolder);
}

bool RenameFile(std::string_view from, std::string_view to, bool syncFolder) {
    // Both names are resolved before either is tested, so two bad names are both logged.
    auto source = Resolve(from);
    auto target = Resolve(to);
    if (!source || !target) return false;
    std::error_code ec;
    // The link itself is examined and not its target, so a dangling symbolic link can still be
    // renamed.
    if (!fs::exists(fs::symlink_status(*source, ec))) {
        log.error("{}: cannot rename, no such file", source->string());
        return false;
    }
    if (!EnsureFolder(*target)) return false;
    fs::rename(*source, *target, ec);
    if (ec) {
        log.error("{}: cannot rename to {}: {}", source->string(), target->string(), ec.message());
        return false;
    }
    if (syncFolder) SyncFolder(target->parent_path());
    return true;
}

bool DeleteFile(std::string_view name) {
    auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    // fs::remove would also delete an empty folder, hence the check. A symbolic link to a folder
    // is not caught by it; the link itself is removed.
    if (fs::is_directory(fs::symlink_status(*path, ec))) {
        log.error("{}: is a folder, not deleted", path->string());
        return false;
    }
    fs::remove(*path, ec);
    // Removing a file that does not exist sets no error, so it counts as success.
    if (ec) {
        log.error("{}: cannot delete: {}", path->string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace bx::DataDirectory
