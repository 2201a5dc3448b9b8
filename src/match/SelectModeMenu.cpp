/*
 * Builds the mode screen and turns clicks, keys and gamepad presses into one chosen entry. Preload
 * creates the widgets and wires their clicks, then Init binds the profile to choice and writes the
 * balances into those widgets, so Preload has to come first. What is selected lives in twoPlayers_
 * and choice; the select and difficulty handlers change that state and then call UpdateModeUI,
 * which repaints from it. Update presses the same buttons a pointer would, so sound and handling
 * are shared. OnContinue reads the state to decide which screen follows.
 */
#include "match/SelectModeMenu.h"

#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "flow/TournamentManager.h"
#include "match/GlobalGUI.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/TranslatedText.h"
#include "ui/CanvasManager.h"
#include "ui/DialogManager.h"
#include "ui/MenuSound.h"

using namespace select_ui;

namespace {
// These words are identifiers as well as object names: they complete translation keys such as
// "MODE_" + "VERSUS" and "MODE_NAME_" + "VERSUS". Changing one here means changing the matching
// keys in the texts. A mode outside the five gives an empty string.
const char* ModeLabel(GameMode mode) {
    switch (mode) {
        case GameMode::VERSUS:
            return "VERSUS";
        case GameMode::ARCADE:
            return "ARCADE";
        case GameMode::TOURNAMENT:
            return "TOURNAMENT";
        case GameMode::SURVIVAL:
            return "SURVIVAL";
        case GameMode::TRANING:
            return "TRAINING";
        default:
            return "";
    }
}
}  // namespace

void SelectModeMenu::Preload() {
    bx::World& w = world();
    bx::GameObject* root = &gameObject();
    Panel(w, root, "BACKDROP", {0, 0}, {1280, 720}, {0.07f, 0.09f, 0.22f, 1}, {0.02f, 0.02f, 0.06f, 1}, 0);
    Translate(&Text(w, root, "TITLE", "", {0, 24}, {800, 70}, 52, kGold)->gameObject(), "MODE_TITLE");
    ZenieText = Text(w, root, "ZENI", "", {-460, 36}, {300, 40}, 26, kGold);
    DiamondText = Text(w, root, "DIAMOND", "", {460, 36}, {300, 40}, 26, kCyan);
    // The order here has to match ModeSelection::kModes, because button i is created for
    // kModes[i]. If the two drift apart, VersusButton would hold another mode's button and
    // ModeButton would highlight the wrong one.
    bx::Button** buttons[] = {&VersusButton, &ArcadeButton, &TournamentButton, &SurvivalButton,
                              &TrainingButton};
    // The centres are 210 apart: -525, -315, -105, 105 and 315. The two players button at 525
    // completes a row of six that is symmetrical about the centre, with gaps of 14 between buttons
    // 196 wide.
    for (int i = 0; i < 5; ++i) {
        const GameMode mode = ModeSelection::kModes[i];
        *buttons[i] = Button(w, root, ModeLabel(mode), "", {-525.f + 210.f * float(i), 130}, {196, 84}, 24);
        Translate(&(*buttons[i])->gameObject(), "MODE_" + std::string(ModeLabel(mode)));
        (*buttons[i])->onClick.Add([this, mode] {
            PlayMenuSound("CHOOSE");
            OnSelectMode(mode);
        });
    }
    TwoPlayersButton = Button(w, root, "TWO_PLAYERS", "", {525, 130}, {196, 84}, 24);
    Translate(&TwoPlayersButton->gameObject(), "TWO_PLAYERS_MODE");
    TwoPlayersButton->onClick.Add([this] {
        PlayMenuSound("CHOOSE");
        OnSelectTwoPlayers();
    });
    bx::Image* info = Panel(w, root, "INFO", {0, 250}, {900, 260}, {0.12f, 0.15f, 0.34f, 0.95f},
                            {0.04f, 0.05f, 0.12f, 0.95f}, 20);
    bx::GameObject* box = &info->gameObject();
    ModeNameText = Text(w, box, "NAME", "", {0, 14}, {860, 56}, 40, kGold);
    RuleText = Text(w, box, "RULE", "", {0, 74}, {840, 110}, 24, bx::Color::White());
    rewardBox_ =
        &Panel(w, box, "REWARD", {0, 196}, {280, 48}, {0.3f, 0.22f, 0.05f, 1}, {0.15f, 0.1f, 0.02f, 1}, 12)
             ->gameObject();
    ZenniRewardText = Text(w, rewardBox_, "TEXT", "", {0, 0}, {280, 48}, 26, kGold);
    // Shares its place in the info panel with the zeni reward box, so the two would overlap if
    // both were shown. UpdateModeUI sets which is visible from the view's flags.
    fighterReward_ = &Panel(w, box, "FIGHTER_REWARD", {0, 196}, {420, 48}, {0.3f, 0.12f, 0.34f, 1},
                            {0.12f, 0.04f, 0.16f, 1}, 12)
                          ->gameObject();
    fighterRewardText_ = Text(w, fighterReward_, "TEXT", "", {0, 0}, {420, 48}, 24, kGold);
    DifficultyButton = Button(w, root, "DIFFICULTY", "", {0, 540}, {320, 70}, 26);
    // The label is the child that select_ui::Button creates under this name. It is kept because
    // UpdateModeUI rewrites it with the current difficulty, where the other buttons get a fixed
    // translation.
    DifficultyText = DifficultyButton->gameObject().FindChild("LABEL")->GetComponent<bx::TextWidget>();
    DifficultyButton->onClick.Add([this] {
        PlayMenuSound("CHOOSE");
        OnDifficultChange();
    });
    BackButton = Button(w, root, "BACK", "", {-420, 624}, {220, 70});
    Translate(&BackButton->gameObject(), "BACK_BTN");
    BackButton->onClick.Add([this] {
        PlayMenuSound("BACK");
        OnBack();
    });
    ContinueButton = Button(w, root, "CONTINUE", "", {420, 624}, {260, 70});
    Translate(&ContinueButton->gameObject(), "CONTINUE_BTN");
    Tint(ContinueButton, kSelected);
    ContinueButton->onClick.Add([this] {
        PlayMenuSound("CLICK");
        OnContinue();
    });
    keysHint_ = Translate(&Text(w, root, "KEYS", "", {0, 690}, {1200, 26}, 16, kCyan)->gameObject(),
                          "MODE_KEYS_HINT");
    // The choice does its saving through this callback. It captures nothing, so it does not depend
    // on the life of this menu.
    choice.saveProfile = [] { DataManager::I().SaveGameData(); };
}

