#pragma once
// The Zeni a fight earns, from the mode record's reward R: R for any mode but survival; survival
// by the opponents beaten in the run (0: nothing, 1: R / 2, 2: 2R, n >= 3: (2n - 2)R).
#include "framework/GameTypes.h"

// The reward for a mode record's reward, the mode and the opponents beaten (survival); the rule
// the game manager's GetZenieReward applies, checked here for a table of results.
int ZenieRewardFor(int modeReward, GameMode mode, int beaten);
// The reward of the fight that just ended: the game manager's, with the tables loaded first when
// a match was started without the boot (a command, a test).
int CurrentZenieReward();
