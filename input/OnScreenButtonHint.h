// Placed on the object of a screen to say which on-screen buttons do something there; OnScreenButtonSets
// follows every enabled hint on an active object, besides its lists of scenes. A screen switches its hint
// off once it stops taking input (a dialog that has been answered).
#pragma once
#include "engine/Object.h"

class OnScreenButtonHint : public eng::Component {
 public:
  bool Menu = false;   // the menu set (MenuA, MenuSpace, MenuD) in place of the in-game set
  bool Pad = true;     // false: no direction pad
  bool Space = true;   // false: no in-game Space
};
