/*
 * Builds the plain screens a match ends on and keeps them on a stack of named menus. Pushing one
 * of the two reward names reads the result from GameManager and the revival count from
 * InGameManager, and makes a screen whose choices carry their own actions; other names get an
 * entry without a screen. A key press, a button click and Choose all end in Run, which lets one
 * choice through per screen. The reward actions first take their menus off the stack and then tell
 * the managers what comes next, so the screen is already on its way out when the match goes on or
 * the scene changes.
 */
#include "match/StandInMenus.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include "flow/GameManager.h"
#include "flow/TournamentManager.h"
#include "match/InGameGUI.h"
#include "match/InGameManager.h"
#include "match/SelectWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWidget.h"
#include "services/LanguageManager.h"
#include "services/Q_Interface.h"

namespace {
// Looked up on the first call; later calls reuse the same reference.
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}
}  // namespace

// ---- StandInScreen ---------------------------------------------------------------------------------

StandInScreen* StandInScreen::Make(bx::World& world, bx::GameObject* parent, std::string name,
                                   std::string title, std::string body, std::vector<Choice> choices,
                                   int layer) {
    bx::GameObject* root = world.CreateObject(name, parent);
    root->AddComponent<bx::Canvas>()->SetSorting(layer);
    root->AddComponent<bx::RectTransform>()->SetStretch();
    auto* screen = root->AddComponent<StandInScreen>();
    screen->title_ = title;
    screen->choices_ = std::move(choices);

    bx::GameObject* dim = world.CreateObject("DIM", root);
    dim->AddComponent<bx::RectTransform>()->SetStretch();
    dim->AddComponent<bx::Image>()->color = bx::Color{0.02f, 0.03f, 0.08f, 0.72f};

    const float panelHeight = 370;
    bx::GameObject* panel = world.CreateObject("PANEL", root);
    panel->AddComponent<bx::RectTransform>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {640, panelHeight});
    auto* look = panel->AddComponent<bx::Image>();
    look->color = bx::Color{0.09f, 0.11f, 0.24f, 0.96f};
    look->colorBottom = bx::Color{0.03f, 0.04f, 0.09f, 0.96f};
    look->gradient = true;
    look->cornerRadius = 18;
    look->outlineWidth = 3;
    look->outlineColor = bx::Color{0.96f, 0.77f, 0.26f, 1};

    select_ui::Text(world, panel, "TITLE", title, {0, 28}, {600, 70}, 54, bx::Color{0.96f, 0.77f, 0.26f, 1});
    select_ui::Text(world, panel, "BODY", body, {0, 108}, {580, 110}, 24, bx::Color::White());

    const float width = 250, gap = 24;
    const size_t n = screen->choices_.size();
    // The row is centred on the panel: two choices give 2 * 250 + 24 = 524, so the button centres
    // lie at -137 and 137. A single choice lands at 0.
    const float total = float(n) * width + float(n > 0 ? n - 1 : 0) * gap;
    for (size_t i = 0; i < n; ++i) {
        bx::GameObject* b = world.CreateObject("BUTTON_" + screen->choices_[i].label, panel);
        b->AddComponent<bx::RectTransform>()->SetAnchored(
            {0.5f, 0}, {-total * 0.5f + width * 0.5f + float(i) * (width + gap), 250}, {width, 72},
            {0.5f, 0});
        auto* image = b->AddComponent<bx::Image>();
        image->color = bx::Color{0.98f, 0.62f, 0.16f, 1};
        image->colorBottom = bx::Color{0.78f, 0.28f, 0.06f, 1};
        image->gradient = true;
        image->cornerRadius = 14;
        image->outlineWidth = 2;
        image->outlineColor = bx::Color{0, 0, 0, 0.6f};
        auto* button = b->AddComponent<bx::Button>();
        // The handler holds an index into choices_, so the list must keep its order once the
        // buttons exist.
        button->onClick.Add([screen, i] { screen->Run(i); });
        bx::TextWidget* label = select_ui::Text(world, b, "LABEL", screen->choices_[i].label, {0, 0},
                                                {width, 72}, 30, bx::Color::White());
        // Stretching makes the label follow the button's rectangle instead of the place and size
        // passed to Text.
        label->gameObject().GetComponent<bx::RectTransform>()->SetStretch();
    }
    // Which key picks which choice, under the buttons.
    std::string keys;
    // Choices without a first key are left out, and a second key is not named: CONTINUE shows
    // Return but not the keypad's Enter.
    for (const Choice& c : screen->choices_) {
        if (!c.key) continue;
        if (!keys.empty()) keys += "     ";
        keys += std::string(SDL_GetScancodeName(static_cast<SDL_Scancode>(c.key))) + ": " + c.label;
    }
    if (!keys.empty())
        select_ui::Text(world, panel, "KEYS", keys, {0, 322}, {600, 30}, 18, bx::Color{0.61f, 0.94f, 1, 1});
    return screen;
}

// The first equal label wins. The result tells whether the label was found; Run still applies its
// own one-choice rule.
bool StandInScreen::Choose(std::string_view label) {
    for (size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i].label == label) {
            Run(i);
            return true;
        }
    }
    return false;
}

