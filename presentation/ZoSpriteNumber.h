// A non-negative integer drawn as a row of digit objects (instances of DigitsPrefab, whose
// ZoSpriteAnimationM animation n shows digit n). The units digit is the rightmost.
#pragma once
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "presentation/ZoSpriteAnimationM.h"

class ZoSpriteNumber : public eng::Component {
 public:
  enum class NumberAnchor { Left = 0, Center = 1, Right = 2 };

  int Number = 0;
  int MinNumber = 0;
  int MaxNumber = 9999;
  int MaxDigitLength = 4;
  int DigitWidth = 16;  // pixels between digit centres
  NumberAnchor Anchor = NumberAnchor::Left;
  std::shared_ptr<eng::Template> DigitsPrefab;

  // Shows Number when it changed; scenes call it right after setting Number.
  void OnFrame() override;
  // Clamps Number, writes every digit, and lays the row out again when the digit count changed.
  void UpdateNumber();
  void CreateDigitSprites();
  // x of the row's right edge relative to the component's object.
  float AnchorX() const { return mAnchorX; }
  // The digit object of slot i (units first), or null.
  eng::Object* DigitObject(size_t i) const;

 protected:
  void OnCreate() override;

 private:
  int mOldNumber = 0;
  int mDigitLength = 0;
  int mOldDigitLength = -1;
  float mAnchorX = 0;
  std::vector<eng::Ref<ZoSpriteAnimationM>> mDigitSprites;
};
