/*
 * Keeps a list of distinct holders and tells the fight only when that list goes from empty to one
 * or from one to empty. With the pause menu and the help dialog both holding, releasing one
 * changes nothing for the fight; releasing the second sends OnResume.
 */
#include "ui/FightPause.h"

#include <algorithm>

#include "platform/core/World.h"
#include "ui/IFightPause.h"

FightPause::~FightPause() {
    if (live_ == this) live_ = nullptr;
}

void FightPause::Awake() {
    live_ = this;
}

void FightPause::ReleaseIfLive(const void* holder) {
    if (live_ && !live_->destroyed()) Release(holder);
}

IFightPause* FightPause::Target() const {
    return target_ ? target_ : world().FindComponent<IFightPause>(/*includeInactive=*/true);
}

void FightPause::Hold(const void* holder) {
    FightPause& self = I();
    // Refusing a repeated holder keeps entries unique, so a single Release is enough and a size of
    // 1 means the first hold.
    if (!holder || IsHeldBy(holder)) return;
    self.holders_.push_back(holder);
    if (self.holders_.size() == 1)
        if (IFightPause* fight = self.Target()) fight->OnPause();
}

void FightPause::Release(const void* holder) {
    FightPause& self = I();
    auto it = std::find(self.holders_.begin(), self.holders_.end(), holder);
    if (it == self.holders_.end()) return;
    self.holders_.erase(it);
    if (self.holders_.empty())
        if (IFightPause* fight = self.Target()) fight->OnResume();
}

void FightPause::ReleaseAll(bool resume) {
    FightPause& self = I();
    const bool wasHeld = !self.holders_.empty();
    self.holders_.clear();
    if (wasHeld && resume)
        if (IFightPause* fight = self.Target()) fight->OnResume();
}

bool FightPause::IsHeld() {
    return !I().holders_.empty();
}

bool FightPause::IsHeldBy(const void* holder) {
    const auto& holders = I().holders_;
    return std::find(holders.begin(), holders.end(), holder) != holders.end();
}

// Sends nothing to the new target, even during a hold; it hears the next pause or resume.
void FightPause::SetTarget(IFightPause* target) {
    I().target_ = target;
}
