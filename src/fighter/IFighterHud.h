#pragma once
// One fighter's HUD panel as the fighter sees it. The battle HUD's panels implement it; the
// fighter only calls it (and tolerates having none, e.g. headless tests).
#include <string_view>

class IFighterHud {
public:
    virtual ~IFighterHud() = default;
    // The HP bar: hp of maxHP, both HP points.
    virtual void SetHp(float hp, float maxHP) = 0;
    // The KI gauge and text: ki of maxKi, both KI points (the text shows the share of maxKi as a
    // truncated percentage, so a full gauge reads 100% whatever the fighter's maximum).
    virtual void SetKi(float ki, float maxKi) = 0;
    // The avatar, by image name ("UI/MenuAvatar/<image>").
    virtual void SetAvatar(std::string_view image) = 0;
    // Looks the image up ahead (at set-up), so a later SetAvatar of it in a fight (a power-up)
    // touches no file.
    virtual void PreloadAvatar(std::string_view /*image*/) {}
};
