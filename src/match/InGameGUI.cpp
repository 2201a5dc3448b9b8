/*
 * Runs the battle HUD: it finds the parts in Awake, wires the buttons, and plays banners, combo
 * counters and end-of-fight sequences as routines and tweens. Hits reported by the fighters go to
 * CountHit, where the combo parent's active state decides whether a combo continues or starts
 * anew. ActEndFight hides the controls and starts one of two timed sequences, which move the
 * camera and then open a results menu or change the scene. Parts may be null, and the match
 * manager is looked up again after waits because it may be gone by then.
 */
#include "match/InGameGUI.h"

#include <cstdio>

#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "flow/GameManager.h"
#include "match/GlobalGUI.h"
#include "match/Hub.h"
#include "match/InGameManager.h"
#include "match/PauseMenuOpener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "services/AudioManager.h"
#include "services/LanguageManager.h"
#include "services/TranslatedText.h"
#include "skills/camera/CameraControl.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("match");
    return log;
}

constexpr bx::Vec3 kZero{0, 0, 0};
constexpr bx::Vec3 kOne{1, 1, 1};
constexpr float kComboStartScale = 0.8f;   // of the target scale, popped up to it
constexpr float kComboParentKick = 1.15f;  // the parent's own punch on every hit
constexpr float kComboParentSeconds = 0.15f;

// Unlike an optional part, an empty path is logged as an error here too. The caller gets null and
// carries on without that part of the HUD.
bx::GameObject* Child(bx::GameObject& root, const std::string& path, std::string_view field) {
    bx::GameObject* child = path.empty() ? nullptr : root.FindChild(path);
    if (!child)
        Log().error("{}: InGameGUI.{}: no child '{}'; that part of the HUD is missing", root.name(), field,
                    path);
    return child;
}

void Hide(bx::GameObject* o) {
    if (o) o->SetActive(false);
}

// Null when there is no match manager, and possibly null with one, so callers test the result on
// each use.
CameraControl* Camera() {
    return InGameManager::Exists() ? InGameManager::I().camControl : nullptr;
}
}  // namespace

void InGameGUI::ReadFields(bx::FieldReader& fields) {
    fields.Read("readyImg", readyPath_);
    fields.Read("fightImg", fightPath_);
    fields.Read("koImg", koPath_);
    fields.Read("winImg", winPath_);
    fields.Read("loseImg", losePath_);
    fields.Read("PauseBtn", pausePath_);
    fields.Read("CheatBar", cheatPath_);
    fields.Read("pushBtn", pushPath_);
    fields.Read("comboP1", comboPaths_[0]);
    fields.Read("comboP2", comboPaths_[1]);
    fields.Read("p1Hub", hubPaths_[0]);
    fields.Read("p2Hub", hubPaths_[1]);
}

void InGameGUI::Awake() {
    bx::GameObject& root = gameObject();
    if (bx::GameObject* p = Child(root, hubPaths_[0], "p1Hub")) p1Hub = p->GetComponent<Hub>();
    if (bx::GameObject* p = Child(root, hubPaths_[1], "p2Hub")) p2Hub = p->GetComponent<Hub>();
    readyImg = Child(root, readyPath_, "readyImg");
    fightImg = Child(root, fightPath_, "fightImg");
    koImg = Child(root, koPath_, "koImg");
    winImg = Child(root, winPath_, "winImg");
    loseImg = Child(root, losePath_, "loseImg");
    PauseBtn = Child(root, pausePath_, "PauseBtn");
    CheatBar = Child(root, cheatPath_, "CheatBar");
    pushBtn = Child(root, pushPath_, "pushBtn");
    // The combo entries point at this object's own public counters, so a count is visible through
    // both. Index 0 is the first player's counter and index 1 the opponent's.
    int* counters[2] = {&mHitCounterP1, &mHitCounterP2};
    for (size_t side = 0; side < 2; ++side) {
        Combo& c = combo_[side];
        c.counter = counters[side];
        c.parent = Child(root, comboPaths_[side], side == 0 ? "comboP1" : "comboP2");
        c.number = c.parent ? c.parent->FindChild("NUMBER") : nullptr;
        bx::GameObject* digits = c.number ? c.number->FindChild("DIGITS") : nullptr;
        c.text = digits ? digits->GetComponent<bx::TextWidget>() : nullptr;
        bx::GameObject* label = c.number ? c.number->FindChild("HITS") : nullptr;
        c.label = label ? label->GetComponent<TranslatedText>() : nullptr;
        // Without the text CountHit returns early, so the parent hidden below is never shown.
        if (c.parent && !c.text)
            Log().error("{}: InGameGUI: the combo counter has no NUMBER/DIGITS text; it stays hidden",
                        c.parent->name());
        Hide(c.parent);
    }
    ComboTextP1 = combo_[0].text;
    ComboTextP2 = combo_[1].text;
    for (bx::GameObject* banner : {readyImg, fightImg, koImg, winImg, loseImg}) {
        if (!banner) continue;
        // Zero scale is the starting point of the first pop-up. ReadyFX depends on it, as it does
        // not reset the scale itself.
        banner->SetLocalScale(kZero);
        Hide(banner);
    }
    Hide(PauseBtn);
    Hide(CheatBar);
    Hide(pushBtn);
    // Comes last because it uses the button objects found above.
    WireButtons();
}

