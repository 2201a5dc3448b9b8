#pragma once
// The fighter's attack box as the animation driver sees it. The attack-box component on the
// fighter's "ATK_COLLIDER" object implements it; the driver only switches it.
class IAttackBox {
public:
    virtual ~IAttackBox() = default;
    // A "Hit" event: test for one more hit against the opponent's body. Called again while the
    // box is on, it gives the strike another hit.
    virtual void ActivateAttackBox() = 0;
    // A new animation began: the box is off until the move's next "Hit".
    virtual void DeactivateAttackBox() = 0;
};
