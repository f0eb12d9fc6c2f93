// Pieces shared by the four gauge stages: a bar is a SpriteSimple anchored at its bottom whose height is
// the value, and each missing piece is reported once.
#pragma once
#include <string>

#include "engine/Log.h"
#include "presentation/SpriteSimple.h"

namespace gauge {

// Sets the bar's height (its width and anchor stay as the template gave them).
inline void SetBarHeight(SpriteSimple* bar, float height) {
  if (!bar) return;
  bar->Size.y = height;
  bar->UpdateAll();
}

inline void SetBarColor(SpriteSimple* bar, const eng::Color& color) {
  if (!bar) return;
  bar->MainColor = color;
  bar->UpdateAll();
}

// One error line the first time `missing` holds; true while it holds.
inline bool Missing(bool missing, bool& reported, const std::string& line) {
  if (missing && !reported) {
    eng::Log::Error(line);
    reported = true;
  }
  return missing;
}

}  // namespace gauge
