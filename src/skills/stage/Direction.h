#pragma once
// Which way a piece of stage decoration travels. The decoration components move along x only:
// LEFT and RIGHT; the other directions leave them still.
enum class Direction : int {
    NONE = -1,
    LEFT = 0,
    RIGHT = 1,
    UP = 2,
    DOWN = 3,
    LEFT_UP = 4,
    LEFT_DOWN = 5,
    RIGHT_UP = 6,
    RIGHT_DOWN = 7,
};

namespace bx {
class FieldReader;
}

// Reads a direction field by name ("LEFT", "RIGHT", ...); a wrong name is logged and out kept.
void ReadDirection(bx::FieldReader& fields, const char* key, Direction& out);
