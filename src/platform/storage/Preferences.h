#pragma once
// Stored preferences: string, int and float values by key, written explicitly with Save().
// They live in one JSON file in the data directory (see DataDirectory.h).
//
// Each value keeps the type it was set with. A getter returns the stored value only when the key
// holds its own type; a missing key, or one holding another type (GetInt on a float or a string,
// GetFloat on an int, ...), gives the fallback, the mismatch logged at debug level. Setting a key
// replaces its value and its type.
//
// A file that is not a JSON object is moved aside to "<file>.corrupt-YYYYMMDD-HHMMSS" (never
// deleted), an error names both paths, and the preferences start empty.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bx {

class Preferences {
public:
    // The game's preferences, in DataDirectory::Path()/"preferences.json". Loaded on first use.
    // There is one instance per data directory: after DataDirectory::Override the next call
    // gives (and on first use loads) the instance of the new directory. Instances live for the
    // whole run, so a reference stays valid but keeps pointing at its own directory's file;
    // call Shared() again rather than keeping the reference across an Override.
    static Preferences& Shared();

    explicit Preferences(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // NaN and infinity have no JSON form: they are refused with an error, the old value kept.
    void SetFloat(std::string_view key, float value);

    // Writes atomically (temp file, flush, rename). False, with an error logged, on failure.
    // Also false while a corrupt file could not be moved aside, so that it is never overwritten.
    bool Save();
    // Drops unsaved changes and reads the file again.
    void Reload();

    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    // Moves a corrupt file to a name of its own; false when it stays where it is.
    bool KeepCorruptFileAside(std::string_view reason);
    // The stored value when key holds the given kind, else nullptr (mismatch logged).
    const nlohmann::json* Find(std::string_view key, std::string_view wanted) const;

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool corruptFileInPlace_ = false;  // a corrupt file we could not move; Save must not replace it
};

}  // namespace bx