// The profile pointer refers to the live save data and is set before UpdateModeUI asks the choice
// for its view. The balances are written here and not in UpdateModeUI, so they show the amounts as
// of the latest Init.
void SelectModeMenu::Init(const UIParams*) {
    DataManager& data = DataManager::I();
    choice.profile = &data.saveData;
    // ::Text looks up a translated text by key, while the unqualified Text in Preload is
    // select_ui's widget builder. Keep the leading colons when adding lines here.
    ZenieText->SetText(FillPlaceholders(::Text("MODE_ZENI_AMOUNT"), {std::to_string(data.zeni())}));
    DiamondText->SetText(FillPlaceholders(::Text("MODE_DIAMOND_AMOUNT"), {std::to_string(data.diamond())}));
    UpdateModeUI();
}

// Gives null for a mode without a button. Tint accepts that, but a caller that clicks the result
// must pass one of the modes in kModes.
bx::Button* SelectModeMenu::ModeButton(GameMode mode) const {
    switch (mode) {
        case GameMode::VERSUS:
            return VersusButton;
        case GameMode::ARCADE:
            return ArcadeButton;
        case GameMode::TOURNAMENT:
            return TournamentButton;
        case GameMode::SURVIVAL:
            return SurvivalButton;
        case GameMode::TRANING:
            return TrainingButton;
        default:
            return nullptr;
    }
}

void SelectModeMenu::ShowKeysHint(bool difficulty) {
    // Up and Down name the difficulty only while there is one to change.
    const char* key = difficulty ? "MODE_KEYS_HINT" : "MODE_KEYS_HINT_NO_DIFFICULTY";
    // UpdateModeUI runs after each selection, so a hint that already has the right key is left as
    // it is.
    if (!keysHint_ || keysHint_->param == key) return;
    keysHint_->param = key;
    keysHint_->Refresh();
}

// Repaints the screen from the current state and changes none of it, so it can be called again at
// any time after Preload and Init.
void SelectModeMenu::UpdateModeUI() {
    Tint(TwoPlayersButton, twoPlayers_ ? kSelected : kNormal);
    // Two players is not a GameMode, so it is painted here without asking the choice, whose mode
    // stays stored but is not highlighted. Whatever this branch hides must be set again in the
    // mode path below, or it would stay hidden after a return to a mode.
    if (twoPlayers_) {
        ShowKeysHint(false);
        ModeNameText->SetText(::Text("TWO_PLAYERS_MODE"));
        RuleText->SetText(::Text("TWO_PLAYERS_RULE"));
        DifficultyButton->gameObject().SetActive(false);
        rewardBox_->SetActive(false);
        if (fighterReward_) fighterReward_->SetActive(false);
        for (GameMode mode : ModeSelection::kModes) Tint(ModeButton(mode), kNormal);
        return;
    }
    const ModeSelection::View view = choice.UpdateModeUI();
    // The mode's name and rule as the current language words them (the table's are English).
    const std::string mode(ModeLabel(choice.mCurrentGameMode));
    ModeNameText->SetText(::Text("MODE_NAME_" + mode));
    RuleText->SetText(::Text("MODE_RULE_" + mode));
    // The view's difficulty is the tail of a translation key, so a new difficulty needs a text of
    // its own under "DIFFICULTY_".
    DifficultyText->SetText(::Text("DIFFICULTY_" + view.difficulty));
    // Hiding the button also switches off up and down, since Update checks that it is active
    // before clicking it.
    DifficultyButton->gameObject().SetActive(view.difficultyShown);
    ShowKeysHint(view.difficultyShown);
    rewardBox_->SetActive(view.zeniRewardShown);
    ZenniRewardText->SetText(FillPlaceholders(::Text("MODE_ZENI_REWARD"), {view.zeniReward}));
    if (fighterReward_) fighterReward_->SetActive(view.fighterRewardShown);
    if (fighterRewardText_)
        fighterRewardText_->SetText(
            FillPlaceholders(::Text("TOURN_FIGHTER_REWARD"), {TournamentManager::sFighterRewardName}));
    for (GameMode mode : ModeSelection::kModes)
        Tint(ModeButton(mode), mode == choice.mCurrentGameMode ? kSelected : kNormal);
}

