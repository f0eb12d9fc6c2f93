/*
 * Plays one endless script and leads back to the endless menu. The main state polls the runner:
 * the left soft key pauses it and opens the dialog, and a finished stage goes to the new-record
 * screen or straight to leaving. States pass control through mNextState, with mInitialSequence set
 * where the next state must skip its first step. The score helpers near the top draw the number
 * and its unit for this scene and for the endless menu.
 */
#include "scenes/ZoSceneEndless.h"

#include "core/ZoAudioManager.h"
#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "presentation/ScreenFader.h"
#include "presentation/ZoSpriteNumber.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneUtil.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr int UNIT_TEXT_ID = 20051;
constexpr int NEW_RECORD_TEXT_ID = 20056;
constexpr int PAUSE_TEXT_ID = 22011;
constexpr int PAUSE_SUBTITLE_ID = 510000;
constexpr float UNIT_GAP = 40;  // pixels right of the number's anchor

void PlaySound(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
}  // namespace

ZoSpriteNumber* ShowEndlessScore(eng::Object* screen, int number) {
  // A missing screen, child or component gives null, which PlaceEndlessUnit accepts and then does
  // nothing.
  eng::Object* o = screen ? screen->FindPath("score") : nullptr;
  ZoSpriteNumber* n = o ? o->GetComponent<ZoSpriteNumber>() : nullptr;
  if (!n) return nullptr;
  n->Number = number;
  n->UpdateNumber();
  return n;
}

// "ten" goes right of the number: its local x = the number's local x + its anchor + 40.
void PlaceEndlessUnit(eng::Object* screen, const ZoSpriteNumber* number) {
  eng::Object* ten = screen ? screen->FindPath("ten") : nullptr;
  if (!ten || !number) return;
  ZoUtil::SetLocalizeHorizontalText(screen, "ten", ZoText::GetTextOfHorizontalLabel(UNIT_TEXT_ID));
  eng::Vec3 p = ten->LocalPosition();
  // With the number at x = 100 and an anchor of 60, the unit lands at 100 + 60 + 40 = 200. Only x
  // changes; y and z stay as the template has them.
  p.x = number->Obj().LocalPosition().x + number->AnchorX() + UNIT_GAP;
  ten->SetLocalPosition(p);
}

// Returns a reference into the record data, so an assignment changes the record in memory; it
// reaches the file only with a Save of DataKind::Record.
int& EndlessBestScore() { return ZoSaveData::RecordData().ExtraScores[0]; }

void ZoSceneEndless::OnFirstUpdate() {
  ZoGameEngine* engine = ZoGameEngine::Create();
  // Without a runner the scene does not stop here: the main state skips the calls on it and goes
  // on to StateLeave at its step 2.
  if (engine) engine->EndlessMode = true;
  else eng::Log::Error("ZoSceneEndless: no stage runner (GamePrefabs/ZoGameEngine)");
  mGameEngine = engine;
  mNextState = State(&ZoSceneEndless::StateGameMain, this);
}

// The runner is paused at the on-screen Esc and resumed only by step 1 of the main state (after No in the
// dialog): a resume at every frame would let the stage run on under the dialog.
void ZoSceneEndless::OnFrame() { ZoScene::OnFrame(); }

void ZoSceneEndless::StateGameReady() { mNextState = State(&ZoSceneEndless::StateGameMain, this); }

void ZoSceneEndless::StateGameMain() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mSequence) {
    case 0:
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Intermit, ZoSoftKeys::Label::None);
      if (engine) engine->StartScript(SCRIPT_NAME);
      mSequence = 1;
      break;
    case 1:
      // Reached both after the script starts and after No in the dialog, so it undoes what the
      // pause branch below did: soft keys off and runner paused.
      ZoSceneUtil::EnableSoftKeys(true);
      if (engine) engine->Pause(false);
      mSequence = 2;
      break;
    case 2:
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        // The press is cleared so that it is not taken again when the main state comes back from
        // the dialog.
        ZoSceneUtil::ResetSoftKeys();
        PlaySound("se_ok");
        ZoSceneUtil::EnableSoftKeys(false);
        mNextState = State(&ZoSceneEndless::StateIntermission, this);
        if (engine) engine->Pause(true);
      } else if (engine && engine->Running()) {
        // the stage plays
      } else if (engine && engine->Result() > EndlessBestScore()) {
        // The score must beat the record: with a best of 12, a result of 13 gets here, while
        // another 12 just leaves.
        mNextState = State(&ZoSceneEndless::StateNewRecord, this);
      } else {
        // the runner has already faded the screen out
        mNextState = State(&ZoSceneEndless::StateLeave, this);
        // Starts StateLeave at step 1, past its FadeOut().
        mInitialSequence = 1;
      }
      break;
  }
}

