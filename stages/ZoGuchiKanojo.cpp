// The complaint stage: `ZoGuchiKanojo` shows SpeekCount distinct complaint lines drawn at random, one per hook
// call, and sets "finish" after the last; `ZoGuchiVore` is the player, who shuffles sideways on the stick and
// nods (stick down) after each complaint cue the script arms.
#include <string>
#include <utility>
#include <vector>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr float FILL_WIDTH = 170;     // half-width of a wrapped line in the horizontal language
constexpr float DIRECTION_DOT = 0.8f;  // a stick direction counts above this dot product
constexpr float NOD_LOCK = 1.0f;       // seconds a nod holds the player
constexpr int NOD_ANIMATION = 1;
constexpr int NODS_TO_WIN = 4;
}  // namespace

// Control runs from the range check in OnCreate to a single draw of ids, then uses one id per
// OnUpdateText call. A refused template keeps mRefused set, after which neither the draw nor the
// hook does anything, so "finish" is not set either.
class ZoGuchiKanojo final : public ZoScriptObject {
 public:
  int RandomTextIdMin = 1001;  // textcheck: 1001-1037
  int RandomTextIdMax = 1037;
  int SpeekCount = 5;  // lines shown
  eng::Ref<SpriteTextCustom> RandomTextSprite;

  void OnUpdateText();

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override;

 private:
  void DrawLines();

  bool mRefused = false;
  // Set as the draw starts: whichever of OnFirstUpdate and OnUpdateText comes first draws the ids,
  // and later calls leave their order alone.
  bool mDrawn = false;
  bool mTextMissingLogged = false;
  bool mSpriteMissingLogged = false;
  std::vector<int> mTextIds;
  // Index of the next line and also the number of turns used up, from 0 to SpeekCount.
  int mTextIndex = 0;
};

// Draw i takes a position in [0, n - 1 - i), so every draw needs n - 1 - i > 0: n must exceed SpeekCount.
void ZoGuchiKanojo::OnCreate() {
  // Both ends belong to the range, so 1001-1037 holds 37 texts.
  const int n = RandomTextIdMax - RandomTextIdMin + 1;
  // Five lines from 37 texts pass. Five from 5 are refused, because draw 4 would have to pick from
  // [0, 0), which is empty. A count of zero passes, as it draws nothing from the pool.
  if (SpeekCount < 0 || (SpeekCount > 0 && n <= SpeekCount)) {
    mRefused = true;
    std::string name = Obj().Name();  // at load, the template's name with the instance suffix
    if (name.size() > 7 && name.compare(name.size() - 7, 7, "(Clone)") == 0) name.resize(name.size() - 7);
    eng::Log::Error("ZoGuchiKanojo: template '" + name + "' refused: " + std::to_string(SpeekCount) +
                    " lines drawn from " + std::to_string(RandomTextIdMin) + "-" + std::to_string(RandomTextIdMax) +
                    " (" + std::to_string(n) + " texts) need at least " + std::to_string(SpeekCount + 1));
  }
}

void ZoGuchiKanojo::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mScriptDriven = false;
  DrawLines();
}

void ZoGuchiKanojo::DrawLines() {
  if (mDrawn || mRefused) return;
  mDrawn = true;
  const int n = RandomTextIdMax - RandomTextIdMin + 1;
  std::vector<int> pool;
  pool.reserve(static_cast<size_t>(n));
  for (int id = RandomTextIdMin; id <= RandomTextIdMax; ++id) pool.push_back(id);
  mTextIds.assign(static_cast<size_t>(SpeekCount), 0);
  for (int i = 0; i < SpeekCount; ++i) {
    const int last = n - 1 - i;
    // A partial shuffle: the chosen id is swapped to position `last`, which later draws can't
    // reach, so no id repeats. With 37 texts, draw 0 picks k from 0 to 35 and parks the id at 36;
    // draw 1 picks from 0 to 34 and parks at 35.
    const int k = eng::Random::Range(0, last);
    mTextIds[static_cast<size_t>(i)] = pool[static_cast<size_t>(k)];
    std::swap(pool[static_cast<size_t>(k)], pool[static_cast<size_t>(last)]);
  }
}

void ZoGuchiKanojo::OnUpdateText() {
  DrawLines();  // a hook called before the first update still reads drawn lines
  if (mRefused || mTextIndex >= SpeekCount) return;
  const int id = mTextIds[static_cast<size_t>(mTextIndex)];
  // Counted before the text and the sprite are looked at, so a line that can't be shown still uses
  // its turn. With SpeekCount 5 the fifth call takes the index from 4 to 5 and sets "finish"
  // whether or not its text appears.
  ++mTextIndex;
  if (mTextIndex == SpeekCount)
    if (ZoCommandManager* m = CommandManager()) m->SetVariable("finish", 1);

  const std::string text = ZoText::GetTextOfHorizontalLabel(id);
  if (text.empty()) {
    if (!mTextMissingLogged)
      eng::Log::Error("ZoGuchiKanojo: no text " + std::to_string(id) + " on '" + Obj().Name() + "'");
    mTextMissingLogged = true;
    return;
  }
  SpriteTextCustom* sprite = RandomTextSprite.Get();
  if (!sprite) {
    if (!mSpriteMissingLogged) eng::Log::Error("ZoGuchiKanojo: no RandomTextSprite on '" + Obj().Name() + "'");
    mSpriteMissingLogged = true;
    return;
  }
  ZoUtil::SetLocalizeHorizontalText(sprite, text);
  if (ZoTextMesh* mesh = ZoUtil::GetZoTextMesh(sprite)) mesh->SetFillText(text, FILL_WIDTH);
}

