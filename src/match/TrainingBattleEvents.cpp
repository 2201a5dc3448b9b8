#include "match/TrainingBattleEvents.h"

#include "fighter/BaseCharacter.h"
#include "match/InGameGUI.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("sandbox");
    return log;
}
}  // namespace

void TrainingBattleEvents::OnP1GetHit() {
    CountHit(kPlayer);
}

void TrainingBattleEvents::OnP2GetHit() {
    CountHit(kDummy);
}

void TrainingBattleEvents::CountHit(Side fallbackVictim) {
    // The victim is the fighter whose record of taken hits moved and took damage.
    const BaseCharacter* fighters[2] = {player, dummy};
    int victim = -1;
    for (int side = 0; side < 2; ++side) {
        const BaseCharacter* f = fighters[side];
        if (!f || f->lastHitTaken.count == seenHits_[size_t(side)]) continue;
        if (f->lastHitTaken.outcome != BaseCharacter::TakenHit::Outcome::Damaged) continue;
        victim = victim < 0 ? side : -2;  // two candidates: let the caller's side decide
    }
    if (victim < 0) victim = fallbackVictim;
    SyncSeen();
    const Side attacker = victim == kPlayer ? kDummy : kPlayer;
    if (!hud) return;
    // The HUD's player counter counts hits on the opponent (OnP2GetHit), and the other way round.
    if (attacker == kPlayer) {
        hud->OnP2GetHit();
    } else {
        hud->OnP1GetHit();
    }
    if (combo(attacker) > best_[attacker]) best_[attacker] = combo(attacker);
}

int TrainingBattleEvents::combo(Side side) const {
    if (!hud) return 0;
    return side == kPlayer ? hud->mHitCounterP1 : hud->mHitCounterP2;
}

void TrainingBattleEvents::SyncSeen() {
    seenHits_[kPlayer] = player ? player->lastHitTaken.count : 0;
    seenHits_[kDummy] = dummy ? dummy->lastHitTaken.count : 0;
}

void TrainingBattleEvents::Update() {
    // Hits that reached no report (guarded ones) must not be taken for the next reported one.
    SyncSeen();
}

// Both fighters report their own end as the player's, so the loser is read from the fighters: the
// one at no HP (its death is being reported, so it may not be marked dead yet).
const char* TrainingBattleEvents::Loser(bool playerLostByReport) const {
    const auto down = [](const BaseCharacter* f) { return f && (f->isDead() || f->HP() < 1); };
    if (down(dummy) && !down(player)) return "the dummy";
    if (down(player) && !down(dummy)) return "the player";
    return playerLostByReport ? "the player" : "the dummy";
}

void TrainingBattleEvents::ActEndFight(bool isPlayerWin) {
    Log().info("training: the fight is over, {} fell", Loser(!isPlayerWin));
}

void TrainingBattleEvents::BattleEnd(bool isWin) {
    Log().info("training: battle end, {} lost", Loser(!isWin));
}

void TrainingBattleEvents::RecordResult(bool isWin, int32_t currentHP) {
    Log().info("training: result {} with {} HP left", isWin ? "win" : "lose", currentHP);
}
