#pragma once
// Facts about the machine and the build that the game reads.
#include <filesystem>
#include <string>
#include <string_view>

namespace bx::DeviceInfo {

// Stable per machine and product: a hash of /etc/machine-id mixed with the product name, so the
// raw machine id is never exposed; a random id kept in the preferences where there is no machine id.
// Computed once per run (or after ResetUniqueIdentifier). The random id is stored in
// Preferences::Shared() under "DeviceUniqueId" and saved at once; once stored it stays in use even
// if a machine id appears later, since the save file is keyed with it.
const std::string& UniqueIdentifier();
std::string Model();              // operating system and machine name, e.g. "Linux x86_64 (hostname)"
std::string Language();           // from LC_ALL, LC_MESSAGES or LANG, e.g. "en", "es"; "en" when unset
std::string AppVersion();         // from the build
std::string ProductName();        // "Brawlix"
std::string PackageIdentifier();  // "com.orvelkit.brawlix"

// The language code of a locale name: "es_ES.UTF-8" -> "es"; "", "C", "POSIX" or junk -> "en".
std::string LanguageOfLocale(std::string_view locale);

// For tests: reads the machine id from file instead of /etc/machine-id (empty restores it), and
// forgets the computed identifier. References from UniqueIdentifier see the new value.
void SetMachineIdFile(const std::filesystem::path& file);
void ResetUniqueIdentifier();

}  // namespace bx::DeviceInfo
