/*
 * Finds the nearest fighter at or above the hitbox's own object on waking, and logs an error when
 * there is none.
 */
#include "fighter/hit/HitboxArea.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

void HitboxArea::Awake() {
    for (bx::GameObject* o = &gameObject(); o && !parent; o = o->parent())
        parent = o->GetComponent<BaseCharacter>();
    if (!parent) {
        static auto& log = bx::log::Get("fighter");
        log.error("{}: HitboxArea: no fighter among the ancestors; projectiles pass through it",
                  gameObject().name());
    }
}