void InGameGUI::WireButtons() {
    // A null path means the object itself carries the button; otherwise the button is on the named
    // child. A missing object or component gives null, and the handler is then not added.
    const auto button = [](bx::GameObject* o, const char* path) -> bx::Button* {
        bx::GameObject* b = o ? (path ? o->FindChild(path) : o) : nullptr;
        return b ? b->GetComponent<bx::Button>() : nullptr;
    };
    if (bx::Button* b = button(PauseBtn, nullptr)) b->onClick.Add([this] { OnPause(); });
    // Reacts to the press and not to the completed click, so a tap counts as soon as the finger
    // lands. It only sets a flag, which the input source turns into one tap at its next poll.
    if (bx::Button* b = button(pushBtn, nullptr)) b->onDown.Add([this] { PressPushButton(); });
    if (bx::Button* b = button(CheatBar, "WIN"))
        b->onClick.Add([] {
            // Checked at click time, since the manager may come and go while the HUD exists.
            if (InGameManager::Exists()) InGameManager::I().devEndFigher(true);
        });
    if (bx::Button* b = button(CheatBar, "LOSE"))
        b->onClick.Add([] {
            if (InGameManager::Exists()) InGameManager::I().devEndFigher(false);
        });
}

void InGameGUI::OnEnable() {
    // The flag keeps the source from being added twice when the HUD is enabled again.
    if (!pushTapAdded_) {
        bx::Input::Shared().AddSource(&pushTap_);
        pushTapAdded_ = true;
    }
}

void InGameGUI::OnDisable() {
    // The fade callbacks capture this object, so they must not outlive its active time.
    KillComboTweens(0);
    KillComboTweens(1);
    if (pushTapAdded_) {
        bx::Input::Shared().RemoveSource(&pushTap_);
        pushTapAdded_ = false;
    }
}

void InGameGUI::OnDestroy() {
    // The input system holds the address of a member, so it has to be removed before the object
    // goes. After OnDisable has done so, the flag makes this a no-op.
    if (pushTapAdded_) {
        bx::Input::Shared().RemoveSource(&pushTap_);
        pushTapAdded_ = false;
    }
}

// ---- Banners ----------------------------------------------------------------------------------------

void InGameGUI::ExcuteReadyFX() {
    StartRoutine(ReadyFX());
}
void InGameGUI::ExcuteFightFX() {
    StartRoutine(FightFX());
}
void InGameGUI::ExcuteWinFX() {
    StartRoutine(WinFX());
}
void InGameGUI::ExcuteLoseFX() {
    StartRoutine(LoseFX());
}

