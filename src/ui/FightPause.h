#pragma once
// Who holds the fight paused. The pause menu and the help dialog each hold it while they are
// open; the fight hears OnPause when the first one takes hold and OnResume when the last one lets
// go, so closing the help dialog opened from the pause menu does not wake the fighters while the
// menu is still open. The fight is the world's component implementing IFightPause (the match
// manager), looked up when a hold begins or ends, or one set explicitly.
#include <vector>

#include "framework/SingletonMono.h"

class IFightPause;

class FightPause : public Orvelkit::SingletonMono<FightPause> {
public:
    // Takes hold for holder (again: no change).
    static void Hold(const void* holder);
    // Lets go for holder (not holding: no change).
    static void Release(const void* holder);
    // Forgets every hold; the fight hears OnResume only with resume (leaving a match does not).
    static void ReleaseAll(bool resume);
    static bool IsHeld();
    static bool IsHeldBy(const void* holder);
    // The fight told instead of the one found in the world; null: look it up again.
    static void SetTarget(IFightPause* target);
    // Lets go for holder if the holds exist (a holder going away; makes nothing).
    static void ReleaseIfLive(const void* holder);

    ~FightPause() override;

protected:
    void Awake() override;

private:
    IFightPause* Target() const;
    std::vector<const void*> holders_;
    IFightPause* target_ = nullptr;
    static inline FightPause* live_ = nullptr;
};
