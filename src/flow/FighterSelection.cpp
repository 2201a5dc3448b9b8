/*
 * Keeps the state of the fighter selection: which fighters are listed, which one is marked, and
 * whether the player or the opponent is being picked. Build lists the fighters and Init resets the
 * choice for a mode. OnSelectFighter then marks entries, OnChoosePlayer confirms the player, and
 * OnFight settles random choices and names the next screen. Entries refer to fighters by table
 * index; the last entry is the random one, with an index just past the table. Results go to
 * GameManager, and the last choices to the profile if there is one.
 */
#include "flow/FighterSelection.h"

#include <algorithm>

#include "data/GameSaveData.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"

namespace {
// The fighter every profile owns, preselected when the last choice is locked.
constexpr int kFallbackFighter = 20;
// The table is looked up on each call and not cached, so a reloaded or cleared one is noticed.
const std::vector<ConfigFighterRecord>* Fighters() {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    return table ? &table->records : nullptr;
}
}  // namespace

// Null for the random entry too, since its index equals the table size; callers use that to tell
// it from a real fighter.
const ConfigFighterRecord* FighterSelection::Record(const Entry& entry) const {
    const auto* fighters = Fighters();
    if (!fighters || entry.mFighterIndex < 0 || size_t(entry.mFighterIndex) >= fighters->size())
        return nullptr;
    return &(*fighters)[size_t(entry.mFighterIndex)];
}

void FighterSelection::Build(const IsUnlocked& isUnlocked) {
    isUnlocked_ = isUnlocked;
    entries_.clear();
    const auto* fighters = Fighters();
    if (!fighters)
        bx::log::Get("flow").error("fighter screen: no fighter table (ConfigFighter); only random is listed");
    fighterCount_ = fighters ? int(fighters->size()) : 0;
    for (int i = 0; i < fighterCount_; ++i) {
        const ConfigFighterRecord& r = (*fighters)[size_t(i)];
        const bool owned = isUnlocked_ && isUnlocked_(r.name);
        // COMMING_SOON fighters are left out even when owned, while NOEL_GIFT ones appear once
        // owned. Entry positions can therefore differ from table indices, and EntryOf converts.
        if (r.price_type == CurrencyType::COMMING_SOON) continue;
        if (r.price_type == CurrencyType::NOEL_GIFT && !owned) continue;
        Entry e;
        // The first record of that name: a duplicated name is the same fighter.
        e.mFighterIndex = i;
        for (int j = 0; j < i; ++j)
            if ((*fighters)[size_t(j)].name == r.name) {
                // If records 3 and 9 share a name, both entries get index 3, so either one selects
                // the same fighter.
                e.mFighterIndex = j;
                break;
            }
        e.unlocked = owned;
        entries_.push_back(e);
    }
    // Added even when there is no table, so the list is never empty after Build. It has to stay
    // last: EntryOf, OnChoosePlayer and ScreenOrder find it by position.
    Entry random;
    random.mFighterIndex = fighterCount_;
    random.unlocked = true;
    entries_.push_back(random);
}

// Updates the flags in place, which keeps the order and the marked entry. No entry is added, so a
// gift fighter gained since then appears only after another Build. The random entry fails the
// range test and stays unlocked.
void FighterSelection::RefreshUnlocked() {
    const auto* fighters = Fighters();
    if (!fighters || !isUnlocked_) return;
    for (Entry& e : entries_)
        if (e.mFighterIndex >= 0 && size_t(e.mFighterIndex) < fighters->size())
            e.unlocked = isUnlocked_((*fighters)[size_t(e.mFighterIndex)].name);
}

void FighterSelection::SetCanTrail(Entry& entry, bool allowed) const {
    const ConfigFighterRecord* r = Record(entry);
    // A trial needs a locked fighter with a real price in Zeni or Diamonds and the record's own
    // Trial flag; a price of 0 rules it out.
    entry.mCanTrial = allowed && r && !entry.unlocked &&
                      (r->price_type == CurrencyType::ZENIE || r->price_type == CurrencyType::DIAMOND) &&
                      r->Trial && r->unlock_price > 0;
}

size_t FighterSelection::EntryOf(int fighterIndex) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].mFighterIndex == fighterIndex) return i;
    // A fighter that is not listed falls back to the random entry at the end.
    return entries_.empty() ? 0 : entries_.size() - 1;
}