// Grows for 0.2 s, stays up until 1.0 s, shrinks for 0.2 s and is switched off at 1.5 s. Ending at
// zero scale leaves the banner ready for another run.
bx::Routine InGameGUI::ReadyFX() {
    AudioManager::I().PlaySound(MenuSoundIndex::READY);
    if (readyImg) {
        readyImg->SetActive(true);
        world().tweens().Scale(readyImg, kOne, kBannerScaleSeconds);
    }
    co_await bx::WaitForSeconds{1.0f};
    if (readyImg) world().tweens().Scale(readyImg, kZero, kBannerScaleSeconds);
    co_await bx::WaitForSeconds{0.5f};
    Hide(readyImg);
}

bx::Routine InGameGUI::FightFX() {
    AudioManager::I().PlaySound(MenuSoundIndex::FIGHT);
    if (fightImg) {
        fightImg->SetActive(true);
        // This banner is hidden at full size, so a second run has to put the scale back to zero
        // before growing it.
        fightImg->SetLocalScale(kZero);
        world().tweens().Scale(fightImg, kOne, kBannerScaleSeconds);
    }
    co_await bx::WaitForSeconds{1.0f};
    Hide(fightImg);
}

bx::Routine InGameGUI::WinFX() {
    // The knock-out banner appears after 1 s and stays for 2 s, then the win banner follows at 3
    // s. That one has no end here and stays until HideAll.
    co_await bx::WaitForSeconds{1.0f};
    if (koImg) {
        koImg->SetActive(true);
        koImg->SetLocalScale(kZero);
    }
    AudioManager::I().PlaySound(MenuSoundIndex::KO);
    if (koImg) world().tweens().Scale(koImg, kOne, kBannerScaleSeconds);
    co_await bx::WaitForSeconds{2.0f};
    Hide(koImg);
    if (winImg) {
        // Awake left the banner at zero scale; without this it would be active but invisible.
        winImg->SetLocalScale(kOne);
        winImg->SetActive(true);
        if (GameManager::I().twoPlayers) NameWinner(*winImg, 0);
    }
}

void InGameGUI::NameWinner(bx::GameObject& banner, int side) {
    // Inactive children are searched too, so the text is found whether or not it is showing. A
    // banner without a text keeps its picture only.
    if (auto* label = banner.GetComponentInChildren<bx::TextWidget>(/*includeInactive=*/true))
        label->SetText(Text(side == 0 ? "TWO_PLAYERS_P1_WINS" : "TWO_PLAYERS_P2_WINS"));
}

bx::Routine InGameGUI::LoseFX() {
    if (koImg) {
        // Active from the start, but at zero scale, so nothing is seen until the tween begins
        // after the first second.
        koImg->SetLocalScale(kZero);
        koImg->SetActive(true);
    }
    co_await bx::WaitForSeconds{1.0f};
    AudioManager::I().PlaySound(MenuSoundIndex::KO);
    if (koImg) world().tweens().Scale(koImg, kOne, kBannerScaleSeconds);
    co_await bx::WaitForSeconds{2.0f};
    Hide(koImg);
    // Two players: nobody lost to the computer; the second player's win is a win banner.
    bx::GameObject* banner = GameManager::I().twoPlayers && winImg ? winImg : loseImg;
    if (banner) {
        banner->SetLocalScale(kOne);
        banner->SetActive(true);
        // Only the shared win banner needs a name; the lose banner, also used when the win banner
        // is missing, is left as it is.
        if (banner == winImg) NameWinner(*banner, 1);
    }
}

void InGameGUI::HideAll() {
    // The ready and fight banners are not touched, since their own routines hide them.
    Hide(koImg);
    Hide(loseImg);
    Hide(winImg);
}

// ---- Combo counters -----------------------------------------------------------------------------------

float InGameGUI::ComboScale(int n) {
    // The scale rises in a line and then in steps: 1 hit gives 1.0, 2 give about 1.17, 4 give 1.5,
    // the same as 5 and 6. From 7 to 10 it is 1.6, and from 11 on 1.8. The line is meant for n of
    // at least 1.
    if (n > 10) return 1.8f;
    if (n >= 7) return 1.6f;
    if (n >= 5) return 1.5f;
    return 1.0f + static_cast<float>(n - 1) / 3.0f * 0.5f;
}

void InGameGUI::OnP1GetHit() {
    CountHit(1);
}

void InGameGUI::OnP2GetHit() {
    CountHit(0);
}

