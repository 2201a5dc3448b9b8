#pragma once
// A fighter's effect spawner: every short-lived visual of a fight (auras, dust, guard sparks, hit
// flashes, skill effects) is taken from the shared pool "InGameEffect" through it and returned
// there, so nothing is made or destroyed during a fight except the two long-lived auras made at
// set-up (full KI, and the permanent one of a few fighters).
//
// The fighter object's first child is its body; the body's child "SPRITE" is the drawn figure.
// Templates and offsets are authored on the fighter template:
//   { "type": "FighterEffectSpam", "effectScaleSize": [1, 1, 1],
//     "auraTemplate": { "template": "Effects/Fighter/KiAura", "offset": [0, 0] }, ... }
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "skills/effects/FighterEffectItem.h"
#include "skills/effects/IEffectSound.h"

class EffectPool;

class FighterEffectSpam : public bx::Component {
public:
    FighterEffectSpam();

    // ---- Fields, in the order the fighter is described ------------------------------------------
    bx::GameObject* _trans = nullptr;        // the fighter's body (first child of the fighter object)
    bx::GameObject* _spriteTrans = nullptr;  // the body's child "SPRITE"
    bx::GameObject* _tmpTrans = nullptr;     // marker "SpamEffPoint" under the body: body offsets -> world
    IEffectSound* audioHandle = nullptr;     // the fighter's sound set; null plays nothing
    FighterEffectItem auraTemplate;          // ki aura while charging
    FighterEffectItem chargeKiGround1Template,
        chargeKiGround2Template;                // under a fighter charging on the ground
    FighterEffectItem tranformAuraTemplate;     // aura during transformation
    FighterEffectItem superAuraFx;              // full-KI aura (one long-lived instance)
    FighterEffectItem jumpFXTemplate;           // landing dust
    FighterEffectItem moveFXTemplate;           // forward-dash trail
    FighterEffectItem smokeFXTemplate;          // backward dust
    FighterEffectItem groundSmash;              // registered with the pool; SpawnGroundSmashFX shows nothing
    FighterEffectItem blockFxTemplate;          // guard spark
    FighterEffectItem UltraFXTemplate;          // permanent extra effect of a few fighters
    EffectPool* effectPool = nullptr;           // the shared pool "InGameEffect"
    std::vector<bx::ObjectHandle> objectSpawn;  // aura objects shown now, returned together
    bx::Vec3 effectScaleSize{1, 1, 1};          // scale factor of aura objects
    bx::GameObject* mSuperAuraFXGO = nullptr;   // the full-KI aura instance; null until Init

    // ---- Operations ---------------------------------------------------------------------------
    // Finds the body, makes the offset marker, joins the shared pool, preloads one of each of the
    // fighter's effects and makes the hidden full-KI aura. Called once when the fighter is built.
    void Init();
    // Same as AddPoolTemplate.
    void AddNewTemplate(std::string_view templatePath, int preloadAmount, int limitAmount);
    // Registers the template with preloadAmount instances unless the pool has it already; the pool
    // has no limit and never culls (limitAmount is not applied).
    void AddPoolTemplate(std::string_view templatePath, int preloadAmount, int limitAmount);
    // An instance from the pool at the origin, unrotated; null for an empty or broken template.
    bx::GameObject* SpawnTemplate(std::string_view templatePath);
    // The same at a world position (hit flashes, impacts).
    bx::GameObject* SpawnTemplateAt(std::string_view templatePath, bx::Vec3 position);
    // Back to the pool at once (an instance already back is ignored).
    void DespawnTemplate(bx::GameObject* instance);
    void DespawnTemplates(std::span<bx::GameObject* const> instances);

    // The charging aura in auraColor on the fighter; on the ground with the two ground effects.
    // Hiding returns every aura object shown. Showing twice keeps both until the next hide.
    void ShowAura(bool isShow, bool isOnGround, bx::Color auraColor);
    // The aura of a power level: shown in the level's ki colour above the base level (0), hidden at
    // it; replaces any aura shown.
    void ShowPowerAura(int powerLevel, bx::Color kiColor);
    // The transformation aura in auraColor; hiding returns every aura object shown.
    void ShowAuraTranform(bool isShow, bx::Color auraColor);
    void SpawnJumpFX();                    // landing dust, with the JUMP sound
    void SpawnMoveFX(bool isFlip);         // forward trail, mirrored when isFlip (facing left)
    void SpawnSmokeFX();                   // backward dust
    void SpawnGroundSmashFX() {}           // the knock-down shows no effect of its own
    void SpawnBlockFX(bx::Vec3 position);  // guard spark at the contact point
    // The permanent extra effect, attached to the body for the fighter's life.
    void AddUltraFX();
    void ShowSuperFX(bool isShow);
    // World position of a body-space offset: follows the body's facing and tilt.
    bx::Vec3 CalculatorSpawnPosition(bx::Vec3 offset);
    void SetBodySize(bx::Vec2 /*size*/) {}

    // Returns every effect this fighter has out (auras, dust, sparks, anything spawned through it)
    // and hides the full-KI aura: the fighter leaves the fight.
    void StopAllEffects();
    // Returns every projectile (anything with a ki skill) this fighter has out: a fighter who
    // falls, or a fight that starts over, leaves none of its shots flying to strike afterwards.
    void ReturnSkills();
    // Effects spawned through this fighter that are still out of the pool.
    int activeEffectCount() const;

    void ReadFields(bx::FieldReader& fields) override;

private:
    bx::GameObject* Spawn(const FighterEffectItem& item, bx::Vec3 position);
    bx::GameObject* Track(bx::GameObject* instance);
    void ReturnShown();
    // Tints, places and scales an aura object on the fighter.
    void PlaceAura(bx::GameObject* aura, bx::Color color);
    bx::GameObject* MakeAttached(const FighterEffectItem& item);

    // Instances spawned through this fighter, so StopAllEffects can take them back; sized at Init
    // and pruned of returned ones, so spawning does not allocate.
    // Each with the pool's take count at its spawn: an instance returned and taken again (by this
    // or another fighter) is no longer this spawner's.
    struct Spawned {
        bx::ObjectHandle handle;
        uint32_t take = 0;
    };
    std::vector<Spawned> spawned_;
    // Whether o is out of the pool on a take this spawner made.
    bool IsOutFor(const bx::GameObject* o) const;
    bool initialised_ = false;
};