void FighterSelection::Init(GameMode mode, bool trialAvailableToday, GameSaveData* profile) {
    if (entries_.empty()) Build(isUnlocked_);
    profile_ = profile;
    title = "SELECT_FIGHTER_P1_TITLE";
    mCurrentMode = mode;
    mCanTrial = mode == GameMode::VERSUS && trialAvailableToday;
    HaveViewAdsTrial = false;
    for (Entry& e : entries_) {
        e.interactable = true;
        SetCanTrail(e, mCanTrial);
        e.mIsChoosed = false;
    }
    mIsPlayerSelect = true;
    size_t pre = EntryOf(profile ? profile->lastHeroChoose : kFallbackFighter);
    // A last choice that is locked gives way to the fallback fighter, unless trials are on offer.
    if (!entries_[pre].unlocked && !mCanTrial) pre = EntryOf(kFallbackFighter);
    Mark(pre);
}

// Exactly one entry is marked afterwards. Needs a built list: with no entries, size() - 1 would
// wrap around.
void FighterSelection::Mark(size_t entry) {
    for (Entry& e : entries_) e.mIsChoosed = false;
    current_ = std::min(entry, entries_.size() - 1);
    entries_[current_].mIsChoosed = true;
}

// A trial counts only while the player is being picked, so a locked fighter cannot be taken as the
// opponent through it.
bool FighterSelection::CanChoose(const Entry& entry) const {
    return (entry.mCanTrial && mIsPlayerSelect) || IsRandom(entry) || entry.unlocked;
}

// Marks the entry only when it may be chosen. A locked fighter leaves the mark where it was, and
// the result says whether to offer the spin (CASINO) or the unlock.
FighterSelection::Tap FighterSelection::OnSelectFighter(size_t entry) {
    if (entry >= entries_.size() || !entries_[entry].interactable) return Tap::Ignored;
    const Entry& e = entries_[entry];
    if (CanChoose(e)) {
        Mark(entry);
        return Tap::Chosen;
    }
    const ConfigFighterRecord* r = Record(e);
    return r && r->price_type == CurrencyType::CASINO ? Tap::OfferSpin : Tap::OfferUnlock;
}

bool FighterSelection::OnChoosePlayer() {
    // A locked fighter goes on only through its trial.
    if (!currentEntry().unlocked && !IsRandom(currentEntry()) && !HaveViewAdsTrial) {
        bx::log::Get("flow").warn("fighter screen: fighter {} is locked and its trial was not granted",
                                  currentEntry().mFighterIndex);
        return false;
    }
    title = "SELECT_FIGHTER_P2_TITLE";
    // For a random choice this stores fighterCount_, a placeholder that OnFight replaces with a
    // drawn fighter.
    GameManager::I().player = currentEntry().mFighterIndex;
    if (profile_) profile_->lastHeroChoose = currentEntry().mFighterIndex;
    mIsPlayerSelect = false;
    if (!NeedChooseEnemy()) return true;
    // The chosen fighter cannot also be the opponent. Random stays open, because the opponent's
    // draw leaves the player's fighter out.
    if (!IsRandom(currentEntry())) entries_[current_].interactable = false;
    const int chosen = currentEntry().mFighterIndex;
    // Suggests fighter 1 as the opponent, or 2 when the player took 1. If that one is locked or
    // not listed, random is marked.
    size_t next = EntryOf(chosen == 1 ? 2 : 1);
    if (!entries_[next].interactable || !CanChoose(entries_[next])) next = entries_.size() - 1;
    Mark(next);
    return true;
}

void FighterSelection::OnTrialGranted() {
    // Must be set before the call below, which refuses a locked fighter without it.
    HaveViewAdsTrial = true;
    OnChoosePlayer();
}

// True when the player was still being picked, so there is no earlier step here. Otherwise it
// returns to that step, makes the player's fighter selectable again and gives false.
bool FighterSelection::OnBack() {
    if (mIsPlayerSelect) {
        entries_[current_].mIsChoosed = false;
        return true;
    }
    title = "SELECT_FIGHTER_P1_TITLE";
    mIsPlayerSelect = true;
    const size_t player = EntryOf(GameManager::I().player);
    entries_[player].interactable = true;
    Mark(player);
    return false;
}

