/*
 * Connects the settings screen's widgets to the services that hold the settings. ReadFields takes
 * the widget paths from the prefab's fields, Preload uses them to find the widgets and adds the
 * click and language handlers, and Init loads the current values each time it runs. The order
 * matters, since Preload needs the paths and Init needs the widgets. Sound, music and vibration
 * are read from DataManager, while fullscreen is kept in Preferences. Widgets are checked for null
 * before use, so a layout without one of them still works.
 */
#include "match/SettingMenu.h"

#include "data/DataManager.h"
#include "match/GlobalGUI.h"
#include "platform/app/Application.h"
#include "platform/storage/Preferences.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "services/AudioManager.h"
#include "services/LanguageManager.h"
#include "services/Q_Interface.h"
#include "ui/CanvasManager.h"
#include "ui/ControlsMenu.h"
#include "ui/MenuSound.h"
#include "ui/ToggleButton.h"
#include "ui/UIParts.h"

// The paths are just stored here; the lookup waits until Preload. The field names are part of the
// prefab's format, so renaming one means changing the prefab too.
void SettingMenu::ReadFields(bx::FieldReader& fields) {
    BaseUIMenu::ReadFields(fields);
    parts.From(fields);
    fields.Read("back", backPath_);
    fields.Read("sound", soundPath_);
    fields.Read("music", musicPath_);
    fields.Read("vibrate", vibratePath_);
    fields.Read("fullscreen", fullscreenPath_);
    fields.Read("controls", controlsPath_);
    fields.Read("rate", ratePath_);
    fields.Read("fanPage", fanPagePath_);
    fields.Read("moreGames", moreGamesPath_);
    fields.Read("language", languagePath_);
}

// With nothing stored the default 0 means windowed, and a stored value other than 1 also counts as
// windowed.
bool SettingMenu::IsFullscreen() {
    return bx::Preferences::Shared().GetInt(kFullscreenKey, 0) == 1;
}

// The choice is saved before it is applied. When no application is running, it is still stored for
// IsFullscreen to read later.
void SettingMenu::SetFullscreen(bool on) {
    bx::Preferences& preferences = bx::Preferences::Shared();
    preferences.SetInt(kFullscreenKey, on ? 1 : 0);
    preferences.Save();
    if (bx::Application* app = bx::Application::Current()) app->SetFullscreen(on);
}

void SettingMenu::Preload() {
    bx::GameObject& root = gameObject();
    BackButton = parts.Find<bx::Button>(root, backPath_, "back", "Button");
    SoundToggle = parts.Find<ToggleButton>(root, soundPath_, "sound", "ToggleButton");
    MusicToggle = parts.Find<ToggleButton>(root, musicPath_, "music", "ToggleButton");
    VibrateToggle = parts.Find<ToggleButton>(root, vibratePath_, "vibrate", "ToggleButton");
    FullscreenToggle = parts.Find<ToggleButton>(root, fullscreenPath_, "fullscreen", "ToggleButton", false);
    ControlButton = parts.Find<bx::Button>(root, controlsPath_, "controls", "Button");
    RateButton = parts.Find<bx::Button>(root, ratePath_, "rate", "Button", false);
    FBButton = parts.Find<bx::Button>(root, fanPagePath_, "fanPage", "Button", false);
    MoreGameButton = parts.Find<bx::Button>(root, moreGamesPath_, "moreGames", "Button", false);
    Language = parts.Find<bx::Dropdown>(root, languagePath_, "language", "Dropdown", false);
    // A path already set is kept; the back button's own path is just the fallback.
    if (backButtonPath.empty()) backButtonPath = backPath_;  // Escape and B press the same button
    if (BackButton)
        BackButton->onClick.Add([this] {
            PlayMenuSound("CHOOSE");
            Pop();
        });
    if (ControlButton)
        ControlButton->onClick.Add([] {
            PlayMenuSound("CLICK");
            Orvelkit::CanvasManager::Push(ControlsMenu::kIdentifier);
        });
    // The pages: the click first, then the service object opens the page (or says it has none).
    const auto page = [](bx::Button* button, void (Q_Interface::*open)()) {
        // The check sits inside the helper so that the three calls below can pass a button that
        // was not found.
        if (!button) return;
        button->onClick.Add([open] {
            PlayMenuSound("CLICK");
            (Q_Interface::I().*open)();
        });
    };
    page(RateButton, &Q_Interface::OnRate);
    page(FBButton, &Q_Interface::OnFanPage);
    page(MoreGameButton, &Q_Interface::OnMoreGame);
    // The list's entries are the languages in their order; a choice applies at once to what is
    // on screen (the labels follow by themselves, the on/off labels are refreshed here).
    if (Language)
        Language->onValueChanged.Add([this](int index) {
            // The language is switched first, because the refresh below has to pick up the on and
            // off labels in the new one.
            LanguageManager::I().SelectLanguage(LanguageFromInt(index));
            for (ToggleButton* toggle : {SoundToggle, MusicToggle, VibrateToggle, FullscreenToggle})
                if (toggle) toggle->Refresh();
        });
}

void SettingMenu::Init(const UIParams* /*initParams*/) {
    // The profile can change between two showings (a reset): read it every time.
    DataManager& data = DataManager::I();
    // Each toggle receives the current state and a callback for changes. These callbacks capture
    // nothing and fetch their service when they run.
    if (SoundToggle) SoundToggle->Init(data.isSoundOn(), [](bool on) { AudioManager::I().SetSoundOn(on); });
    if (MusicToggle)
        MusicToggle->Init(data.isMusicOn(), [](bool on) {
            AudioManager& audio = AudioManager::I();
            audio.SetMusicOn(on);  // off: silent at once
            // Switching music off stops the track, so switching it on has to start one again; this
            // screen starts the main theme.
            if (on) audio.PlayMusic(MusicIndex::MAIN);
        });
    if (VibrateToggle)
        VibrateToggle->Init(data.isVibrateOn(), [](bool on) { DataManager::I().setVibrateOn(on); });
    if (FullscreenToggle) FullscreenToggle->Init(IsFullscreen(), [](bool on) { SetFullscreen(on); });
    // The index is the language's enum value, the reverse of LanguageFromInt in Preload.
    // Notification is off because this just shows the current language; with it on, the Preload
    // handler would select that language again.
    if (Language)
        Language->SetValue(static_cast<int>(LanguageManager::I().CurrentLanguage()), /*notify=*/false);
}
