// A Gui button with a glyph-text label (and an optional horizontal ruby label): colours follow the
// state, the focused button grows to ScaleUpValue, a confirmed one plays its push sound.
#pragma once
#include <string>

#include "engine/Math.h"
#include "input/GuiButton.h"

class SpriteTextCustom;
class ZoTextMesh;

class ZoButtonLabeled : public GuiButton {
 public:
  // The user data of a labelled list item.
  class Data : public GuiUserData {
   public:
    Data(int index, const std::string& label) : Index(index), Label(label) {}
    // The label from the text table; the ruby label only for a language written horizontally.
    Data(int index, int textId);
    int Index = 0;
    std::string Label;
    std::string RubyLabel;
  };

  static constexpr float DurationTime = 0.05f;  // seconds of the grow animation

  eng::Ref<SpriteTextCustom> LabelSprite;
  std::string ButtonPushSound = "se_ok";
  eng::Color UpColor{0, 0, 0, 1};
  eng::Color SelectedColor{1, 0, 0, 1};
  float ScaleUpValue = 1.1f;
  eng::Ref<ZoTextMesh> RubyTextMesh;
  float ViewRubyTextLabelSpriteOffsetX = 10;

  void OnFrame() override;
  void Refresh() override;
  void OnUserDataChanged() override;

 private:
  void EndScaling();
  bool mScalingUp = false;
  float mElapsedTime = 0;
  bool mIsSetLabelSpriteOffset = false;
};