// Draws from table indices, not entries. A notThis of -1 excludes nobody, and unlockedOnly without
// a predicate leaves no candidates, which ends in fighter 0.
int FighterSelection::DrawFighter(bx::Random& random, bool unlockedOnly, int notThis,
                                  const IsUnlocked& isUnlocked) {
    const auto* fighters = Fighters();
    std::vector<int> candidates;
    for (size_t i = 0; fighters && i < fighters->size(); ++i) {
        const ConfigFighterRecord& r = (*fighters)[i];
        if (int(i) == notThis || r.price_type == CurrencyType::COMMING_SOON) continue;
        if (unlockedOnly && !(isUnlocked && isUnlocked(r.name))) continue;
        candidates.push_back(int(i));
    }
    if (candidates.empty()) {
        bx::log::Get("flow").error(
            "fighter screen: no fighter to draw a random choice from; fighter 0 taken");
        return 0;
    }
    return candidates[size_t(random.Range(0, int(candidates.size())))];
}

FighterSelection::Next FighterSelection::OnFight(bx::Random& random) {
    GameManager& game = GameManager::I();
    const int index = currentEntry().mFighterIndex;
    if (NeedChooseEnemy())
        game.npc = index;
    else
        game.player = index;
    // Saved before the draw, so a random choice is remembered as random and not as the fighter it
    // happened to give.
    if (!NeedChooseEnemy() && profile_) profile_->lastHeroChoose = index;
    // A random choice is drawn now: the player among the owned fighters, the opponent among all.
    if (game.player == fighterCount_ || game.player < 0)
        game.player = DrawFighter(random, true, -1, isUnlocked_);
    // The opponent is drawn after the player, because the player's final index is the one to leave
    // out.
    if (NeedChooseEnemy() && (game.npc == fighterCount_ || game.npc < 0))
        game.npc = DrawFighter(random, false, game.player, isUnlocked_);
    if (mCurrentMode == GameMode::TOURNAMENT) return Next::Tournament;
    if (mCurrentMode == GameMode::TRANING) return Next::Play;
    return Next::Booster;
}

void FighterSelection::ChangeStage(int mapId) {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    const int count = maps ? int(maps->records.size()) : 0;
    // With 12 stages, 0 to 11 are accepted and 12 becomes 0. Without a map table the count is 0,
    // so any id ends as stage 0.
    if (mapId < 0 || mapId >= count) {
        bx::log::Get("flow").error(
            "fighter screen: stage {} is not in ConfigBattleMap ({} stages); stage 0 taken", mapId, count);
        mapId = 0;
    }
    GameManager::I().map = mapId;
    if (profile_) profile_->lastMapChoose = mapId;
}

// Of the trial, choose and fight buttons exactly one is shown: the first two split the player's
// pick by whether the marked fighter needs a trial, and the third covers the rest.
bool FighterSelection::TrialButtonShown() const {
    return currentEntry().mCanTrial && !currentEntry().unlocked && NeedChooseEnemy() && mIsPlayerSelect;
}
bool FighterSelection::ChooseButtonShown() const {
    return !(currentEntry().mCanTrial && !currentEntry().unlocked) && NeedChooseEnemy() && mIsPlayerSelect;
}
bool FighterSelection::FightButtonShown() const {
    return !NeedChooseEnemy() || !mIsPlayerSelect;
}

// Gives entry positions in display order: unlocked, random, open to trial, then the rest. With
// entries 0 unlocked, 1 locked, 2 on trial and 3 random, the result is 0, 3, 2, 1.
std::vector<size_t> FighterSelection::ScreenOrder() const {
    std::vector<size_t> order;
    const size_t random = entries_.size() - 1;
    for (size_t i = 0; i < random; ++i)
        if (entries_[i].unlocked) order.push_back(i);
    order.push_back(random);
    if (mCanTrial)
        for (size_t i = 0; i < random; ++i)
            if (!entries_[i].unlocked && entries_[i].mCanTrial) order.push_back(i);
    // Picks up what the earlier passes left, so each entry appears exactly once.
    for (size_t i = 0; i < random; ++i)
        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    return order;
}
