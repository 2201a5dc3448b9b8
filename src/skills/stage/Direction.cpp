/*
 * Turns the direction name in a template field into its enum value through one table of name and
 * value pairs. An enumerator can be read by name only if it has a row here.
 */
#include "skills/stage/Direction.h"

#include "platform/templates/FieldReader.h"

void ReadDirection(bx::FieldReader& fields, const char* key, Direction& out) {
    fields.ReadEnum(key, out,
                    {{"NONE", Direction::NONE},
                     {"LEFT", Direction::LEFT},
                     {"RIGHT", Direction::RIGHT},
                     {"UP", Direction::UP},
                     {"DOWN", Direction::DOWN},
                     {"LEFT_UP", Direction::LEFT_UP},
                     {"LEFT_DOWN", Direction::LEFT_DOWN},
                     {"RIGHT_UP", Direction::RIGHT_UP},
                     {"RIGHT_DOWN", Direction::RIGHT_DOWN}});
}