void SelectModeMenu::OnSelectTwoPlayers() {
    twoPlayers_ = true;
    UpdateModeUI();
}

// The flag is cleared before the repaint; otherwise UpdateModeUI would take its two players branch
// and the chosen mode would not appear.
void SelectModeMenu::OnSelectMode(GameMode mode) {
    twoPlayers_ = false;
    choice.OnSelectMode(mode);
    UpdateModeUI();
}

void SelectModeMenu::OnDifficultChange() {
    choice.OnDifficultChange();
    UpdateModeUI();
}

void SelectModeMenu::OnContinue() {
    // This path returns before choice.OnContinue, so it does not reach the tournament or surrender
    // cases below.
    if (twoPlayers_) {
        // A new session of two players: the score starts again.
        GameManager& game = GameManager::I();
        game.twoPlayerWins = {};
        game.twoPlayers = true;
        Orvelkit::CanvasManager::Push("TwoPlayerSelectMenu");
        return;
    }
    // The mode is copied into the lambda because the dialog's button can run it after this
    // function has returned.
    const GameMode mode = choice.mCurrentGameMode;
    const auto toFighters = [mode] {
        UIParams params{std::any(mode)};
        Orvelkit::CanvasManager::Push("SelectFighterMenu", &params);
    };
    switch (choice.OnContinue()) {
        case ModeSelection::Next::Tournament:
            GlobalGUI::I().CoverThenPush("TournamentMainMenu");
            return;
        // The braces give params its own scope; without them the jump to the next case would skip
        // its initialisation and not compile.
        case ModeSelection::Next::ConfirmSurrender: {
            MessageWithOptionDialogParams params;
            params.msg = ::Text("NOTIFY_TOURN");
            params.option = ::Text("YES_BTN");
            params.defaultOption = ::Text("NO_BTN");
            // The tournament is given up first and the fighter screen opened second, with the mode
            // that was selected when Continue was pressed. The back answer does not surrender: it
            // refreshes the menu and the player stays here.
            params.OnOptionButton = [toFighters] {
                TournamentManager::I().Surrender();
                toFighters();
            };
            params.OnBackButton = [] { Orvelkit::CanvasManager::RefreshMenu(); };
            DialogManager::Show(DialogIndex::MessageWithOptionDialog, &params);
            return;
        }
        case ModeSelection::Next::FighterSelect:
            toFighters();
            return;
    }
}

// The whole Menu layer is emptied before the main menu is pushed, so this screen does not remain
// beneath it.
void SelectModeMenu::OnBack() {
    Orvelkit::CanvasManager::PopAllLayer(eUILayer::Menu);
    Orvelkit::CanvasManager::Push("MainMenu");
}

void SelectModeMenu::Update() {
    // Keys count just while this menu is on top with no popup or dialog open. Without this, Enter
    // in the surrender dialog would also press Continue underneath.
    if (Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu) != this ||
        Orvelkit::CanvasManager::IsPopupShown() || DialogManager::CurrentDialog())
        return;
    if (ShownThisFrame()) return;  // the key that opened this screen was the last one's
    const Nav nav = ReadNav();
    // One action is taken per frame, in the order sideways, difficulty, confirm, back. Right and
    // Enter in the same frame move the cursor and do not continue.
    if (nav.dx) {
        // Six entries in a row: the five modes, then two players.
        int i = 0;
        if (twoPlayers_) {
            i = 5;
        } else {
            while (i < 5 && ModeSelection::kModes[i] != choice.mCurrentGameMode) ++i;
        }
        // Adding 6 keeps the sum positive so both ends wrap: left from 0 gives (0 - 1 + 6) % 6 =
        // 5, two players, and right from 5 gives (5 + 1 + 6) % 6 = 0, the first mode. The click
        // selects the entry at once, so moving the cursor and choosing are the same step.
        i = ((i % 6) + nav.dx + 6) % 6;
        (i == 5 ? TwoPlayersButton : ModeButton(ModeSelection::kModes[i]))->Click();
    } else if (nav.dy && DifficultyButton->gameObject().activeInHierarchy()) {
        // Up and down do the same thing: either one presses the button, which steps the difficulty
        // in its single direction.
        DifficultyButton->Click();
    } else if (nav.confirm) {
        ContinueButton->Click();
    } else if (nav.back) {
        BackButton->Click();
    }
}
