#pragma once
// The settings: sound, music and vibration (kept in the profile and used at once), the window's
// fullscreen switch (a desktop preference), the place of the language choice, the controls, and
// the rate, fan-page and more-games buttons (pages whose addresses are settings).
#include <string>

#include "ui/BaseUIMenu.h"
#include "ui/UIParts.h"

namespace bx {
class Button;
class Dropdown;
}  // namespace bx
class ToggleButton;

class SettingMenu : public BaseUIMenu {
public:
    static constexpr const char* kIdentifier = "SettingMenu";
    static constexpr const char* kFullscreenKey = "Fullscreen";  // stored preference, 1 = fullscreen

    bx::Button* BackButton = nullptr;
    ToggleButton* SoundToggle = nullptr;
    ToggleButton* MusicToggle = nullptr;
    ToggleButton* VibrateToggle = nullptr;
    ToggleButton* FullscreenToggle = nullptr;
    bx::Button* ControlButton = nullptr;
    bx::Button* FBButton = nullptr;        // the fan page
    bx::Button* MoreGameButton = nullptr;  // the maker's other games
    bx::Button* RateButton = nullptr;      // the store page, to rate the game
    bx::Dropdown* Language = nullptr;

    void Preload() override;
    void Init(const UIParams* initParams) override;

    // The stored fullscreen choice, and applying it to the window (none when headless).
    static bool IsFullscreen();
    static void SetFullscreen(bool on);

    // Fields: those of a menu, and the child paths back, sound, music, vibrate, fullscreen,
    // controls, rate, fanPage, moreGames, language.
    void ReadFields(bx::FieldReader& fields) override;

private:
    UIParts parts;
    std::string backPath_, soundPath_, musicPath_, vibratePath_, fullscreenPath_, controlsPath_, ratePath_,
        fanPagePath_, moreGamesPath_, languagePath_;
};
