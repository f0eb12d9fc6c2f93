// The yes/no questions: a speaker asks TextCount lines of the text table, each typed one code point at a time.
// A line's last code point is its hidden answer ('Y' yes, 'N' no, 'E' nothing asked) and is not shown. The
// script reports the player's answer to each line in "yeah" (1 = yes); every answer right sets "result" 1,
// every answer wrong "result" 2, always yes "secret" 1.
#include <string>

#include "core/ZoLocalization.h"
#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/GlyphUtf8.h"
#include "presentation/SpriteSimple.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoTypedLine.h"

namespace {
constexpr int FINISH_FRAME = 3000;
constexpr int FINISH_PRIORITY = 1;
constexpr int SPEAKER_TEXT_ID = 1300;
constexpr float MESSAGE_FILL_MAX_WIDTH = 180;  // half-width of the wrapped text mesh, world units
constexpr float RECT_HEIGHT = 130;             // the plate behind the text mesh, horizontal languages
// The class's first line; no text has this id, so every template sets its own (textcheck reads the constant).
constexpr int FIRST_LINE_DEFAULT = 1000;
}  // namespace

class ZoUfonaiGame final : public ZoScriptObject {
 public:
  int TextIdBase = FIRST_LINE_DEFAULT;  // the first line; the template moves it clear of other stages' lines
  int TextCount = 10;
  float SpeakTimespan = 4;  // seconds a line stays up, typing included
  float SilentTimespan = 1;
  float CharTimespan = 0.05f;  // seconds per code point, vertical-writing languages
  float CharTimespanHorizontalLanguage = 0.02f;

  void OnStartSpeaking() { mState.ChangeState(&ZoUfonaiGame::StateSpeaking, this); }
  void OnBegin() { mState.ChangeState(&ZoUfonaiGame::StateSpeaking, this); }
  // Sets a routine at step 0; nothing calls it.
  void ChangeState(ZoStateManager::Routine state) { mState.ChangeState(std::move(state)); }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateSpeaking();
  int StateFinish();
  void JudgeAnswer();
  void SetMessageText(const std::string& text);
  void SetSpeakerText(const std::string& text);

  eng::Ref<SpriteTextCustom> mMessageSprite;
  eng::Ref<ZoTextMesh> mMessageTextMesh;
  eng::Ref<SpriteTextCustom> mSpeakerSprite;
  ZoStateManager mState;
  std::string mMessageText;
  ZoTypedLine mLine;  // mMessageText as it types
  float mElapsedTime = 0;
  float mSpeakElapsedTime = 0;
  float mCharTimespan = 0;
  int mTextIndex = 0;  // current text id
  int mYeahCount = 0;
  char32_t mAnswer = U'E';
  int mScore = 0;
  int mQuest = 0;
  bool mSpeakerWarned = false;
};

void ZoUfonaiGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* self = GetObject();
  eng::Object* speaker = ZoUtil::FindSibling(self, "speaker");
  eng::Object* message = ZoUtil::FindSibling(self, "message");
  mSpeakerSprite = speaker ? speaker->GetComponent<SpriteTextCustom>() : nullptr;
  mMessageSprite = message ? message->GetComponent<SpriteTextCustom>() : nullptr;
  if (!mSpeakerSprite) eng::Log::Error("ufonai: no text 'speaker' beside '" + Obj().Name() + "'; no speaker label");
  if (!mMessageSprite)
    eng::Log::Error("ufonai: no text 'message' beside '" + Obj().Name() + "'; questions are timed unseen");
  // Emptying the message makes its text mesh in a horizontal language.
  SetMessageText("");
  mMessageTextMesh = ZoUtil::GetZoTextMesh(mMessageSprite.Get());
  if (ZoLocalization::IsVerticalWritingLanguage()) {
    mCharTimespan = CharTimespan;
  } else {
    mCharTimespan = CharTimespanHorizontalLanguage;
    eng::Object* rect = ZoUtil::FindSibling(self, "rect");
    if (SpriteSimple* plate = rect ? rect->GetComponent<SpriteSimple>() : nullptr) {
      plate->Size.y = RECT_HEIGHT;
      plate->UpdateAll();
    } else {
      eng::Log::Error("ufonai: no sprite 'rect' beside '" + Obj().Name() + "'; the text has no plate");
    }
  }
  mTextIndex = TextIdBase;
}

