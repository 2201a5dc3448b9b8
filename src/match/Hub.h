#pragma once
// One fighter's panel of the battle HUD: avatar and name, the HP bar with a trailing damage bar
// behind it, and the KI gauge with its percentage. The fighter drives it through IFighterHud.
//
// After a hit the trailing bar holds the old HP for DelayTime, then drains by 0.001 of a full
// bar per frame down to the HP bar; hits in quick succession prolong the hold.
//
// The panel's parts are child objects named on the component (paths under the panel):
//   { "type": "Hub", "IMG_HP": "HP_BAR/HP", "IMG_DELAYHP": "HP_BAR/DELAY", "TXT_KI": "KI_TEXT", ... }
#include <string>
#include <string_view>
#include <vector>

#include "fighter/IFighterHud.h"
#include "platform/core/Component.h"
#include "platform/tween/Tweens.h"

namespace bx {
class Image;
class TextWidget;
}  // namespace bx

class Hub : public bx::Component, public IFighterHud {
public:
    static constexpr float DelayTime = 0.8f;         // seconds the trailing bar holds after a hit
    static constexpr float kDrainPerFrame = 0.001f;  // of a full bar
    static constexpr float kRefillSeconds = 1.5f;    // FullHP's fill-up
    static constexpr std::string_view kAvatarFolder = "UI/MenuAvatar/";

    // ---- Fields, in the order the panel is described --------------------------------------------
    bx::Image* IMG_AVATAR = nullptr;
    bx::Image* IMG_HP = nullptr;       // filled: HP / max HP
    bx::Image* IMG_DELAYHP = nullptr;  // filled: the trailing damage bar
    bx::TextWidget* TXT_KI = nullptr;  // KI as a whole percentage of the fighter's maximum
    bx::TextWidget* TXT_HP = nullptr;  // not written by the game
    float mLastTime = 0;               // seconds before the trailing bar starts to drain
    float _hp = 0, _maxHp = 0;         // HP points of the last SetHp

    // Also on the panel: the KI gauge and the fighter's name.
    bx::Image* IMG_KI = nullptr;  // filled: KI / the fighter's maximum KI
    bx::TextWidget* TXT_NAME = nullptr;
    bx::TextWidget* TXT_INITIAL = nullptr;  // the name's first letter on the plain avatar disc
    float kiBarMax = 100;                   // KI points of a full gauge while the fighter has no maximum

    // ---- IFighterHud ------------------------------------------------------------------------------
    void SetHp(float hp, float maxHP) override;
    void SetKi(float ki, float maxKi) override;
    // The sprite "UI/MenuAvatar/<image>"; a missing one keeps the plain avatar disc (warned once).
    void SetAvatar(std::string_view image) override;
    // Looks for the image and loads it once; SetAvatar then reuses what was found.
    void PreloadAvatar(std::string_view image) override;

    // ---- The rest of the panel, for the match ----------------------------------------------------
    void SetMaxHp(float /*maxHp*/) {}
    // Both bars empty at once (before the opening's fill-up).
    void EmtryHP();
    // Both bars fill to the last HP over 1.5 s, the trailing bar easing out, the HP bar in.
    void FullHP();
    void SetName(std::string_view name);

    float hpFill() const;
    float delayFill() const;

    // Fields: IMG_AVATAR, IMG_HP, IMG_DELAYHP, IMG_KI, TXT_KI, TXT_HP, TXT_NAME, TXT_INITIAL (child
    // paths), kiBarMax.
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // An image looked for once: its path and whether it is there.
    struct KnownAvatar {
        std::string image, path;
        bool exists = false;
    };
    const KnownAvatar& Avatar(std::string_view image);
    void KillFillTweens();

    std::string avatarPath_ = "AVATAR", hpPath_ = "HP_BAR/HP", delayPath_ = "HP_BAR/DELAY";
    std::string kiBarPath_ = "KI_BAR/KI", kiTextPath_ = "KI_TEXT", hpTextPath_, namePath_ = "NAME";
    std::string initialPath_;
    std::vector<KnownAvatar> avatars_;  // a few per fighter: its levels' images
    int shownKi_ = -1;                  // the percentage on screen, so an unchanged value is not set again
    bx::TweenId hpTween_, delayTween_;
};
