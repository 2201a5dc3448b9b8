#pragma once
// Opens the pause menu during a fight: on the pause key (Escape), the gamepad's Start, and when
// the window loses focus (the player looked away). Never a second one: with the pause menu open,
// the key and Start resume the fight instead (unless a dialog such as the help is over it), and
// losing focus again does nothing. Only while the match says the fight can be paused. The HUD's
// pause button opens it through Open too, so no way in opens a second one. The menu (and the help
// it opens) is made ready when the opener starts, so pausing in a fight loads nothing.
//
//   battleScene->AddComponent<PauseMenuOpener>();
//   PauseMenuOpener::Open();   // the pause button
#include "platform/core/Component.h"

class PauseMenu;

class PauseMenuOpener : public bx::Component {
public:
    // Opens the pause menu of the current world if the fight can be paused and it is not open
    // already; the open menu, or null.
    static PauseMenu* Open();
    // The open pause menu, or null.
    static PauseMenu* OpenMenu();

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
};