int ZoUfonaiGame::StateSpeaking() {
  const float dt = DeltaTime();
  switch (mState.Sequence()) {
    case 0: {
      std::string line = ZoText::GetTextOfHorizontalLabel(mTextIndex);
      if (ZoTextMesh* mesh = mMessageTextMesh.Get()) line = mesh->SetFillText(line, MESSAGE_FILL_MAX_WIDTH);
      std::u32string chars = GlyphUtf8::Decode(line);
      if (chars.empty()) {
        eng::Log::Warning("ufonai: no text " + std::to_string(mTextIndex) + "; the line asks nothing");
        mAnswer = U'E';
      } else {
        mAnswer = chars.back();
        chars.pop_back();
      }
      mMessageText.clear();
      for (char32_t c : chars) mMessageText += GlyphUtf8::Encode(c);
      eng::Log::Info("answer is :" + GlyphUtf8::Encode(mAnswer));
      mLine.Start(std::move(chars));
      mElapsedTime = 0;
      SetMessageText("");
      const std::string label = ZoText::GetTextOfHorizontalLabel(SPEAKER_TEXT_ID);
      if (label.empty() && !mSpeakerWarned) {
        eng::Log::Warning("ufonai: no text " + std::to_string(SPEAKER_TEXT_ID) + " for the speaker label");
        mSpeakerWarned = true;
      }
      SetSpeakerText(label);
      mState.SetSequence(1);
      break;
    }
    case 1: {
      mSpeakElapsedTime += dt;
      if (!mLine.Complete()) {
        mElapsedTime += dt;
        if (mLine.Type(mElapsedTime, mCharTimespan)) SetMessageText(mLine.Text());
      }
      if (mSpeakElapsedTime >= SpeakTimespan) {
        SetMessageText("");
        SetSpeakerText("");
        mElapsedTime = 0;
        mSpeakElapsedTime = 0;
        mState.SetSequence(2);
      }
      break;
    }
    case 2:
      mElapsedTime += dt;
      if (mElapsedTime >= SilentTimespan) {
        JudgeAnswer();
        ++mTextIndex;
        if (mTextIndex >= TextIdBase + TextCount) mState.ChangeState(&ZoUfonaiGame::StateFinish, this);
        else mState.SetSequence(0);
      }
      break;
  }
  return 0;
}

// "yeah" is left as it is: the script resets it for every line.
void ZoUfonaiGame::JudgeAnswer() {
  if (mAnswer == U'E') return;
  ZoCommandManager* manager = CommandManager();
  const bool yes = manager && manager->GetVariable("yeah") == 1;
  const char32_t said = yes ? U'Y' : U'N';
  mScore += said == mAnswer ? 1 : -1;
  if (yes) ++mYeahCount;
  ++mQuest;
}

int ZoUfonaiGame::StateFinish() {
  if (ZoCommandManager* manager = CommandManager()) {
    if (mScore == mQuest) manager->SetVariable("result", 1);
    else if (mQuest == -mScore) manager->SetVariable("result", 2);
    if (mYeahCount == mQuest) manager->SetVariable("secret", 1);
    manager->MoveFrame(FINISH_FRAME, FINISH_PRIORITY);
  }
  eng::Log::Info("ufonai: " + std::to_string(mQuest) + " questions, score " + std::to_string(mScore) + ", " +
                 std::to_string(mYeahCount) + " yes");
  mState.ChangeState(nullptr);
  return 0;
}

void ZoUfonaiGame::SetMessageText(const std::string& text) {
  ZoUtil::SetLocalizeHorizontalText(mMessageSprite.Get(), text);
  if (ZoTextMesh* mesh = mMessageTextMesh.Get()) mesh->SetFillText(text, MESSAGE_FILL_MAX_WIDTH);
}

void ZoUfonaiGame::SetSpeakerText(const std::string& text) { ZoUtil::SetLocalizeHorizontalText(mSpeakerSprite.Get(), text); }

ZO_REGISTER(ZoUfonaiGame) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("TextIdBase", &ZoUfonaiGame::TextIdBase);
  Field("TextCount", &ZoUfonaiGame::TextCount);
  Field("SpeakTimespan", &ZoUfonaiGame::SpeakTimespan);
  Field("SilentTimespan", &ZoUfonaiGame::SilentTimespan);
  Field("CharTimespan", &ZoUfonaiGame::CharTimespan);
  Field("CharTimespanHorizontalLanguage", &ZoUfonaiGame::CharTimespanHorizontalLanguage);
  Method("OnStartSpeaking", &ZoUfonaiGame::OnStartSpeaking);
  Method("OnBegin", &ZoUfonaiGame::OnBegin);
}