class ZoGuchiVore final : public ZoScriptObject {
 public:
  eng::Ref<Sprite> TargetSprite;  // animation 1 is the nod

  void OnGetReady() {
    // Arms one countable nod. It is a flag and not a counter, so two cues without a nod between
    // them still yield one.
    mReady = true;
    mEnabled = true;
  }
  // Blocks nods but leaves mReady and the sideways shuffle as they are.
  void OnDisabled() { mEnabled = false; }
  // Stops the state routine for good, since nothing in the class clears the flag; mCount stays
  // readable for OnJudge.
  void OnFinished() { mFinished = true; }
  void OnJudge();

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override {
    if (!mFinished) mState.Execute();
  }

 private:
  int StateWaitInput();
  int StateMoveHolizonByPad();
  int StateInterval();
  // Reads player one's stick, or the in-game button input when there is no pad manager.
  eng::Vec3 Stick() const {
    ZoPadManager* pad = mPadManager.Get();
    return pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : Q_InGamebtnController::Q_Input;
  }

  eng::Ref<ZoPadManager> mPadManager;
  ZoStateManager mState;
  float mElapsedTime = 0;
  bool mReady = false;
  bool mEnabled = false;
  bool mFinished = false;
  bool mSpriteMissingLogged = false;
  // Nods that answered a cue, at most one per OnGetReady call.
  int mCount = 0;
};

void ZoGuchiVore::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mState.ChangeState(&ZoGuchiVore::StateWaitInput, this);
}

int ZoGuchiVore::StateWaitInput() {
  const eng::Vec3 stick = Stick();
  if (stick.x > DIRECTION_DOT || -stick.x > DIRECTION_DOT)
    mState.ChangeState(&ZoGuchiVore::StateMoveHolizonByPad, this);
  // Down is negative y. While enabled, each nod plays the sound and takes the lock, but just the
  // first after OnGetReady raises mCount.
  if (mEnabled && -stick.y > DIRECTION_DOT) {
    if (Sprite* s = TargetSprite.Get()) {
      s->AnimationIndex = NOD_ANIMATION;
      s->UpdateAll();
    } else if (!mSpriteMissingLogged) {
      eng::Log::Error("ZoGuchiVore: no TargetSprite on '" + Obj().Name() + "'");
      mSpriteMissingLogged = true;
    }
    if (mReady) {
      mReady = false;
      ++mCount;
    }
    if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_cancel");
    mState.ChangeState(&ZoGuchiVore::StateInterval, this);
  }
  return 0;
}

// A pure up or down push stays here without moving; only a released stick goes back.
int ZoGuchiVore::StateMoveHolizonByPad() {
  const eng::Vec3 stick = Stick();
  // The stick value itself is the distance per run: x 0.5 moves half a unit. Nods are not read in
  // this state, so the stick has to be released before the player can nod.
  if (stick.x != 0) Obj().SetLocalPosition(Obj().LocalPosition() + eng::Vec3(stick.x, 0, 0));
  if (stick.x == 0 && stick.y == 0) mState.ChangeState(&ZoGuchiVore::StateWaitInput, this);
  return 0;
}

int ZoGuchiVore::StateInterval() {
  mElapsedTime += DeltaTime();
  if (mElapsedTime > NOD_LOCK) {
    // The sum is kept in a member, so it has to be cleared here or the next nod's lock would end
    // on its first run.
    mElapsedTime = 0;
    mState.ChangeState(&ZoGuchiVore::StateWaitInput, this);
  }
  return 0;
}

void ZoGuchiVore::OnJudge() {
  // Three counted nods give 0, four or more give 1.
  if (ZoCommandManager* m = CommandManager()) m->SetVariable("result", mCount >= NODS_TO_WIN ? 1.0f : 0.0f);
}

ZO_REGISTER(ZoGuchiKanojo) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("RandomTextIdMin", &ZoGuchiKanojo::RandomTextIdMin);
  Field("RandomTextIdMax", &ZoGuchiKanojo::RandomTextIdMax);
  Field("SpeekCount", &ZoGuchiKanojo::SpeekCount);
  Field("RandomTextSprite", &ZoGuchiKanojo::RandomTextSprite);
  Method("OnUpdateText", &ZoGuchiKanojo::OnUpdateText);
}

ZO_REGISTER(ZoGuchiVore) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("TargetSprite", &ZoGuchiVore::TargetSprite);
  Method("OnGetReady", &ZoGuchiVore::OnGetReady);
  Method("OnDisabled", &ZoGuchiVore::OnDisabled);
  Method("OnFinished", &ZoGuchiVore::OnFinished);
  Method("OnJudge", &ZoGuchiVore::OnJudge);
}
