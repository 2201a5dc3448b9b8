#pragma once
// Places the active children of its object in a row, a column or a grid, with padding round the
// edge and spacing between them. Children keep their own size (the rect transform's sizeDelta)
// unless the group stretches them across (a column of full-width buttons); a grid gives every
// child the cell size.
#include <string_view>

#include "platform/ui/Widget.h"

namespace bx {

enum class LayoutKind : uint8_t { Row, Column, Grid };
enum class LayoutAlign : uint8_t { Start, Center, End };

struct UiPadding {
    float left = 0, top = 0, right = 0, bottom = 0;  // canvas units
};

// Reads padding given as one number or [left, top, right, bottom]; logs anything else.
bool ReadPadding(FieldReader& fields, std::string_view key, UiPadding& out);

class LayoutGroup : public Widget {
public:
    LayoutKind kind = LayoutKind::Column;
    UiPadding padding;
    Vec2 spacing{8, 8};  // canvas units between children (x in rows and grids, y in columns and grids)
    LayoutAlign align = LayoutAlign::Start;  // along the cross axis (rows: vertical), and the grid as a whole
    bool stretchCross = false;               // rows: children as tall as the group; columns: as wide
    Vec2 cellSize{100, 100};                 // grid, canvas units
    int columns = 0;                         // grid: columns per row; 0: as many as fit

    void ArrangeChildren(const UiRect& layoutRect) override;
    // Fields: kind (row|column|grid), padding (a number or [left, top, right, bottom]), spacing
    // (a number or [x, y]), align (start|center|end), stretchCross, cellSize, columns.
    void ReadFields(FieldReader& fields) override;
};

}  // namespace bx
