#pragma once
// What pausing tells the fight: both fighters hold (their sounds pause) and go on. The match
// manager implements it; the pause menu and the help dialog reach it through FightPause.
class IFightPause {
public:
    virtual ~IFightPause() = default;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
};
