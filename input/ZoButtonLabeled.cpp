/*
 * Shows the state of a GuiButton through text colour, scale and sound. Refresh applies the look of
 * the current state and, for Down, arms a scale ramp that OnFrame then advances through mScalingUp
 * and mElapsedTime. OnUserDataChanged works apart from this and copies the index and texts of a
 * Data item into the button.
 */
#include "input/ZoButtonLabeled.h"

#include <algorithm>

#include "core/ZoAudioManager.h"
#include "core/ZoLocalization.h"
#include "core/ZoText.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"

namespace {
constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1};

void PlayPushSound(const std::string& name) {
  if (name.empty()) return;
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name, 1, 1);
}
}  // namespace

ZoButtonLabeled::Data::Data(int index, int textId) : Index(index), Label(ZoText::GetText(textId)) {
  // For a vertically written language RubyLabel stays empty, and OnUserDataChanged then neither
  // shifts the label nor sets the ruby text.
  if (!ZoLocalization::IsVerticalWritingLanguage()) RubyLabel = ZoText::GetTextOfHorizontalLabel(textId);
}

// Stops the ramp as well as resetting the scale; with mScalingUp left on, the next OnFrame would
// enlarge the button again. The scale returns to 1, not to a stored value.
void ZoButtonLabeled::EndScaling() {
  mScalingUp = false;
  mElapsedTime = 0;
  Obj().SetLocalScale({1, 1, 1});
}

void ZoButtonLabeled::Refresh() {
  // The sound and the start of the ramp depend on the label; without a LabelSprite, Refresh does
  // neither.
  if (SpriteTextCustom* label = LabelSprite.Get()) {
    auto colour = [label](eng::Color c) {
      label->FontColor = c;
      label->SetColor(c);
    };
    switch (State) {
      case ButtonState::Up:
        colour(UpColor);
        EndScaling();
        break;
      case ButtonState::Down:
        colour(SelectedColor);
        // Only arms the ramp; the scale first changes in the next OnFrame. With a value of 1 there
        // is nothing to grow.
        if (ScaleUpValue != 1.0f) {
          mScalingUp = true;
          mElapsedTime = 0;
        }
        break;
      case ButtonState::Selected:
        colour(SelectedColor);
        // Plays on every Refresh made in this state, so a repeated Refresh while Selected repeats
        // the sound.
        PlayPushSound(ButtonPushSound);
        if (Type != ButtonType::Pad) EndScaling();  // a pad button keeps its enlarged scale
        break;
      case ButtonState::Disabled:
        colour(GREY);
        EndScaling();
        break;
      case ButtonState::None: break;
    }
  }
  if (ZoTextMesh* ruby = RubyTextMesh.Get()) {
    switch (State) {
      case ButtonState::Up: ruby->SetColor(UpColor); break;
      case ButtonState::Down:
      case ButtonState::Selected: ruby->SetColor(SelectedColor); break;
      case ButtonState::Disabled:
        ruby->SetColor(GREY);
        EndScaling();
        break;
      case ButtonState::None: break;
    }
  }
}

void ZoButtonLabeled::OnFrame() {
  GuiButton::OnFrame();
  if (!mScalingUp) return;
  mElapsedTime += eng::Time::DeltaTime();
  // The cap keeps a long frame from overshooting. With 0.025 s elapsed of 0.05 s, t is 0.5, and a
  // ScaleUpValue of 1.1 gives a scale of 1.05.
  const float t = std::min(mElapsedTime / DurationTime, 1.0f);
  const float s = 1.0f + (ScaleUpValue - 1.0f) * t;
  Obj().SetLocalScale({s, s, 1});
  if (t >= 1.0f) {
    mScalingUp = false;
    mElapsedTime = 0;
  }
}

// The label follows the item's data; no event is raised.
void ZoButtonLabeled::OnUserDataChanged() {
  // User data of another type, or none, leaves index and texts unchanged.
  const auto* data = dynamic_cast<const Data*>(UserData().get());
  if (!data) return;
  ButtonIndex = data->Index;
  ZoTextMesh* ruby = RubyTextMesh.Get();
  // The label is rebuilt only when its text differs, which spares the update when the same data is
  // set again.
  if (SpriteTextCustom* label = LabelSprite.Get(); label && label->Text != data->Label) {
    label->Text = data->Label;
    // The shift makes room beside the ruby text and is added once per button; without the flag,
    // each new text on the same button would push the label further, 10 units at a time by
    // default.
    if (ruby && !data->RubyLabel.empty() && !mIsSetLabelSpriteOffset) {
      label->Offset.x += ViewRubyTextLabelSpriteOffsetX;
      mIsSetLabelSpriteOffset = true;
    }
    // Comes after both the text and the offset are set, so one update covers the two.
    label->UpdateAll();
  }
  if (ruby && !data->RubyLabel.empty()) ruby->SetText(data->RubyLabel);
}

ZO_REGISTER(ZoButtonLabeled) {
  Base<GuiButton>("GuiButton");
  Field("LabelSprite", &ZoButtonLabeled::LabelSprite);
  Field("ButtonPushSound", &ZoButtonLabeled::ButtonPushSound);
  Field("UpColor", &ZoButtonLabeled::UpColor);
  Field("SelectedColor", &ZoButtonLabeled::SelectedColor);
  Field("ScaleUpValue", &ZoButtonLabeled::ScaleUpValue);
  Field("RubyTextMesh", &ZoButtonLabeled::RubyTextMesh);
  Field("ViewRubyTextLabelSpriteOffsetX", &ZoButtonLabeled::ViewRubyTextLabelSpriteOffsetX);
}