void InGameGUI::KillComboTweens(int side) {
    Combo& c = combo_[static_cast<size_t>(side)];
    if (!c.number) return;
    // Killed by target, so this covers the pop, the fade-in and a fade-out still waiting in its
    // delay.
    world().tweens().KillAll(c.number);
    if (c.parent) world().tweens().KillAll(c.parent);
}

void InGameGUI::CountHit(int side) {
    Combo& c = combo_[static_cast<size_t>(side)];
    // A text implies that number and parent exist too, as Awake finds it through them, so they are
    // used below without tests.
    if (!c.text) return;
    // Has to come first: a fade-out left over from the previous hit would hide the counter in the
    // middle of the combo.
    KillComboTweens(side);
    int& counter = *c.counter;
    // The parent stays active until the fade-out completes, so a hit during the fade still
    // continues the combo.
    if (c.parent->activeSelf()) {
        counter += 1;
    } else {
        c.parent->SetActive(true);
        counter = 1;
    }
    const float s = ComboScale(counter);
    // Room for the longest int, 11 characters with its sign, and the terminator.
    char digits[12];
    std::snprintf(digits, sizeof digits, "%d", counter);
    c.text->SetText(digits);
    // One hit reads "1 HIT", not "1 HITS" (each language's own singular).
    if (c.label) {
        const std::string_view key = counter == 1 ? kComboHitKey : kComboHitsKey;
        // The label changes only between the first and second hit of a combo and when a new one
        // starts, so other hits skip the refresh.
        if (c.label->param != key) {
            c.label->param = key;
            c.label->Refresh();
        }
    }
    bx::Tweens& tweens = world().tweens();
    // At 5 hits the number starts at 1.2 and pops to 1.5, with OutBack overshooting slightly
    // before it settles.
    c.number->SetLocalScale(kOne * (kComboStartScale * s));
    tweens.Scale(c.number, kOne * s, kComboPopSeconds).SetEase(bx::Ease::OutBack);
    // The parent's own animation, from its start.
    c.parent->SetLocalScale(kOne * kComboParentKick);
    tweens.Scale(c.parent, kOne, kComboParentSeconds).SetEase(bx::Ease::OutQuad);
    // Visible at once, then held until sHitComboTime after the fade-in, then out over 0.1 s.
    // Captures stay within a pointer and an int, so the callbacks are stored without allocating.
    tweens.Fade(c.number, 1, kComboFadeSeconds).OnComplete([this, side] {
        // Runs once the fade-in is done. Without another hit the counter is hidden about 1.7 s
        // after the last one: 0.1 s in, 1.5 s held, 0.1 s out.
        Combo& shown = combo_[static_cast<size_t>(side)];
        world()
            .tweens()
            .Fade(shown.number, 0, kComboFadeSeconds)
            .SetDelay(sHitComboTime)
            .OnComplete([this, side] {
                // Hiding the parent is what ends the combo; the next hit finds it inactive and
                // starts again at 1.
                Combo& done = combo_[static_cast<size_t>(side)];
                *done.counter = 0;
                Hide(done.parent);
            });
    });
}

// ---- The end of the fight ------------------------------------------------------------------------------

namespace {
// Two players' results: the session's score, a rematch or new fighters; nothing is paid.
constexpr const char* kTwoPlayerResults = "TwoPlayerResultMenu";
}  // namespace

void InGameGUI::ActEndFight(bool isPlayerWin) {
    // The controls go before the sequence starts, so the match cannot be paused from this button,
    // or pushed, during the camera shots.
    startShowDeadOne = false;
    ShowPauseButton(false);
    ShowCheatBar(false);
    ShowPushButton(false);
    StartRoutine(isPlayerWin ? ActPlayerWin() : ActNPCWin());
}

namespace {
// The first fight end of a profile shows no interstitial; every later one does.
void InterstitialCadence() {
    // Without a data manager there is nowhere to remember the first fight, so the advertisement is
    // shown each time.
    if (!DataManager::Exists()) {
        GlobalGUI::I().ads().ShowInterstitial();
        return;
    }
    GameSaveData& profile = DataManager::I().saveData;
    if (profile.MatchAdsActive) {
        GlobalGUI::I().ads().ShowInterstitial();
    } else {
        profile.MatchAdsActive = true;
        DataManager::I().SaveGameData();  // kept: the next start's first match shows one
    }
}
}  // namespace

