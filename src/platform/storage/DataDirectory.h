#pragma once
// The application's persistent data directory and whole-file operations inside it.
// $BRAWLIX_DATA_DIR overrides it (tests use this); else $XDG_DATA_HOME/brawlix, else
// ~/.local/share/brawlix. Relative names that would leave the directory are refused.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bx::DataDirectory {

// The directory, created when missing. The environment is read once, on first use; Override
// (even with an empty path) makes the next call look again.
std::filesystem::path Path();
// Points the directory somewhere else (tests, --data-dir); empty restores the default lookup.
// A relative dir is taken relative to the current working directory, now.
void Override(const std::filesystem::path& dir);
// Changes on every Override, so that caches of things inside the directory (the shared
// preferences) can tell that it moved without touching the disk.
uint64_t Generation();

// name is relative to the directory ("save.dat", "backup/old.dat").
// Resolve gives nullopt (and logs an error) when name is empty, absolute, names a folder
// ("dir/") or escapes the directory once normalised ("../x", "a/../../x").
// Symbolic links inside the directory are not followed or checked.
std::optional<std::filesystem::path> Resolve(std::string_view name);

// Each of these logs an error and gives false / nullopt for a refused name.
bool Exists(std::string_view name);  // a regular file by that name
// The whole file; nullopt when it is missing (not an error) or unreadable (error logged).
std::optional<std::string> ReadFile(std::string_view name);
// Atomic: writes name.tmp, flushes it to disk, renames it over name, flushes the folder.
// Missing folders in name are created. On failure the old file is left as it was.
bool WriteFile(std::string_view name, std::string_view contents, bool syncFolder = true);
// Replaces to when it exists. False (and logged) when from is missing.
// syncFolder false leaves the folder's fsync to the caller's last step (several renames, one sync).
bool RenameFile(std::string_view from, std::string_view to, bool syncFolder = true);
// True when the file is gone afterwards, including when there was none.
bool DeleteFile(std::string_view name);

}  // namespace bx::DataDirectory
