/*
 * Passes an animation index on to child sprites: OnFirstUpdate collects them once, and OnFrame
 * relays the index when it changes. Children added later are not reached.
 */
#include "presentation/SpriteBroadcast.h"

#include "library/Utility/Register.h"

void SpriteBroadcast::OnFirstUpdate() {
  mSprites.clear();
  for (size_t i = 0; i < Obj().ChildCount(); ++i)
    if (Sprite* s = Obj().Child(i)->GetComponent<Sprite>()) mSprites.emplace_back(s);
}

void SpriteBroadcast::OnFrame() {
  // The old index starts at -1, so index 0 is relayed on the first frame too.
  if (AnimationIndex == mAnimationIndexOld) return;
  mAnimationIndexOld = AnimationIndex;
  for (auto& ref : mSprites)
    if (Sprite* s = ref.Get()) {
      s->AnimationIndex = AnimationIndex;
      s->UpdateAll();
    }
}

void SpriteBroadcast::UpdateAll() {
  for (auto& ref : mSprites)
    if (Sprite* s = ref.Get()) s->UpdateAll();
}

ZO_REGISTER(SpriteBroadcast) { Base<Sprite>("Sprite"); }