bx::Routine InGameGUI::ActPlayerWin() {
    // Three seconds on each camera shot, P2 before P1; ActNPCWin uses the reverse order, so the
    // winning side comes last.
    if (CameraControl* cam = Camera()) cam->ShowEndGameP2();
    co_await bx::WaitForSeconds{3.0f};
    if (CameraControl* cam = Camera()) cam->ShowEndGameP1();
    co_await bx::WaitForSeconds{3.0f};
    GameManager& game = GameManager::I();
    // Tested before everything else, so a two-player match skips the tutorial step, the
    // advertisement and the rewards.
    if (game.twoPlayers) {
        GlobalGUI::I().menus().PushMenu(kTwoPlayerResults);
        co_return;
    }
    if (game.IsTutorialMatch) {
        // Cleared before leaving, so that the next match is not taken for the tutorial. This
        // branch also returns before InterstitialCadence, so a tutorial win does not use up the
        // profile's fight without an advertisement.
        game.IsTutorialMatch = false;
        GameDataManager::I().TrackingStep(1);
        game.ClearToMainMenu();
        if (InGameManager::Exists()) InGameManager::I().ChangeScene();
        co_return;
    }
    InterstitialCadence();
    co_await bx::WaitForSeconds{0.5f};
    if (game.gameMode == GameMode::TOURNAMENT) {
        game.NeedShowRating = true;
        // The tournament gets the result before the scene change is requested. Other modes stay in
        // this scene and open the reward menu over it.
        GlobalGUI::I().tournament().PlayerEndGame(game.isWin);
        game.ClearToTournament();
        if (InGameManager::Exists()) InGameManager::I().ChangeScene();
    } else {
        GlobalGUI::I().menus().PushMenu("RewardMenu");
    }
}

bx::Routine InGameGUI::ActNPCWin() {
    if (CameraControl* cam = Camera()) cam->ShowEndGameP1();
    co_await bx::WaitForSeconds{3.0f};
    if (CameraControl* cam = Camera()) cam->ShowEndGameP2();
    co_await bx::WaitForSeconds{3.0f};
    if (GameManager::I().twoPlayers) {
        GlobalGUI::I().menus().PushMenu(kTwoPlayerResults);
        co_return;
    }
    InterstitialCadence();
    co_await bx::WaitForSeconds{0.5f};
    // A lost tournament match opens its own reward menu here, whereas a won one leaves through a
    // scene change.
    const bool tournament = GameManager::I().gameMode == GameMode::TOURNAMENT;
    GlobalGUI::I().menus().PushMenu(tournament ? "TournamentRewardMenu" : "RewardMenu");
}

void InGameGUI::ActShowNewEnemy() {
    // The fight goes on with another opponent, so unlike in ActEndFight the buttons stay as they
    // are and no results open.
    startShowDeadOne = false;
    StartRoutine(ShowNewEnemy());
}

bx::Routine InGameGUI::ShowNewEnemy() {
    if (CameraControl* cam = Camera()) cam->ShowEndGameP2();
    co_await bx::WaitForSeconds{1.0f};
    // Tested after the wait, because the match may have been left during that second.
    if (InGameManager::Exists()) InGameManager::I().CreateNewNpcEnemy();
}

// ---- Buttons -------------------------------------------------------------------------------------------

void InGameGUI::OnPause() {
    // Pushes "PauseMenu" through the pause's one way in, which never opens a second one.
    PauseMenuOpener::Open();
}

void InGameGUI::ShowPauseButton(bool show) {
    // A missing button was already logged by Awake, so the call is ignored quietly; the two
    // methods below do the same.
    if (PauseBtn) PauseBtn->SetActive(show);
}

void InGameGUI::ShowCheatBar(bool show) {
    if (CheatBar) CheatBar->SetActive(show);
}

void InGameGUI::ShowPushButton(bool show) {
    if (pushBtn) pushBtn->SetActive(show);
}
