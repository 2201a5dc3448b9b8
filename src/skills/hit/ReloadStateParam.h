#pragma once
// Events delivered to the running state through ReloadState. The sender builds one for the call;
// a null parameter is a reload without event data.

class ReloadStateParam {
public:
    virtual ~ReloadStateParam() = default;
};

// From the attacker's hitOpponent: the running attack landed or was guarded.
class AtkReloadParam : public ReloadStateParam {
public:
    AtkReloadParam(bool isHitOP_, bool isHitBlock_) : isHitOP(isHitOP_), isHitBlock(isHitBlock_) {}
    bool isHitOP = false;     // the attack reached the opponent
    bool isHitBlock = false;  // the opponent guarded it
};

// From an ultimate move's projectile.
class SuperSkillReloadParam : public ReloadStateParam {
public:
    SuperSkillReloadParam(bool isEndSkill_, bool isHitSuperSkill_, bool isLosehitFight_)
        : isEndSkill(isEndSkill_), isHitSuperSkill(isHitSuperSkill_), isLosehitFight(isLosehitFight_) {}
    bool isEndSkill = false;       // the projectile finished
    bool isHitSuperSkill = false;  // it met the opponent's ultimate projectile: a beam struggle begins
    bool isLosehitFight = false;   // it lost the struggle
};
