#pragma once
// Authored assets loaded by path: "Characters/PLAYER" is <assets>/Characters/PLAYER.json.
// Results are cached after the first load; failures are logged with the path and give null.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bx {

using Json = nlohmann::ordered_json;

class Resources {
public:
    // The assets root, the first of: $BRAWLIX_ASSETS; share/brawlix beside the executable's
    // folder (an installed game: <prefix>/bin and <prefix>/share/brawlix); assets/ beside it (a
    // build folder in the source tree); the source tree's assets/ compiled in.
    static const std::filesystem::path& Root();
    // Points at another assets folder (empty: the default lookup again) and forgets everything
    // read from the old one: this cache and every cache registered with OnRootChange.
    static void SetRoot(const std::filesystem::path& root);
    // Caches built from files under the root (templates, skeletons, sound clips) register their
    // clearing function once, on first use; SetRoot calls each. A second registration is ignored.
    static void OnRootChange(void (*forget)());

    // "<path>.json" parsed; null (logged: file missing, or parse error with its position).
    static const Json* LoadJson(std::string_view path);
    // Raw text of "<path>" as given, or with .txt/.xml/.json added; null when missing.
    static const std::string* LoadText(std::string_view path);
    // Asset paths (without extension) of every file under folder, sorted; recursive.
    static std::vector<std::string> List(std::string_view folder);
    static bool Exists(std::string_view path);
    // Whether file, with every link followed, is inside the assets root; logs the refusal
    // naming assetPath and where the file leads otherwise. Every loader of asset files asks it.
    static bool InsideRoot(const std::filesystem::path& file, std::string_view assetPath);

    static void ClearCache();
};

}  // namespace bx
