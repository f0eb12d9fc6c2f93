// The farewell speech: lines of the text table typed one code point at a time into the message box. Space
// after a line is complete reads it; Space while it types skips it. Reading nearly every line sets "result",
// skipping nearly every line sets "secret". The speech ends at the first text id with no text.
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoLocalization.h"
#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/GlyphUtf8.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoTypedLine.h"

namespace {
constexpr int FINISH_FRAME = 3000;
constexpr int FINISH_PRIORITY = 1;
constexpr float MESSAGE_FILL_MAX_WIDTH = 200;  // half-width of the wrapped text mesh, world units
constexpr float MESSAGE_MESH_RAISE = 15;        // local y of the text mesh above the sprite
}  // namespace

class ZoSayounaraGame final : public ZoScriptObject {
 public:
  int TextIdBase = 1400;                      // the first line; the speech ends at the first id with no text
  float SpeakTimespan = 3;                    // seconds a completed line stays up
  float SilentTimespan = 1;                   // seconds between lines
  float CharTimespan = 0.1f;                  // seconds per code point, vertical-writing languages
  float CharTimespanHorizontalLanguage = 0.05f;

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateSpeaking();
  int StateFinish();
  void SetMessageText(const std::string& text);
  void ShowNext(int animation);
  bool TakeSpace();

  eng::Ref<SpriteTextCustom> mMessageSprite;
  eng::Ref<ZoTextMesh> mMessageTextMesh;
  eng::Ref<Sprite> mNextSprite;
  eng::Ref<ZoPadManager> mPadManager;
  ZoStateManager mState;
  std::string mMessageText;
  ZoTypedLine mLine;  // mMessageText as it types
  int mTextId = 0;
  int mSkipCount = 0;
  int mVelluCount = 0;
  int mTextCount = 0;
  float mElapsedTime = 0;
  float mSpeakElapsedTime = 0;
  float mCharTimespan = 0;
  bool mWaitingRead = false;  // "next" shows animation 1: one read allowed
};

void ZoSayounaraGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* self = GetObject();
  eng::Object* next = ZoUtil::FindSibling(self, "next");
  eng::Object* message = ZoUtil::FindSibling(self, "message");
  mNextSprite = next ? next->GetComponent<Sprite>() : nullptr;
  mMessageSprite = message ? message->GetComponent<SpriteTextCustom>() : nullptr;
  if (!mNextSprite) eng::Log::Error("sayounara: no sprite 'next' beside '" + Obj().Name() + "'; lines show no mark");
  if (!mMessageSprite)
    eng::Log::Error("sayounara: no text 'message' beside '" + Obj().Name() + "'; lines are timed unseen");
  if (SpriteTextCustom* sprite = mMessageSprite.Get()) {
    if (ZoLocalization::language == ZoLocalization::Language::Chinese_Simplified) sprite->CharacterSize = {22, 22};
    else if (ZoLocalization::language == ZoLocalization::Language::Korean) sprite->CharacterSize = {20, 20};
  }
  // Emptying the message makes its text mesh in a horizontal language.
  SetMessageText("");
  mMessageTextMesh = ZoUtil::GetZoTextMesh(mMessageSprite.Get());
  if (ZoTextMesh* mesh = mMessageTextMesh.Get()) {
    eng::Vec3 p = mesh->Obj().LocalPosition();
    mesh->Obj().SetLocalPosition(eng::Vec3(p.x, p.y + MESSAGE_MESH_RAISE, p.z));
  }
  mCharTimespan = ZoLocalization::IsVerticalWritingLanguage() ? CharTimespan : CharTimespanHorizontalLanguage;
  mTextId = TextIdBase;
  mState.ChangeState(&ZoSayounaraGame::StateSpeaking, this);
}

