#pragma once
// What the fighter screen holds and decides, apart from its widgets: the roster's entries (one per
// fighter that can be shown, then the "random" entry), the highlighted entry, the side being
// chosen (the player's, then in versus and training the opponent's), the trial of a locked
// fighter, the stage, and what fighting does. The menu ("SelectFighterMenu") keeps one instance.
//
//   FighterSelection s;  s.Build(unlocked);  s.Init(GameMode::VERSUS, trial, profile);
//   s.OnSelectFighter(3);  s.OnChoosePlayer();  s.OnSelectFighter(5);  s.OnFight(random);
#include <functional>
#include <string>
#include <vector>

#include "framework/GameTypes.h"

namespace bx {
class Random;
}
struct GameSaveData;
struct ConfigFighterRecord;

class FighterSelection {
public:
    // One entry of the roster.
    struct Entry {
        int mFighterIndex = -1;  // the fighter count for the random entry
        bool interactable = true;
        bool mIsChoosed = false;
        bool mCanTrial = false;  // a locked fighter that may be tried for one match
        bool unlocked = false;
    };
    // What tapping an entry did.
    enum class Tap { Chosen, OfferSpin, OfferUnlock, Ignored };
    // Where fighting leads.
    enum class Next { Play, Booster, Tournament, None };

    // Whether the profile owns a fighter (by its table name).
    using IsUnlocked = std::function<bool(const std::string&)>;

    // The roster from the fighter table: without COMMING_SOON fighters and without seasonal gifts
    // the profile does not own; then the random entry. Built once per run.
    void Build(const IsUnlocked& isUnlocked);
    // Each showing: the mode, whether a trial is possible today, the profile's last choices.
    void Init(GameMode mode, bool trialAvailableToday, GameSaveData* profile);
    // Reads who is unlocked again (a fighter bought while the screen is open); the list stays.
    void RefreshUnlocked();

    // True for versus and training: the opponent is chosen too.
    bool NeedChooseEnemy() const {
        return mCurrentMode == GameMode::VERSUS || mCurrentMode == GameMode::TRANING;
    }
    bool CanChoose(const Entry& entry) const;
    bool IsRandom(const Entry& entry) const { return entry.mFighterIndex == fighterCount_; }
    // The entry (position in entries) was tapped.
    Tap OnSelectFighter(size_t entry);
    // Versus and training: the player's fighter is fixed; the opponent is chosen next. False (and
    // nothing changes) for a locked fighter whose trial was not granted.
    bool OnChoosePlayer();
    // Steps back one stage; true when the screen itself should close (back to the mode screen).
    bool OnBack();
    // The trial of the highlighted locked fighter was granted (the advertisement was watched).
    void OnTrialGranted();
    // Writes the choice to the game manager; a random choice is drawn from `random` here.
    Next OnFight(bx::Random& random);
    void ChangeStage(int mapId);

    // The highlighted entry's fighter shows these: trial / choose / fight buttons.
    bool TrialButtonShown() const;
    bool ChooseButtonShown() const;
    bool FightButtonShown() const;
    // Entry positions in screen order: unlocked fighters, the random one, the ones that can be
    // tried (when trials are on), then the rest.
    std::vector<size_t> ScreenOrder() const;

    const std::vector<Entry>& entries() const { return entries_; }
    size_t current() const { return current_; }
    const Entry& currentEntry() const { return entries_[current_]; }
    bool mIsPlayerSelect = true;
    bool mCanTrial = false;
    bool HaveViewAdsTrial = false;  // the game manager's, once it holds it
    GameMode mCurrentMode = GameMode::ARCADE;
    std::string title = "SELECT_FIGHTER_P1_TITLE";
    int fighterCount() const { return fighterCount_; }
    // The fighter table's record of an entry; null for the random one.
    const ConfigFighterRecord* Record(const Entry& entry) const;
    // Position of a fighter's entry; the random entry when the fighter has none.
    size_t EntryOf(int fighterIndex) const;

    // The stand-in for the game manager's match set-up, until it draws random choices itself.
    static int DrawFighter(bx::Random& random, bool unlockedOnly, int notThis, const IsUnlocked& isUnlocked);

private:
    void Mark(size_t entry);
    void SetCanTrail(Entry& entry, bool allowed) const;
    std::vector<Entry> entries_;
    size_t current_ = 0;
    int fighterCount_ = 0;
    GameSaveData* profile_ = nullptr;
    IsUnlocked isUnlocked_;
};
