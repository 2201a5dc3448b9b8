#pragma once
// The melee attack box on a fighter's "ATK_COLLIDER" object. While its object is active it looks,
// once per frame, for the opponent's body on its own mask; the first overlap becomes the fighter's
// hitOpponent and switches the box off, so one activation lands at most one hit.
#include <cstdint>

#include "fighter/animation/IAttackBox.h"
#include "platform/core/Component.h"

class BaseCharacter;
namespace bx {
class BoxCollider;
class GameObject;
}  // namespace bx

class CheckAtkCollider : public bx::Component, public IAttackBox {
public:
    BaseCharacter* parent = nullptr;      // the fighter among the box's ancestors
    bx::BoxCollider* collider = nullptr;  // the box's own collider: its size is the test area
    uint32_t opMask = 0;                  // layers tested; authored on the template, empty by default
    bx::GameObject* _trans = nullptr;     // the box's own object
    bool isChecked = false;               // this activation already produced its hit

    // One overlap test; the first hit of an activation goes to the fighter.
    void CheckHit();

    // The animation's "Hit" event: on, and ready for one more hit even if it already was on.
    void ActivateAttackBox() override;
    // A new animation began: off until the move's next "Hit".
    void DeactivateAttackBox() override;

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
