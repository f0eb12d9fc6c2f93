/*
 * Holds a label for each of two keys and turns on-screen Esc and Space presses into a selection of
 * button 0. OnFirstUpdate places the bar, registers the keys and fills the label texts; the label
 * setters store the label and then pass it to the key's sprite. OnFrame reads the stored left
 * label and the shared Q_InGameBtn flags, clearing a flag when it uses it so that later readers do
 * not act on the same press.
 */
#include "input/ZoSoftKeys.h"

#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "input/Q_InGameBtn.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteTextCustom.h"

namespace {
// Text ids of the labels None .. ReturnAnyButton (0: the empty text).
constexpr std::array<int, 6> LABEL_TEXT_IDS = {0, 20011, 20012, 20013, 20010, 20011};
}  // namespace

void ZoSoftKeys::OnCreate() { sInstance = this; }

void ZoSoftKeys::OnFirstUpdate() {
  eng::Object& obj = Obj();
  if (eng::Camera* cam = eng::Camera::Main()) {
    eng::Vec3 p = obj.LocalPosition();
    p.y = -cam->OrthographicSize;  // the bottom edge
    obj.SetLocalPosition(p);
  }
  // The left key is added first because PressLeft selects index 0.
  AddButton(LeftButton.Get());
  AddButton(RightButton.Get());
  for (size_t i = 0; i < LabelName.size(); ++i)
    LabelName[i] = LABEL_TEXT_IDS[i] == 0 ? std::string() : ZoText::GetText(LABEL_TEXT_IDS[i]);
}

std::string ZoSoftKeys::LabelText(Label label) {
  const size_t i = static_cast<size_t>(label);
  return i < LabelName.size() ? LabelName[i] : std::string();
}

void ZoSoftKeys::SetLabels(Label left, Label right) {
  mLeftLabel = left;
  mRightLabel = right;
  SetLabel(LeftButton.Get(), left);
  SetLabel(RightButton.Get(), right);
}

void ZoSoftKeys::SetLeftLabel(Label label) {
  mLeftLabel = label;
  SetLabel(LeftButton.Get(), label);
}

void ZoSoftKeys::SetRightLabel(Label label) {
  mRightLabel = label;
  SetLabel(RightButton.Get(), label);
}

void ZoSoftKeys::SetLabel(ZoButtonLabeled* key, Label label) {
  // The caller has already stored the label, so OnFrame still answers to it when there is no key
  // object.
  if (!key) return;
  key->Obj().SetActive(false);
  SpriteTextCustom* text = key->LabelSprite.Get();
  if (!text) return;
  if (label == Label::Tweet) {
    text->CharacterSize = eng::Vec2(36, 44);
    text->CharacterSpan = eng::Vec2(-5, 0);
  } else {
    // The sprite is reused, so these values must be set again: after Tweet it would otherwise keep
    // width 36 and span -5.
    text->CharacterSize = eng::Vec2(44, 44);
    text->CharacterSpan = eng::Vec2(0, 0);
  }
  text->Text = LabelText(label);
  text->UpdateAll();
}

void ZoSoftKeys::PressLeft(const char* line) {
  eng::Log::Info(line);
  SelectButton(0);
}

// Any labelled left key takes the Esc press first, so the Return and Intermit rules below find it
// already taken; Space presses the key only while it reads ReturnAnyButton.
void ZoSoftKeys::OnFrame() {
  // While the bar is disabled or its left key has no label, the press flags are left as they are
  // for other readers.
  if (!GuiEnabled) return;
  if (mLeftLabel == Label::None) return;
  if (Q_InGameBtn::EscDown_InGame) {
    Q_InGameBtn::EscDown_InGame = false;
    PressLeft("back button!");
  }
  if (mLeftLabel == Label::Return && Q_InGameBtn::EscDown_InGame) {
    Q_InGameBtn::EscDown_InGame = false;
    PressLeft("back button!");
  }
  if (mLeftLabel == Label::ReturnAnyButton && Q_InGameBtn::Space_InGame) {
    Q_InGameBtn::Space_InGame = false;
    PressLeft("back button!");
  }
  if (mLeftLabel == Label::Intermit && Q_InGameBtn::EscDown_InGame) {
    Q_InGameBtn::EscDown_InGame = false;
    PressLeft("Intermit button!");
  }
}

ZO_REGISTER(ZoSoftKeys) {
  Base<GuiButtonGroup>("GuiButtonGroup");
  Field("LeftButton", &ZoSoftKeys::LeftButton);
  Field("RightButton", &ZoSoftKeys::RightButton);
}
