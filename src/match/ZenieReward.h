#pragma once
// The Zeni a fight earns, from the mode record's reward R: R for any mode but survival; survival
// by the opponents beaten in the run (0: nothing, 1: R / 2, 2: 2R, n >= 3: (2n - 2)R). The game
// manager will hold it; the results screen asks here until it does.
#include "framework/GameTypes.h"

// The reward for a mode record's reward, the mode and the opponents beaten (survival).
int ZenieRewardFor(int modeReward, GameMode mode, int beaten);
// The reward of the fight that just ended, from the game manager's choices and the mode table;
// 0 (logged) when the table or its record is missing.
int CurrentZenieReward();
// The game manager's perfect-win flag and loss bonus, once it holds them; nothing sets either yet,
// so a win has no bonus and a defeat none either.
inline bool PerfectWin() {
    return false;
}
inline int LossBonus() {
    return 0;
}
