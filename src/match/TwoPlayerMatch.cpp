/*
 * Sets a match up for two local players and stops the fight when their gamepads change.
 * SetUpTwoPlayerMatch installs a factory for each side and adds the pad watch, which polls
 * TwoPlayerControls from Update. A reported change goes through Hold, a dialog and Resume, with
 * asking_ blocking further polls in between. Every path that calls Hold has to end in Resume, or
 * the time scale stays at 0.
 */
#include "match/TwoPlayerMatch.h"

#include <string>

#include "fighter/player/PlayerControl.h"
#include "framework/GameConfig.h"
#include "framework/TextFormat.h"
#include "match/InGameManager.h"
#include "match/TwoPlayerControls.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/Templates.h"
#include "services/LanguageManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/FightPause.h"

namespace {
// Returns null when the template gives no object or the object has no PlayerControl; the first
// player's controls are connected only once both are there.
BaseCharacter* MakeFirstPlayer(InGameManager& match, const ConfigFighterRecord&) {
    bx::GameObject* object = bx::Templates::Instantiate(match.world(), GameConfig::PLAYER_TEMPLATE_PATH);
    auto* player = object ? object->GetComponent<PlayerControl>() : nullptr;
    if (player) player->inputCtr.SetSource(&TwoPlayerControls::Shared().controls(0));
    return player;
}

BaseCharacter* MakeSecondPlayer(InGameManager& match, const ConfigFighterRecord&) {
    return PlayerControl::CreateOnOpponentSide(match.world(), &TwoPlayerControls::Shared().controls(1));
}

std::string PlayerName(int side) {
    return Text(side == 0 ? "TWO_PLAYERS_P1" : "TWO_PLAYERS_P2");
}

}  // namespace

void SetUpTwoPlayerMatch(InGameManager& match) {
    TwoPlayerControls& duo = TwoPlayerControls::Shared();
    duo.Clear();
    bx::AttachInput(match.world(), duo.controls(0));
    bx::AttachInput(match.world(), duo.controls(1));
    match.playerFactory = &MakeFirstPlayer;
    match.opponentFactory = &MakeSecondPlayer;
    // Polling uses up a change, so with two watches on one match only the first to poll would see
    // it.
    if (!match.GetComponent<TwoPlayerPadWatch>()) match.gameObject().AddComponent<TwoPlayerPadWatch>();
}

void TwoPlayerPadWatch::Update() {
    if (asking_) return;
    SDL_JoystickID pad = -1;
    switch (TwoPlayerControls::Shared().PollPadChange(pad)) {
        case TwoPlayerControls::PadChange::PluggedIn:
            AskOwner(pad);
            break;
        case TwoPlayerControls::PadChange::Unplugged:
            TellUnplugged(pad);
            break;
        case TwoPlayerControls::PadChange::None:
            break;
    }
}

void TwoPlayerPadWatch::Hold() {
    asking_ = true;
    FightPause::Hold(this);
    world().SetTimeScale(0);
}

// Undoes Hold: polling may start again, time runs, and the pause held in this object's name is
// released.
void TwoPlayerPadWatch::Resume() {
    asking_ = false;
    world().SetTimeScale(1);
    FightPause::Release(this);
    TwoPlayerControls::Shared().Clear();  // nothing held while the question was up fires now
}

void TwoPlayerPadWatch::AskOwner(SDL_JoystickID pad) {
    Hold();
    bx::log::Get("match").info("two players: a gamepad was plugged in; asking whose it is");
    MessageWithOptionDialogParams ask;
    ask.msg = Text("TWO_PLAYERS_PAD_PLUGGED");
    ask.option = PlayerName(0);
    ask.defaultOption = PlayerName(1);
    // Shared by both buttons and the fallback below. It captures the pad id by value because a
    // button can answer after AskOwner has returned. Use comes before Resume, so the fight
    // restarts with the new split already applied.
    auto give = [this, pad](int side) {
        TwoPlayerControls& duo = TwoPlayerControls::Shared();
        duo.Use(bx::GivePad(duo.devices(), side, pad));
        Resume();
    };
    ask.OnOptionButton = [give] { give(0); };
    ask.OnBackButton = [give] { give(1); };
    // Without a dialog no button would ever call Resume, so the answer is given here instead.
    if (!DialogManager::Show(DialogIndex::MessageWithOptionDialog, &ask)) {
        bx::log::Get("match").warn(
            "two players: the question could not be shown; the pad goes to the second player");
        give(1);
    }
}

void TwoPlayerPadWatch::TellUnplugged(SDL_JoystickID pad) {
    Hold();
    TwoPlayerControls& duo = TwoPlayerControls::Shared();
    // Worked out while the stored split still names the lost pad, since Use replaces it on the
    // next line. The poll reports only pads that one of the players had, so a pad that is not the
    // first player's is the second's: with pads 4 and 7, losing 7 gives side 1.
    const int side = duo.devices()[0].pad == pad ? 0 : 1;
    duo.Use(bx::DropPad(duo.devices(), pad));
    bx::log::Get("match").info("two players: the {} player's gamepad was unplugged; the keyboard takes over",
                               side == 0 ? "first" : "second");
    MessageDialogParams tell;
    tell.msg = FillPlaceholders(Text("TWO_PLAYERS_PAD_UNPLUGGED"), {PlayerName(side)});
    tell.OnButtonOK = [this] { Resume(); };
    if (!DialogManager::Show(DialogIndex::MessageDialog, &tell)) Resume();
}

// A watch destroyed with its question still open has not reached Resume, so the pause it holds is
// let go here.
void TwoPlayerPadWatch::OnDestroy() {
    if (asking_) FightPause::ReleaseIfLive(this);
}
