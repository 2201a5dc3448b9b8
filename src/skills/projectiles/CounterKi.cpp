#include "skills/projectiles/CounterKi.h"

KiShot::Meeting CounterKi::MeetKiBlast(BaseSkill* other) {
    if (!other) return Meeting::PassThrough;  // a "KI_BLAST" object that is no skill stops nothing
    other->GetDestroy();
    return Meeting::End;
}
