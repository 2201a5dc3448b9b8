#pragma once
// One authored effect of a fighter: which template to spawn and where, relative to the body.
#include <string>

#include "platform/core/Math.h"

namespace bx {
class FieldReader;
}

struct FighterEffectItem {
    std::string templatePath;  // effect template ("Effects/Fighter/JumpDust"); empty: spawns nothing
    bx::Vec3 offset;           // world units from the body, mirrored with its facing
};

// Same two fields, used by the skill and ultimate records.
using CommonParticleEffect = FighterEffectItem;

// Reads {"template": "...", "offset": [x, y(, z)]} from field key; a malformed entry is logged
// with the file and the field and keeps the item as it was.
void ReadEffectItem(bx::FieldReader& fields, const char* key, FighterEffectItem& item);
