/*
 * On waking, the component climbs from its own object through its ancestors and keeps the nearest
 * ISkillOwner, leaving a parent that is already set untouched.
 */
#include "skills/hit/HitboxArea.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "skills/hit/ISkillOwner.h"

void HitboxArea::Awake() {
    for (bx::GameObject* o = &gameObject(); o && !parent; o = o->parent())
        parent = o->GetComponent<ISkillOwner>();
    if (!parent) {
        static auto& log = bx::log::Get("fighter");
        log.error("{}: HitboxArea: no fighter among the ancestors; projectiles pass through it",
                  gameObject().name());
    }
}