void ZoSceneEndless::StateIntermission() {
  switch (mSequence) {
    case 0:
      // The pause is ended by either answer below: Yes stops the sound for good, No resumes it.
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Pause(true);
      ZoSceneUtil::PushDialog(*this, PAUSE_TEXT_ID, PAUSE_SUBTITLE_ID, "ZoSceneEndless");
      mSequence = 1;
      break;
    case 1:
      // the first frame after the dialog popped
      if (ZoSceneUtil::TakeDialogYes(*this)) {
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop();
        // Yes leaves without comparing the score, so an abandoned run sets no record. The runner
        // stays paused until StateLeave destroys it.
        mNextState = State(&ZoSceneEndless::StateLeave, this);
      } else {
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Pause(false);
        mNextState = State(&ZoSceneEndless::StateGameMain, this);
        // Step 1 resumes the paused stage; step 0 would start the script from the beginning.
        mInitialSequence = 1;
      }
      break;
  }
}

void ZoSceneEndless::StateNewRecord() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mSequence) {
    case 0: {
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::None, ZoSoftKeys::Label::None);
      // The screen is created without a parent, so StateLeave has to destroy it through
      // mHighScore. If the template is missing, the new record is still stored and saved.
      eng::Object* screen = HighScorePrefab ? eng::World::Get().Instantiate(*HighScorePrefab) : nullptr;
      if (!screen) eng::Log::Error("ZoSceneEndless: no new-best screen template");
      mHighScore = screen ? screen->Handle() : eng::ObjectHandle();
      const int score = engine ? engine->Result() : 0;
      mNumber = eng::Ref<ZoSpriteNumber>(ShowEndlessScore(screen, score));
      if (screen) ZoUtil::SetLocalizeHorizontalText(screen, "message", ZoText::GetTextOfHorizontalLabel(NEW_RECORD_TEXT_ID));
      // The record must hold the new score before Save() below writes it out.
      EndlessBestScore() = score;
      eng::Log::Info("endless new record : " + std::to_string(score));
      ZoSaveData::Instance().Save(ZoSaveData::DataKind::Record);
      PlaySound("jg_goukaku");
      PlaceEndlessUnit(screen, mNumber.Get());
      mSequence = 1;
      break;
    }
    case 1:
      // The runner left the screen faded out, so the fader is made transparent here, one step
      // after the record screen was built behind it.
      ScreenFader::SetColorMain(eng::Color{0, 0, 0, 0});
      mSequence = 2;
      break;
    case 2:
      // The soft keys have no labels in this state; a touch or the left mouse button moves on.
      if (eng::Input::GetMouseButton(0) || eng::Input::TouchCount() > 0)
        mNextState = State(&ZoSceneEndless::StateSubmitScore, this);
      break;
  }
}

void ZoSceneEndless::StateSubmitScore() { mNextState = State(&ZoSceneEndless::StateLeave, this); }

void ZoSceneEndless::StateLeave() {
  switch (mSequence) {
    case 0:
      ZoSceneUtil::FadeOut();
      mSequence = 1;
      break;
    case 1:
      if (!ZoSceneUtil::FadeFinished()) break;
      // The runner and the record screen are destroyed only after the fade, while nothing of them
      // can be seen.
      if (ZoGameEngine* engine = mGameEngine.Get()) eng::Destroy(engine->GetObject());
      if (eng::Object* o = mHighScore.Get()) eng::Destroy(o);
      mNextState = State();
      if (!ChangeScene("ZoSceneEndlessMenu")) eng::Log::Error("ZoSceneEndless: cannot open scene 'ZoSceneEndlessMenu'");
      break;
  }
}

ZO_REGISTER(ZoSceneEndless) {
  Base<ZoScene>("ZoScene");
  Field("HighScorePrefab", &ZoSceneEndless::HighScorePrefab);
}
