/*
 * Stops the fight while the menu is open and undoes that on both ways out. Preload finds the
 * buttons by the paths ReadFields stored and wires their handlers, and Init then sets the time
 * scale to 0 and takes a hold in FightPause. OnResume gives back this menu's hold and pops it,
 * while OnExit drops all holds, tells the match and asks for the menu scene. Whatever Init stops,
 * both of them have to start again.
 */
#include "match/PauseMenu.h"

#include "match/IPausableMatch.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "services/TranslatedText.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/FightPause.h"
#include "ui/MenuSound.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}
}  // namespace

void PauseMenu::ReadFields(bx::FieldReader& fields) {
    BaseUIMenu::ReadFields(fields);
    parts_.From(fields);
    fields.Read("HelpButton", helpPath_);
    fields.Read("ExitButton", exitPath_);
    fields.Read("ResumeButton", resumePath_);
    fields.Read("HomeButton", homePath_);
    fields.Read("CloseButton", closePath_);
    fields.Read("exitLabel", exitLabelPath_);
}

// The search is repeated at each call, so no pointer to a match is kept that could outlive it.
IPausableMatch* PauseMenu::FindMatch() const {
    return world().FindComponent<IPausableMatch>(/*includeInactive=*/true);
}

void PauseMenu::Preload() {
    bx::GameObject& root = gameObject();
    HelpButton = parts_.Find<bx::Button>(root, helpPath_, "HelpButton", "Button");
    ExitButton = parts_.Find<bx::Button>(root, exitPath_, "ExitButton", "Button");
    ResumeButton = parts_.Find<bx::Button>(root, resumePath_, "ResumeButton", "Button");
    // The one optional part: Init hides it when it is there, so a template may leave it out.
    HomeButton = parts_.Find<bx::Button>(root, homePath_, "HomeButton", "Button", /*required=*/false);
    CloseButton = parts_.Find<bx::Button>(root, closePath_, "CloseButton", "Button");
    exitLabel_ = parts_.Find<bx::TextWidget>(root, exitLabelPath_, "exitLabel", "TextWidget");
    const auto wire = [](bx::Button* button, const char* sound, auto action) {
        if (!button) return;
        button->clickSound.clear();  // the handler plays its own
        // Captured by value, since the handler outlives this call; the sound names are string
        // literals and last as long as the program.
        button->onClick.Add([sound, action] {
            PlayMenuSound(sound);
            action();
        });
    };
    wire(ResumeButton, "CLICK", [this] { OnResume(); });
    wire(CloseButton, "CLICK", [this] { OnResume(); });
    wire(ExitButton, "BACK", [this] { OnExit(); });
    wire(HelpButton, "CLICK", [] { DialogManager::Show(DialogIndex::HelpDialog); });
    // Opening the help in a fight loads nothing.
    DialogManager::Preload(DialogIndex::HelpDialog);
}

void PauseMenu::Init(const UIParams*) {
    IPausableMatch* match = FindMatch();
    if (!match)
        Log().warn("pause menu: no IPausableMatch in the world; EXIT shown, and exit only closes the menus");
    FightPause::Hold(this);  // the match's OnPause, unless the help already holds the fight
    world().SetTimeScale(0);
    // The null test comes first, so without a match the menu falls back to the plain exit label.
    const bool tournament = match && match->gameMode() == GameMode::TOURNAMENT;
    if (exitLabel_) Translate(&exitLabel_->gameObject(), tournament ? kQuitTournamentLabel : kExitLabel);
    if (HomeButton) HomeButton->gameObject().SetActive(false);
}

void PauseMenu::OnResume() {
    world().SetTimeScale(1);
    FightPause::Release(this);
    Pop();
}

void PauseMenu::OnExit() {
    // The time scale belongs to the world and not to this menu; left at 0, it would keep scaled
    // time standing still after the menu has closed.
    world().SetTimeScale(1);
    // Leaving: the fighters are not woken on the way out.
    FightPause::ReleaseAll(/*resume=*/false);
    // The match is told before the scene change is asked for, while it can still be found in this
    // world.
    if (IPausableMatch* match = FindMatch()) match->OnExitMatch();
    Orvelkit::CanvasManager::PopAllLayer(eUILayer::Menu);
    if (auto* loader = world().FindComponent<IMenuSceneLoader>(/*includeInactive=*/true))
        loader->LoadMenuScene();
    else
        Log().error(
            "pause menu: nothing loads the menu scene (no IMenuSceneLoader in the world); staying here");
}
