// Call and response: one group of SpeakCount call lines drawn at random from the text table, shown one per
// hook call. Each line's hidden last letter says how the crowd should answer (Y yes, N no, E not at all);
// the script reports the player's answer in "yeah" and reads the ratio of right answers in "score".
#include <string>

#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/ZoScriptText.h"

namespace {
constexpr float FILL_WIDTH = 170;  // half-width of a wrapped line in the horizontal language
}  // namespace

class ZoCallText final : public ZoScriptObject {
 public:
  enum class AnswerType { None = 0, Yes = 1, No = 2 };

  int RandomTextIdMin = 1100;  // textcheck: 1100-1111
  int RandomTextIdMax = 1111;
  int SpeakCount = 3;  // lines per group
  eng::Ref<SpriteTextCustom> RandomTextSprite;

  void OnUpdateText();
  void OnJudgeAndNext();

 protected:
  void OnFirstUpdate() override;

 private:
  void DrawGroup();
  void SetVar(const char* name, float v) {
    if (ZoCommandManager* m = CommandManager()) m->SetVariable(name, v);
  }

  bool mDrawn = false;
  bool mTextMissingLogged = false;
  bool mSpriteMissingLogged = false;
  int mTextIndex = 0;
  int mScore = 0;
  int mQuest = 0;
  int mYearCount = 0;
  AnswerType mAnswer = AnswerType::None;
};

void ZoCallText::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mScriptDriven = false;
  DrawGroup();
}

// Group g is uniform in [0, lines / SpeakCount); an empty range gives group 0.
void ZoCallText::DrawGroup() {
  if (mDrawn) return;
  mDrawn = true;
  const int lines = RandomTextIdMax - RandomTextIdMin + 1;
  const int groups = SpeakCount > 0 ? lines / SpeakCount : 0;
  const int g = eng::Random::Range(0, groups);
  mTextIndex = RandomTextIdMin + g * SpeakCount;
}

void ZoCallText::OnUpdateText() {
  DrawGroup();  // a hook called before the first update still reads a drawn group
  std::string text = ZoText::GetTextOfHorizontalLabel(mTextIndex);
  mAnswer = AnswerType::None;
  if (text.empty()) {
    if (!mTextMissingLogged)
      eng::Log::Error("ZoCallText: no text " + std::to_string(mTextIndex) + " on '" + Obj().Name() + "'");
    mTextMissingLogged = true;
    return;
  }
  // The last character, a whole UTF-8 sequence, is the answer letter.
  size_t last = text.size() - 1;
  while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
  const std::string letter = text.substr(last);
  text.erase(last);
  if (letter == "Y") mAnswer = AnswerType::Yes;
  else if (letter == "N") mAnswer = AnswerType::No;
  eng::Log::Info("answer is :" + letter);

  SpriteTextCustom* sprite = RandomTextSprite.Get();
  if (!sprite) {
    if (!mSpriteMissingLogged) eng::Log::Error("ZoCallText: no RandomTextSprite on '" + Obj().Name() + "'");
    mSpriteMissingLogged = true;
    return;
  }
  ZoUtil::SetLocalizeHorizontalText(sprite, text);
  if (ZoTextMesh* mesh = ZoUtil::GetZoTextMesh(sprite)) mesh->SetFillText(text, FILL_WIDTH);
}

void ZoCallText::OnJudgeAndNext() {
  ZoCommandManager* manager = CommandManager();
  const bool yes = manager && static_cast<int>(manager->GetVariable("yeah")) == 1;
  if (yes) ++mYearCount;
  if (mAnswer != AnswerType::None) {
    ++mQuest;
    const bool right = (mAnswer == AnswerType::Yes) == yes;
    mScore += right ? 1 : -1;
  }
  // Before any judged question there is no ratio: the score is 0.
  const float rate = mQuest > 0 ? static_cast<float>(mScore) / static_cast<float>(mQuest) : 0.0f;
  eng::Log::Info("score rate:" + ZoFloatText(rate));
  SetVar("score", rate);
  SetVar("yeah", 0);
  SetVar("yeahCount", static_cast<float>(mYearCount));
  ++mTextIndex;
}

ZO_REGISTER(ZoCallText) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("RandomTextIdMin", &ZoCallText::RandomTextIdMin);
  Field("RandomTextIdMax", &ZoCallText::RandomTextIdMax);
  Field("SpeakCount", &ZoCallText::SpeakCount);
  Field("RandomTextSprite", &ZoCallText::RandomTextSprite);
  Method("OnUpdateText", &ZoCallText::OnUpdateText);
  Method("OnJudgeAndNext", &ZoCallText::OnJudgeAndNext);
}
