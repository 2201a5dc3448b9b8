#pragma once
// The widgets scene of `brawlix demo --scene widgets`: a menu-like screen built from widget
// templates: a title, a column of buttons (one disabled), settings with switches and a language
// drop-down, a power gauge (radial and horizontal fills), a list of 100 fighters that recycles a
// handful of rows, and a dialog-layer panel over part of a button.
namespace bx {

class World;

void BuildWidgetsDemo(World& world);

}  // namespace bx
