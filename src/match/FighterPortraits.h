#pragma once
// The fighters' pictures for the menus and the HUD, drawn from their own skeletons and skins:
//   - the avatar, head and shoulders in the guard on a square ("UI/MenuAvatar/<image>"), which
//     the HUD panels crop to their round frame and the fighter list shows;
//   - the card, the whole body in the entrance pose ("UI/SelectFighter/<image>"), for the
//     fighter screen.
// The fighter table's `image` of each fighter gets both, drawn with its `skin_name`; a power level
// whose avatar name is its own gets an avatar drawn with that level's skin. The random entry of
// the fighter list ("black") is a "?" over a dark silhouette in the same style. Drawing is
// deterministic: the same pictures every run. `brawlix portraits` writes them.
//
//   FighterPortraits portraits;
//   std::vector<FighterPortrait> list;
//   std::string error;
//   if (FighterPortraits::List(*ConfigDataManager::configFighter, "DARO", list, error))
//       for (const FighterPortrait& p : list) portraits.Write(p, "out");  // out/UI/MenuAvatar/...
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace bx {
struct RgbaImage;
class SkeletonData;
}  // namespace bx
class ConfigFighter;

struct FighterPortrait {
    std::string fighter;  // fighter table key ("DARO"); empty for the random entry
    std::string image;    // file name in both folders ("avatar_daro")
    std::string skin;     // skeleton skin; empty for the random entry
    int body = 0;         // which skeleton: 0 the standard body, 1 the alternative (skin_texture_id)
    bx::Color kiColor = bx::Color::White();  // the background's hue (the power level's aura)
    bool card = true;                        // a whole-body card too (not for a power level's own avatar)
    bool random = false;                     // the random entry's "?" silhouette

    bool operator==(const FighterPortrait&) const = default;
};

struct PortraitSettings {
    // Skeleton asset paths by body (the fighters' own).
    std::vector<std::string> skeletons;
    // The poses, as an animation and seconds into it.
    std::string avatarAnimation = "idle_3_1";  // the guard, fists up before the chin
    float avatarTime = 0;
    std::string cardAnimation = "Tranform_2_2";  // the entrance and victory pose: a fist thrown up
    float cardTime = 1.4f;                       // the pose it holds at its end

    PortraitSettings();
};

class FighterPortraits {
public:
    static constexpr int kAvatarSize = 128;                    // pixels, square
    static constexpr int kCardWidth = 192, kCardHeight = 288;  // pixels
    static constexpr int kSupersample = 4;                     // drawn 4x larger, averaged down
    static constexpr std::string_view kAvatarFolder = "UI/MenuAvatar/";
    static constexpr std::string_view kCardFolder = "UI/SelectFighter/";
    static constexpr std::string_view kRandomImage = "black";  // the random entry's image name
    static constexpr std::string_view kRandomKey = "random";   // asks List for the random entry

    // The pictures to draw: every fighter of the table in order, then the random entry; or only
    // the fighter named (table key, display name or index; kRandomKey for the random entry).
    // False, with error saying why, for a fighter the table does not hold.
    static bool List(const ConfigFighter& table, const std::string& fighter,
                     std::vector<FighterPortrait>& out, std::string& error);

    // The pictures; false (logged, naming the fighter and the skeleton) when its skeleton cannot
    // be loaded. An unknown skin is logged and the default skin is drawn.
    bool RenderAvatar(const FighterPortrait& portrait, bx::RgbaImage& out) const;
    bool RenderCard(const FighterPortrait& portrait, bx::RgbaImage& out) const;
    // Draws the avatar (and the card) and writes them under root at their asset paths
    // (root/UI/MenuAvatar/<image>.png); false (logged) when one cannot be drawn or written.
    bool Write(const FighterPortrait& portrait, const std::filesystem::path& root) const;

    PortraitSettings settings;

private:
    bool Render(const FighterPortrait& portrait, bool card, bx::RgbaImage& out) const;
};
