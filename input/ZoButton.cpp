/*
 * Steps a button whose state is the DOWN and SELECTED bits of mState. ButtonFrame takes or drops a
 * press, compares mState with mOldState and turns the difference into event bits, a sprite update
 * and a call to the parent's group. SetSelected and ChangeButtonState touch mState alone, so their
 * events come out at the next ButtonFrame. Space_InGame is shared, so the first button that is not
 * down when it steps takes the press from the rest.
 */
#include "input/ZoButton.h"

#include "input/Q_InGameBtn.h"
#include "input/ZoButtonGroup.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSpriteAnimation.h"

void ZoButton::OnCreate() { mPadManager = eng::Ref<ZoPadManager>(ZoPadManager::Instance()); }

void ZoButton::OnFirstUpdate() { ButtonStart(); }

void ZoButton::OnFrame() { ButtonFrame(); }

void ZoButton::ButtonStart() {
  eng::Object* spriteObj = SpriteObject.Get();
  if (!spriteObj) spriteObj = GetObject();
  mSprite = eng::Ref<ZoSpriteAnimation>(spriteObj->GetComponent<ZoSpriteAnimation>());
  if (ZoSpriteAnimation* sprite = mSprite.Get()) {
    sprite->AnimationIndex = AnimIndexUp;
    sprite->OnFrame();
  }
  eng::Object* parent = Obj().Parent();
  mGroup = eng::Ref<ZoButtonGroup>(parent ? parent->GetComponent<ZoButtonGroup>() : nullptr);
  // If DOWN was set before the first update, it is treated as a press here, so SELECTED is set, or
  // flipped with Toggle.
  if (mState & DOWN) Press();
}

// From 0 a press gives 3 (both bits). Once DOWN has dropped the state is 2; the next press gives 3
// again, or 1 with Toggle, which deselects.
void ZoButton::Press() {
  mState |= DOWN;
  if (Toggle) mState ^= SELECTED;
  else mState |= SELECTED;
}

void ZoButton::ShowState() {
  ZoSpriteAnimation* sprite = mSprite.Get();
  if (!sprite) return;
  switch (mState) {
    case 0: sprite->AnimationIndex = AnimIndexUp; break;
    case DOWN: sprite->AnimationIndex = AnimIndexDown; break;
    case SELECTED: sprite->AnimationIndex = AnimIndexSelectedUp; break;
    default: sprite->AnimationIndex = AnimIndexSelectedDown; break;
  }
  sprite->OnFrame();
}

void ZoButton::ButtonFrame() {
  // Event bits last until the next ButtonFrame, so a reader has to poll after this button has
  // stepped.
  mEventFlag = static_cast<int>(EventType::None);
  // While a new press is still pending, a button that is already down stays down and leaves the
  // flag for another reader.
  if ((mState & DOWN) && !Q_InGameBtn::Space_InGame) {
    mState &= ~DOWN;
  } else if (!(mState & DOWN) && Q_InGameBtn::Space_InGame) {
    Q_InGameBtn::Space_InGame = false;  // the press is taken
    Press();
  }
  if (mState == mOldState) return;
  ShowState();
  // A press from 0 to 3 gives rose 3, so ButtonDown and ButtonSelected; the release from 3 to 2
  // gives fell 1, so ButtonUp alone.
  const int rose = mState & ~mOldState;
  const int fell = mOldState & ~mState;
  if (rose & DOWN) mEventFlag |= static_cast<int>(EventType::ButtonDown);
  if (rose & SELECTED) mEventFlag |= static_cast<int>(EventType::ButtonSelected);
  if (fell & DOWN) mEventFlag |= static_cast<int>(EventType::ButtonUp);
  if (fell & SELECTED) mEventFlag |= static_cast<int>(EventType::ButtonNotSelected);
  // Runs on every change that ends with SELECTED set, so the release after a press reports the
  // same child again; ZoButtonGroup ignores the repeat.
  if ((mState & SELECTED))
    if (ZoButtonGroup* group = mGroup.Get()) group->OnChildButtonSelected(this);
  mOldState = mState;
}

void ZoButton::SetSelected(bool selected) {
  if (selected) mState |= SELECTED;
  else mState &= ~SELECTED;
  ShowState();
}

// Reads just the down bit: values 1 and 3 both press, while 0 and 2 both release and leave
// SELECTED as it was.
void ZoButton::ChangeButtonState(State state) {
  if (static_cast<int>(state) & DOWN) Press();
  else mState &= ~DOWN;
}

void ZoButton::ForceButtonState(State state) {
  // With both states equal, ButtonFrame finds no difference to report; the sprite therefore has to
  // be updated here.
  mState = mOldState = static_cast<int>(state) & (DOWN | SELECTED);
  ShowState();
}

bool ZoButton::HitTest(eng::Vec3 worldPoint) const {
  // Without a usable HitRect the sprite decides; with no sprite either, nothing is hit.
  if (HitRect.width == 0 || HitRect.height == 0) {
    const ZoSpriteAnimation* sprite = mSprite.Get();
    return sprite && sprite->HitTest(worldPoint);
  }
  const eng::Vec3 p = Obj().Position();
  // Turns the centre offset into a corner: position 100, offset 10 and width 40 give a left edge
  // of 90. The object's scale is not applied.
  const eng::Rect r{p.x + HitRect.x - HitRect.width / 2, p.y + HitRect.y - HitRect.height / 2, HitRect.width,
                    HitRect.height};
  return r.Contains({worldPoint.x, worldPoint.y});
}

void ZoButton::EnableButton(eng::Object* obj, bool enable, bool children) {
  if (!obj) return;
  if (!children) {
    if (ZoButton* b = obj->GetComponent<ZoButton>()) b->SetEnabled(enable);
    return;
  }
  for (ZoButton* b : obj->GetComponentsInChildren<ZoButton>(true)) b->SetEnabled(enable);
}

std::vector<ZoButton*> ZoButton::GetButtonsInChildren() const {
  std::vector<ZoButton*> out;
  for (size_t i = 0; i < Obj().ChildCount(); ++i)
    for (ZoButton* b : Obj().Child(i)->GetComponents<ZoButton>()) out.push_back(b);
  return out;
}

ZO_REGISTER(ZoButton) {
  Field("AnimIndexUp", &ZoButton::AnimIndexUp);
  Field("AnimIndexDown", &ZoButton::AnimIndexDown);
  Field("AnimIndexSelectedUp", &ZoButton::AnimIndexSelectedUp);
  Field("AnimIndexSelectedDown", &ZoButton::AnimIndexSelectedDown);
  Field("Toggle", &ZoButton::Toggle);
  Field("Index", &ZoButton::Index);
  Field("HitRect", &ZoButton::HitRect);
  Field("SpriteObject", &ZoButton::SpriteObject);
}
