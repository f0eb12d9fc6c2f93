// The credits roll: pages of names from consecutive text-table entries (from TEXT_ID_BASE), each page fading
// in, staying, fading out and pausing, until an empty entry is met at a page start. An entry "EOP" ends a
// page early. The roll tells the script nothing: the script knows how many pages its credits have.
#include <algorithm>
#include <string>
#include <vector>

#include "core/ZoLocalization.h"
#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/SpriteUtil.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "script/ZoScriptObject.h"

namespace {
// Seconds of script time.
constexpr float TIME_FADE_IN = 1.0f;
constexpr float TIME_FADE_OUT = 1.0f;
constexpr float TIME_SHOWN = 3.0f;
constexpr float TIME_HIDDEN = 0.5f;
constexpr int TEXT_ID_BASE = 2000;  // textcheck: 2000-2006
constexpr float FIT_WIDTH = 100;    // labels 1 and 3 in the horizontal language
constexpr int FIT_FONT_SIZE = 20;
}  // namespace

class ZoStaffRoll final : public ZoScriptObject {
 public:
  std::vector<eng::Ref<SpriteTextCustom>> Sprites;  // the labels of one page

  // Step 0 again from the current entry; nothing without labels (logged at the first update).
  void StartStaffRoll() {
    if (!Sprites.empty()) mState.ChangeState(&ZoStaffRoll::StateStaffRoll, this);
  }
  // Whether the next entry has a text; the page is not used.
  bool CheckStaffNames(int page) const;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateStaffRoll();
  void SetStaffNames(int page);
  void SetLabel(size_t i, const std::string& text);
  void SetAlpha(float alpha);
  void Step(int step) {
    mElapsedTime = 0;
    mState.SetSequence(step);
  }

  ZoStateManager mState;
  float mElapsedTime = 0;
  int mPage = 0;
  int mNextTextId = TEXT_ID_BASE;
  std::vector<eng::Ref<ZoTextMesh>> mTextMeshs;
  bool mLabelMissingLogged = false;
};

void ZoStaffRoll::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mNextTextId = TEXT_ID_BASE;
  mTextMeshs.clear();
  for (const auto& sprite : Sprites) mTextMeshs.emplace_back(ZoUtil::GetZoTextMesh(sprite.Get()));
  if (Sprites.empty()) {
    eng::Log::Error("ZoStaffRoll: no Sprites on '" + Obj().Name() + "'");
    return;  // nothing to show the names on: no roll
  }
  mState.ChangeState(&ZoStaffRoll::StateStaffRoll, this);
}

bool ZoStaffRoll::CheckStaffNames(int /*page*/) const {
  return !ZoText::GetTextOfHorizontalLabel(mNextTextId).empty();
}

void ZoStaffRoll::SetStaffNames(int /*page*/) {
  bool ended = false;
  for (size_t i = 0; i < Sprites.size(); ++i) {
    std::string text;
    if (!ended) {
      text = ZoText::GetTextOfHorizontalLabel(mNextTextId++);
      if (text.empty() || text == "EOP") {
        ended = true;
        text.clear();
      }
    }
    SetLabel(i, text);
  }
}

void ZoStaffRoll::SetLabel(size_t i, const std::string& text) {
  SpriteTextCustom* sprite = Sprites[i].Get();
  if (!sprite) {
    if (!mLabelMissingLogged)
      eng::Log::Error("ZoStaffRoll: label " + std::to_string(i) + " missing on '" + Obj().Name() + "'");
    mLabelMissingLogged = true;
    return;
  }
  if (ZoLocalization::IsVerticalWritingLanguage()) {
    sprite->Text = text;
    sprite->UpdateAll();
    return;
  }
  if (!mTextMeshs[i].Get()) {
    ZoUtil::SetLocalizeHorizontalText(sprite, text);  // makes the label's text mesh
    mTextMeshs[i] = ZoUtil::GetZoTextMesh(sprite);
  }
  if (ZoTextMesh* mesh = mTextMeshs[i].Get()) {
    mesh->SetText(text);
    if (i == 1 || i == 3) mesh->SetFittingText(FIT_WIDTH, FIT_FONT_SIZE);
  }
}

void ZoStaffRoll::SetAlpha(float alpha) {
  const eng::Color color(0, 0, 0, alpha);
  const bool vertical = ZoLocalization::IsVerticalWritingLanguage();
  for (size_t i = 0; i < Sprites.size(); ++i) {
    SpriteTextCustom* sprite = Sprites[i].Get();
    if (!sprite) continue;
    if (vertical) SpriteUtil::SetVerticesColor(sprite->GetObject(), color);
    else if (ZoTextMesh* mesh = mTextMeshs[i].Get()) mesh->SetColor(color);
  }
}

int ZoStaffRoll::StateStaffRoll() {
  switch (mState.Sequence()) {
    case 0:
      if (!CheckStaffNames(mPage)) {
        mState.ChangeState(nullptr);  // the credits have run out
        return 0;
      }
      SetStaffNames(mPage);
      SetAlpha(0);
      Step(1);
      return 0;
    case 1:
      SetAlpha(std::clamp(mElapsedTime, 0.0f, 1.0f));
      if (mElapsedTime >= TIME_FADE_IN) return Step(2), 0;
      break;
    case 2:
      if (mElapsedTime >= TIME_SHOWN) return Step(3), 0;
      break;
    case 3:
      SetAlpha(1 - std::clamp(mElapsedTime, 0.0f, 1.0f));
      if (mElapsedTime >= TIME_FADE_OUT) return Step(4), 0;
      break;
    case 4:
      if (mElapsedTime >= TIME_HIDDEN) {
        ++mPage;
        return Step(0), 0;
      }
      break;
  }
  mElapsedTime += DeltaTime();
  return 0;
}

ZO_REGISTER(ZoStaffRoll) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("Sprites", &ZoStaffRoll::Sprites);
  Method("StartStaffRoll", &ZoStaffRoll::StartStaffRoll);
}
