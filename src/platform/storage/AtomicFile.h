#pragma once
// Whole-file read and crash-safe replace on plain paths: the internals behind DataDirectory and
// Preferences. Game code goes through DataDirectory, which checks names before they get here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bx::storage {

// The whole file; nullopt when it is missing (logged at debug) or unreadable (logged as an error).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes path + ".tmp", flushes and fsyncs it, renames it over path and fsyncs the folder, so a
// crash leaves either the old file or the new one, never a mix. On failure the old file is kept,
// the temporary removed, an error logged and the result is false.
// With syncFolder false the folder is not fsynced: for a caller that renames more files in the
// same folder next and syncs it once at the end.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         bool syncFolder = true);

}  // namespace bx::storage
