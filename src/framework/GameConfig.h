#pragma once
// Constants that several areas of the game share.
#include <string_view>

namespace GameConfig {

inline constexpr int MAX_ATK_COMBO = 4;           // steps of the melee combo
inline constexpr int CASINO_TIME_COOLDOWN = 900;  // seconds between free lucky spins
inline constexpr int BOOST_BONUS_TIME = 3;
inline constexpr int MAX_VIEW_ADS_REWARD = 20;  // rewarded ads a day unless remote settings say otherwise
inline constexpr std::string_view EFFECT_POOL_NAME = "InGameEffect";
inline constexpr std::string_view MAP_PATH = "Map/{0}";
inline constexpr std::string_view PLAYER_TEMPLATE_PATH = "Characters/PLAYER";
inline constexpr std::string_view NPC_TEMPLATE_PATH = "Characters/AI";
inline constexpr std::string_view FIGHETR_CONFIG_PATH = "CharacterInfo/{0}";
inline constexpr std::string_view MENU_AVATAR_PATH = "UI/MenuAvatar/{0}";
inline constexpr std::string_view INGAME_AVATAR_PATH = "UI/MenuAvatar/{0}";
inline constexpr float RESKIN_CONFIG_SPRITE_SCALE = 15.0f;
inline constexpr float RESKIN_CONFIG_BODY_SCALE = 1.0f;

}  // namespace GameConfig
