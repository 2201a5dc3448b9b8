/*
 * Turns an overlap between the attack box and the opponent's layers into one hitOpponent call on
 * the owning fighter. Awake finds the collider and the fighter, an activation clears isChecked,
 * and Update then tests each frame until CheckHit finds a contact, sets the flag and switches the
 * object off.
 */
#include "fighter/hit/CheckAtkCollider.h"

#include <cmath>

#include "fighter/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/templates/FieldReader.h"

namespace {

spdlog::logger& hitLog() {
    static auto& log = bx::log::Get("fighter");
    return log;
}

}  // namespace

void CheckAtkCollider::Awake() {
    _trans = &gameObject();
    collider = GetComponent<bx::BoxCollider>();
    // Starts at the box's own object and climbs, so the nearest fighter wins; a parent that is
    // already set is kept.
    for (bx::GameObject* o = &gameObject(); o && !parent; o = o->parent())
        parent = o->GetComponent<BaseCharacter>();
    if (!collider)
        hitLog().error("{}: CheckAtkCollider: no BoxCollider on the attack box", gameObject().name());
    if (!parent) hitLog().error("{}: CheckAtkCollider: no fighter among the ancestors", gameObject().name());
}

void CheckAtkCollider::OnEnable() {
    isChecked = false;
}

void CheckAtkCollider::Update() {
    CheckHit();
}

void CheckAtkCollider::CheckHit() {
    if (isChecked || !parent || !collider || !_trans) return;
    // The body's mirror (x scale -1) must not turn the size negative.
    const bx::Vec3 scale = _trans->lossyScale();
    const bx::Vec2 size{collider->size().x * std::fabs(scale.x), collider->size().y * std::fabs(scale.y)};
    // Zero direction and zero distance make the cast a test of the place where the box stands now.
    const bx::RaycastHit hit =
        world().physics().BoxCast(collider->WorldCenter(), size, _trans->rotation(), {0, 0}, 0, opMask);
    if (!hit) return;
    isChecked = true;
    // Off before the fighter reacts: a strike-back or a state change may switch the box again.
    _trans->SetActive(false);
    parent->hitOpponent({hit.point.x, hit.point.y, 0});
}

void CheckAtkCollider::ActivateAttackBox() {
    // Cleared before the object goes on, so a hit from the previous activation cannot block this
    // one.
    isChecked = false;
    gameObject().SetActive(true);
}

void CheckAtkCollider::DeactivateAttackBox() {
    gameObject().SetActive(false);
}

void CheckAtkCollider::ReadFields(bx::FieldReader& fields) {
    fields.ReadLayerMask("opMask", opMask);  // as the fighter's opMask
}
