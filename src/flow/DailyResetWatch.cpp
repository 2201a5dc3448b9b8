#include "flow/DailyResetWatch.h"

#include "data/DataManager.h"
#include "platform/core/World.h"

void DailyResetWatch::Check() {
    if (DataManager::Exists()) DataManager::I().CheckResetNewDay();
}

void DailyResetWatch::Update() {
    // Real seconds: the pause menu's time scale of 0 does not stop the calendar.
    elapsed_ += world().time().unscaledDeltaTime;
    if (elapsed_ < kCheckSeconds) return;
    elapsed_ = 0;
    Check();
}