int ZoSayounaraGame::StateSpeaking() {
  const float dt = DeltaTime();
  switch (mState.Sequence()) {
    case 0: {
      std::string line = ZoText::GetTextOfHorizontalLabel(mTextId);
      if (line.empty()) {
        // Only the first line can be empty here: a later empty id ends the speech in step 4.
        eng::Log::Warning("sayounara: no text " + std::to_string(mTextId) + "; the speech has no lines");
        mState.ChangeState(&ZoSayounaraGame::StateFinish, this);
        break;
      }
      if (ZoTextMesh* mesh = mMessageTextMesh.Get()) line = mesh->SetFillText(line, MESSAGE_FILL_MAX_WIDTH);
      mMessageText = line;
      mLine.Start(GlyphUtf8::Decode(line));
      mElapsedTime = 0;
      SetMessageText("");
      mState.SetSequence(1);
      break;
    }
    case 1: {
      if (!mLine.Complete()) {
        mElapsedTime += dt;
        if (mLine.Type(mElapsedTime, mCharTimespan)) SetMessageText(mLine.Text());
        if (mLine.Complete()) {
          ShowNext(1);
          mState.SetSequence(2);
        }
      }
      // Space while typing skips the line, also in the frame that completed it.
      if (TakeSpace()) {
        ++mSkipCount;
        mState.SetSequence(3);
      }
      break;
    }
    case 2:
      mSpeakElapsedTime += dt;
      if (mSpeakElapsedTime >= SpeakTimespan) mState.SetSequence(3);
      if (mWaitingRead && TakeSpace()) {
        SetMessageText("");
        ShowNext(0);
        ++mVelluCount;
      }
      break;
    case 3:
      SetMessageText("");
      ShowNext(0);
      mElapsedTime = 0;
      mSpeakElapsedTime = 0;
      mState.SetSequence(4);
      break;
    case 4:
      mElapsedTime += dt;
      if (mElapsedTime >= SilentTimespan) {
        ++mTextCount;
        ++mTextId;
        if (ZoText::GetTextOfHorizontalLabel(mTextId).empty()) mState.ChangeState(&ZoSayounaraGame::StateFinish, this);
        else mState.SetSequence(0);
      }
      break;
  }
  return 0;
}

int ZoSayounaraGame::StateFinish() {
  if (ZoCommandManager* manager = CommandManager()) {
    if (mVelluCount >= mTextCount - 2) manager->SetVariable("result", 1);
    if (mSkipCount >= mTextCount - 2) manager->SetVariable("secret", 1);
    manager->MoveFrame(FINISH_FRAME, FINISH_PRIORITY);
  }
  eng::Log::Info("sayounara: " + std::to_string(mTextCount) + " lines, " + std::to_string(mVelluCount) + " read, " +
                 std::to_string(mSkipCount) + " skipped");
  mState.ChangeState(nullptr);
  return 0;
}

void ZoSayounaraGame::SetMessageText(const std::string& text) {
  ZoUtil::SetLocalizeHorizontalText(mMessageSprite.Get(), text);
  if (ZoTextMesh* mesh = mMessageTextMesh.Get()) mesh->SetFillText(text, MESSAGE_FILL_MAX_WIDTH);
}

void ZoSayounaraGame::ShowNext(int animation) {
  mWaitingRead = animation == 1;
  if (Sprite* next = mNextSprite.Get()) {
    next->AnimationIndex = animation;
    next->UpdateAll();
  }
}

// The on-screen Space, cleared when taken.
bool ZoSayounaraGame::TakeSpace() {
  if (!Q_InGameBtn::Space_InGame) return false;
  Q_InGameBtn::Space_InGame = false;
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_cancel");
  return true;
}

ZO_REGISTER(ZoSayounaraGame) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("TextIdBase", &ZoSayounaraGame::TextIdBase);
  Field("SpeakTimespan", &ZoSayounaraGame::SpeakTimespan);
  Field("SilentTimespan", &ZoSayounaraGame::SilentTimespan);
  Field("CharTimespan", &ZoSayounaraGame::CharTimespan);
  Field("CharTimespanHorizontalLanguage", &ZoSayounaraGame::CharTimespanHorizontalLanguage);
}
