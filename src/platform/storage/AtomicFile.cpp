/*
 * Reads whole files and replaces them through a temporary file, using POSIX descriptors so that
 * data can be forced to disk. A write goes through fixed steps: create the folder, fill the
 * temporary, fsync it, close it, rename it over the target, then sync the folder. The first
 * failing step is logged and stops the ones that depend on it, so the target is touched only by
 * the rename.
 */
#include "platform/storage/AtomicFile.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace bx::storage {
namespace {

namespace fs = std::filesystem;

auto& log = bx::log::Get("storage");

std::string ErrnoText() {
    return std::strerror(errno);
}

// write() may accept only part of the data: if 4096 of 10000 bytes go out, the next pass sends the
// remaining 5904. An interrupted call is repeated; on any other failure errno is left for the
// caller to log.
bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A rename only survives a power cut once the folder's entry itself is on disk.
void SyncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the working directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        log.warn("{}: cannot open the folder to sync it: {}", dir.string(), ErrnoText());
        return;
    }
    // Failures are only logged, because the rename has already taken effect by the time this runs.
    if (::fsync(fd) != 0) log.warn("{}: fsync of the folder failed: {}", dir.string(), ErrnoText());
    ::close(fd);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            log.debug("{}: no such file", path.string());
        } else {
            log.error("{}: cannot open for reading: {}", path.string(), ErrnoText());
        }
        return std::nullopt;
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so the kind is checked here, on the open descriptor and
    // not on the path.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        log.error("{}: not a regular file", path.string());
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    // The size is only a hint that saves reallocations; the loop reads until end of file, so a
    // file that grows or shrinks meanwhile is still handled.
    contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            log.error("{}: read failed: {}", path.string(), ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return contents;
}

bool WriteFileAtomically(const fs::path& path, std::string_view contents, bool syncFolder) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            log.error("{}: cannot create its folder: {}", path.string(), ec.message());
            return false;
        }
    }
    // The temporary sits beside the target ("save.dat.tmp" for "save.dat"), which normally keeps
    // both on one file system, as rename() requires.
    fs::path tmp = path;
    tmp += ".tmp";
    // Whatever sits at the temporary name is not ours unless we created it, so it is never removed.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log.error("{}: cannot open {} for writing: {}", path.string(), tmp.string(), ErrnoText());
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok) log.error("{}: writing {} failed: {}", path.string(), tmp.string(), ErrnoText());
    // The contents must be on disk before the rename; otherwise a power cut could leave the new
    // name pointing at incomplete data.
    if (ok && ::fsync(fd) != 0) {
        log.error("{}: fsync of {} failed: {}", path.string(), tmp.string(), ErrnoText());
        ok = false;
    }
    // close() comes first in the condition so that the descriptor is released even after an
    // earlier failure.
    if (::close(fd) != 0 && ok) {
        log.error("{}: closing {} failed: {}", path.string(), tmp.string(), ErrnoText());
        ok = false;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        log.error("{}: cannot replace it with {}: {}", path.string(), tmp.string(), ErrnoText());
        ok = false;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    if (syncFolder) SyncDirectory(path.parent_path());
    return true;
}

}  // namespace bx::storage