void StandInScreen::Run(size_t index) {
    // A click and a key press can both arrive before the screen is gone; the flag lets just the
    // first one act. It is set before the action runs, so an action that comes back here is
    // stopped too.
    if (chosen_ || index >= choices_.size()) return;
    chosen_ = true;
    // The action may destroy this screen: it runs from a copy.
    std::function<void()> action = choices_[index].action;
    if (action) action();
}

void StandInScreen::Update() {
    const bx::Input& input = bx::Input::Shared();
    for (size_t i = 0; i < choices_.size(); ++i) {
        const Choice& c = choices_[i];
        if ((c.key && input.KeyPressed(c.key)) || (c.key2 && input.KeyPressed(c.key2))) {
            // Leave at once after Run: the action may have destroyed this screen, and choices_
            // with it. When two choices share a key, the earlier one wins.
            Run(i);
            return;
        }
    }
}

// ---- StandInMenus ----------------------------------------------------------------------------------

std::string_view StandInMenus::TopMenuName() const {
    // The view points into the top entry's own string, so it must not be kept across a push or
    // pop.
    return menus_.empty() ? std::string_view{} : std::string_view{menus_.back().name};
}

StandInScreen* StandInMenus::topScreen() const {
    return menus_.empty() ? nullptr : menus_.back().screen;
}

// Destroying the root object takes the backdrop, panel and buttons with it. A screen already
// marked destroyed is left alone, and the pointer is cleared either way.
void StandInMenus::Close(Entry& entry) {
    if (entry.screen && !entry.screen->destroyed())
        entry.screen->world().Destroy(&entry.screen->gameObject());
    entry.screen = nullptr;
}

void StandInMenus::PushMenu(std::string_view name) {
    Entry entry{std::string(name), nullptr};
    // A menu with any other name still takes a place on the stack, so names and pops stay in step,
    // but topScreen() gives null for it.
    if (name == "RewardMenu" || name == "TournamentRewardMenu") entry.screen = MakeRewardMenu();
    Log().info("menus: {} pushed", name);
    menus_.push_back(std::move(entry));
}

void StandInMenus::PopMenu() {
    if (menus_.empty()) return;
    // The screen is closed while its entry still exists; pop_back alone would drop the pointer and
    // leave the screen standing.
    Close(menus_.back());
    menus_.pop_back();
}

void StandInMenus::PopAllMenus() {
    while (!menus_.empty()) PopMenu();
}

void StandInMenus::OnDestroy() {
    // The screens are children of this object and go with it.
    menus_.clear();
}

void StandInMenus::ShowInterstitial() {
    // Counts requests, whether or not an ad service is there to answer them.
    ++interstitials_;
    if (Q_Interface* ads = Q_Interface::Current()) {
        ads->Show_Intes_Ads();
        return;
    }
    Log().info("interstitial advertisement: no ad service in this run; none shown");
}

void StandInMenus::PlayerEndGame(bool isWin) {
    TournamentManager::I().PlayerEndGame(isWin);
}

StandInScreen* StandInMenus::MakeRewardMenu() {
    const GameManager& game = GameManager::I();
    const bool won = game.isWin;
    const bool inMatch = InGameManager::Exists();
    // Without a match the revivals count as used up, so REVIVE is not offered and a defeat reports
    // 0 left.
    const int used = inMatch ? InGameManager::I().RebornCounter : InGameManager::sMaxReborn;
    std::vector<StandInScreen::Choice> choices;
    if (!won && used < InGameManager::sMaxReborn) {
        choices.push_back({"REVIVE", SDL_SCANCODE_R, 0, [this] {
                               // This destroys the screen that owns the choice; the action goes on
                               // because Run works from a copy. Both Exists() checks are made at
                               // the press, as the match may have ended since the screen was
                               // built.
                               PopMenu();
                               if (InGameGUI::Exists()) InGameGUI::I().HideAll();
                               if (InGameManager::Exists()) InGameManager::I().Reborn(1);
                           }});
    }
    // The mode is fixed when the screen is built and copied into the action, while isWin is read
    // again at the press.
    const bool tournament = game.gameMode == GameMode::TOURNAMENT;
    choices.push_back({"CONTINUE", SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, [this, tournament] {
                           PopAllMenus();
                           if (tournament) {
                               // Back to the bracket with the match recorded in it.
                               TournamentManager::I().PlayerEndGame(GameManager::I().isWin);
                               GameManager::I().ClearToTournament();
                           } else {
                               GameManager::I().ClearToMenu();
                           }
                           // The scene change comes last, after the result is recorded and
                           // GameManager is cleared for the chosen way out.
                           if (InGameManager::Exists()) InGameManager::I().ChangeScene();
                       }});
    std::string body = Text(won ? "STANDIN_WON_BODY" : "STANDIN_LOST_BODY");
    if (!won)
        body += " " + FillPlaceholders(Text("STANDIN_REVIVALS_LEFT"),
                                       {std::to_string(InGameManager::sMaxReborn - used)});
    return StandInScreen::Make(world(), &gameObject(), "RewardMenu",
                               Text(won ? "HUD_YOU_WIN" : "HUD_YOU_LOSE"), body, std::move(choices),
                               bx::UiLayer::Menus);
}
