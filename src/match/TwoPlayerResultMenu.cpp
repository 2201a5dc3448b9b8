/*
 * Shows who won a two-player match and the running score, then leads to a rematch, the fighter
 * selection or the main menu. Preload builds the widgets and connects the buttons, and Init fills
 * in the texts, so Preload has to run first. The three button handlers share leaving_: the first
 * press sets it and later ones are ignored until Init clears it.
 */
#include "match/TwoPlayerResultMenu.h"

#include <string>

#include "flow/GameManager.h"
#include "match/InGameManager.h"
#include "match/MatchScenes.h"
#include "match/SelectWidgets.h"
#include "match/TwoPlayerSelectMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "ui/MenuSound.h"

using namespace select_ui;

void TwoPlayerResultMenu::Preload() {
    bx::World& w = world();
    bx::GameObject* root = &gameObject();
    Panel(w, root, "SHADE", {0, 0}, {1280, 720}, {0, 0, 0, 0.55f}, {0, 0, 0, 0.75f}, 0);
    bx::Image* box = Panel(w, root, "BOX", {0, 120}, {760, 430}, {0.12f, 0.15f, 0.34f, 0.97f},
                           {0.04f, 0.05f, 0.12f, 0.97f}, 20);
    bx::GameObject* panel = &box->gameObject();
    winnerText = Text(w, panel, "WINNER", "", {0, 30}, {720, 70}, 54, kGold);
    Text(w, panel, "SCORE_TITLE", Text("TWO_PLAYERS_SCORE"), {0, 120}, {720, 36}, 26, kCyan);
    scoreText = Text(w, panel, "SCORE", "", {0, 160}, {720, 80}, 64, bx::Color::White());
    rematchButton = Button(w, panel, "REMATCH", Text("TWO_PLAYERS_REMATCH"), {0, 270}, {340, 60}, 26);
    // This button and the next sit 380 apart and are 340 wide, which leaves a gap of 40 between
    // them.
    changeButton =
        Button(w, panel, "CHANGE", Text("TWO_PLAYERS_CHANGE_FIGHTERS"), {-190, 350}, {340, 56}, 22);
    menuButton = Button(w, panel, "MENU", Text("TWO_PLAYERS_MENU"), {190, 350}, {340, 56}, 22);
    Tint(rematchButton, kSelected);
    rematchButton->onClick.Add([this] { OnRematch(); });
    changeButton->onClick.Add([this] { OnChangeFighters(); });
    menuButton->onClick.Add([this] { OnMenu(); });
    // These paths repeat the object names given above, starting below this menu's own object;
    // renaming a button or the box means changing them too.
    focusOrder = {"BOX/REMATCH", "BOX/CHANGE", "BOX/MENU"};
    backButtonPath = "BOX/MENU";
}

void TwoPlayerResultMenu::Init(const UIParams*) {
    leaving_ = false;
    const GameManager& game = GameManager::I();
    // The running match is asked first; the result kept in GameManager serves when no match
    // exists.
    const bool firstWon = InGameManager::Exists() ? InGameManager::I().playerWon() : game.isWin;
    winnerText->SetText(Text(firstWon ? "TWO_PLAYERS_P1_WINS" : "TWO_PLAYERS_P2_WINS"));
    // With wins of 2 and 1 the middle of the line reads "2 - 1", the first player's count on the
    // left beside that player's name.
    scoreText->SetText(Text("TWO_PLAYERS_P1") + "  " + std::to_string(game.twoPlayerWins[0]) + " - " +
                       std::to_string(game.twoPlayerWins[1]) + "  " + Text("TWO_PLAYERS_P2"));
}

void TwoPlayerResultMenu::OnRematch() {
    if (leaving_) return;
    leaving_ = true;
    PlayMenuSound("CLICK");
    EnterMatch(world());
}

void TwoPlayerResultMenu::OnChangeFighters() {
    if (leaving_) return;
    leaving_ = true;
    PlayMenuSound("CLICK");
    GameManager& game = GameManager::I();
    game.ClearToMenu();
    // Set after ClearToMenu, so the fighter selection is the value that stands whatever the
    // clearing does to it.
    game.defaultMenu = TwoPlayerSelectMenu::kIdentifier;
    if (InGameManager::Exists()) InGameManager::I().ChangeScene();
}

// Unlike OnChangeFighters, this leaves the two-player mode: the flag in GameManager and the one in
// its settings are both switched off before the scene changes.
void TwoPlayerResultMenu::OnMenu() {
    if (leaving_) return;
    leaving_ = true;
    PlayMenuSound("BACK");
    GameManager& game = GameManager::I();
    game.twoPlayers = false;
    game.settings.twoPlayers = false;
    game.ClearToMainMenu();
    if (InGameManager::Exists()) InGameManager::I().ChangeScene();
}
