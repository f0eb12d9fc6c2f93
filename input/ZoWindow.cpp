/*
 * Builds nine child sprites from one texture and later places and stretches them into a window of
 * the requested size. OnFirstUpdate creates the children and marks the layout as pending; OnFrame
 * runs Layout once, in a later frame, and clears the mark. GridSize serves both steps, so it must
 * not change between them.
 */
#include "input/ZoWindow.h"

#include <string>

#include "engine/Time.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSprite.h"

void ZoWindow::OnFirstUpdate() {
  for (int k = 0; k < 9; ++k) {
    const int r = k / 3, c = k % 3;
    eng::Object* frame = eng::World::Get().CreateObject("frame" + std::to_string(k), GetObject());
    auto* sprite = frame->AddComponent<ZoSprite>();
    sprite->Texture = Texture;
    // Cell k = 5 has row 1 and column 2, so with GridSize 20 its clip starts at (40, 20).
    sprite->ClipRect = {GridSize * static_cast<float>(c), GridSize * static_cast<float>(r), GridSize, GridSize};
    mFrames[static_cast<size_t>(k)] = frame->Handle();
  }
  mWindowSizeModified = true;
  mCreatedFrame = eng::Time::FrameCount();
}

// The frames' sprites size themselves from their clips in the frame after their creation; the layout
// waits for that frame so that the stretched scales are the ones that remain.
void ZoWindow::OnFrame() {
  if (!mWindowSizeModified || eng::Time::FrameCount() == mCreatedFrame) return;
  Layout();
  mWindowSizeModified = false;
}

void ZoWindow::Layout() {
  const float g = GridSize, w = WindowSize.x, h = WindowSize.y;
  for (int k = 0; k < 9; ++k) {
    eng::Object* f = Frame(k);
    if (!f) continue;
    const float r = static_cast<float>(k / 3), c = static_cast<float>(k % 3);
    // For a 200 by 100 window with cells of 20, columns sit at -90, 0 and 90 and rows at 40, 0 and
    // -40.
    f->SetLocalPosition({(w - g) / 2 * (c - 1), -(h - g) / 2 * (r - 1), 0});
  }
  eng::Object* top = Frame(1);
  eng::Object* left = Frame(3);
  if (top) {
    eng::Vec3 s = top->LocalScale();
    // With the same numbers this is 200 - 2 * 20 = 160; WindowSize must exceed two cells on each
    // axis for the scales to stay positive.
    s.x = w - 2 * g;
    top->SetLocalScale(s);
    if (eng::Object* bottom = Frame(7)) bottom->SetLocalScale(s);
  }
  if (left) {
    eng::Vec3 s = left->LocalScale();
    s.y = h - 2 * g;
    left->SetLocalScale(s);
    if (eng::Object* right = Frame(5)) right->SetLocalScale(s);
  }
  if (eng::Object* centre = Frame(4)) {
    const float z = centre->LocalScale().z;
    centre->SetLocalScale({w - 2 * g, h - 2 * g, z});
  }
}

ZO_REGISTER(ZoWindow) {
  Field("Texture", &ZoWindow::Texture);
  Field("GridSize", &ZoWindow::GridSize);
  Field("WindowSize", &ZoWindow::WindowSize);
}
