/*
 * Runs one extra stage in endless mode, keeps the best score and shows a result card.
 * StateStageMain starts the script, polls the runner and handles the pause dialog. When the script
 * ends, it compares the score with the stored best and hands over to StateResult, which builds the
 * card and waits for a key. StateLeave fades out and changes the scene; a Yes in the pause dialog
 * goes there directly, without booking a score. mPrevScore and mNewRecord carry the comparison to
 * the card and to the message for posting.
 */
#include "scenes/ZoSceneGameExtra.h"

#include "core/ZoAudioManager.h"
#include "core/ZoLocalization.h"
#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "presentation/ScreenFader.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoSpriteNumber.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneUtil.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr float UNIT_GAP = 40;  // units between the score's right edge and the unit label
constexpr int PAUSE_TEXT_ID = 22011;
constexpr int PAUSE_SUBTITLE_ID = 510000;

void PlaySound(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
void StopAllAudio() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->StopAll();
}
}  // namespace

std::string ZoSceneGameExtra::ScriptName(StageKind stage) {
  switch (stage) {
    case StageKind::Wave: return "0006";
    case StageKind::Nawatobi: return "e002";
    case StageKind::Baseball: return "e003";
  }
  return "";
}

void ZoSceneGameExtra::OnFirstUpdate() {
  ZoGameEngine* engine = ZoGameEngine::Create();
  if (engine) {
    engine->GetObject()->SetParent(GetObject(), false);
    // Set before StateStageMain starts the script, so that the stage is in endless mode from its
    // start.
    engine->EndlessMode = true;
  } else {
    eng::Log::Error("ZoSceneGameExtra: no stage runner (GamePrefabs/ZoGameEngine)");
  }
  mGameEngine = engine;
  mState.ChangeState(&ZoSceneGameExtra::StateStageMain, this);
}

// The runner is paused on Esc and resumed after No by the stage routine alone, so it stays paused from Yes
// in the pause dialog until the scene has left.
void ZoSceneGameExtra::OnFrame() { mState.Execute(); }

// Step 0 starts the script, step 1 resumes the runner, step 2 polls the key and the script, step 3
// evaluates the dialog and step 4 books the score.
int ZoSceneGameExtra::StateStageMain() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0: {
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Intermit, ZoSoftKeys::Label::None);
      const std::string script = ScriptName(Stage);
      // A stage kind outside the enum has an empty script name, and the runner is then left idle.
      if (engine && !script.empty()) engine->StartScript(script);
      else eng::Log::Error("ZoSceneGameExtra: no script for stage kind " + std::to_string(static_cast<int>(Stage)));
      mState.SetSequence(1);
      break;
    }
    case 1:
      // Reached after the start and again after a No, so this one step also lifts the pause made
      // on Esc.
      if (engine) engine->Pause(false);
      mState.SetSequence(2);
      break;
    case 2:
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        eng::Log::Info("dialog");
        ZoSceneUtil::ResetSoftKeys();
        ZoSceneUtil::EnableSoftKeys(false);
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Pause(true);
        if (engine) engine->Pause(true);
        ZoSceneUtil::PushDialog(*this, PAUSE_TEXT_ID, PAUSE_SUBTITLE_ID, "ZoSceneGameExtra");
        mState.SetSequence(3);
      } else if (!engine || !engine->Running()) {
        // The runner's result is taken over as the score in the frame in which the script is found
        // to have ended; without a runner the score is 0.
        mScore = engine ? engine->Result() : 0;
        ZoSceneUtil::EnableSoftKeys(false);
        mState.SetSequence(4);
      }
      break;
    case 3:
      if (ZoSceneUtil::DialogYes(*this)) {
        // The popped dialog stays with the scene (the menu buttons, not the direction pad) until it leaves.
        StopAllAudio();
        mSceneResult = Result::Return;
        mState.ChangeState(&ZoSceneGameExtra::StateLeave, this);
      } else {
        ZoSceneUtil::CloseDialog(*this);
        ZoSceneUtil::EnableSoftKeys(true);
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Pause(false);
        mState.ChangeState(&ZoSceneGameExtra::StateStageMain, this);
        // Resuming at step 1 keeps the running script; step 0 would start it again.
        mState.SetSequence(1);
      }
      break;
    case 4: {
      const size_t index = static_cast<size_t>(Stage);
      auto& scores = ZoSaveData::RecordData().ExtraScores;
      bool best = false;
      // Stage is a registered field and also the array index, so its range is checked first. A
      // value outside the array books nothing.
      if (index < scores.size()) {
        // The old best is kept before it is overwritten, because StateLeave still needs it.
        // Against a best of 12, a score of 15 is stored and saved, while another 12 is no record.
        mPrevScore = scores[index];
        if (mScore > mPrevScore) {
          eng::Log::Info("new record! : " + std::to_string(mScore));
          scores[index] = mScore;
          ZoSaveData::Instance().Save(ZoSaveData::DataKind::Record);
          best = true;
        }
      }
      mState.ChangeState(&ZoSceneGameExtra::StateResult, this);
      // Must be set before StateResult first executes, since ShowResultView chooses its text,
      // colour and sound by it.
      mNewRecord = best;
      break;
    }
  }
  return 0;
}

// Fills one of two layouts and hides the other. Languages written vertically use the number sprite
// "score" with the unit "ten" beside it; the others put the score and unit into the one text
// "scoreHorizontalText". A missing child is skipped.
void ZoSceneGameExtra::ShowResultView() {
  eng::Object* view = ResultViewPrefab ? eng::World::Get().Instantiate(*ResultViewPrefab, GetObject()) : nullptr;
  if (!view) {
    eng::Log::Error("ZoSceneGameExtra: no result card (ResultViewPrefab)");
    return;
  }
  mResultView = view->Handle();
  ZoUtil::SetLocalizeHorizontalText(view, "message", ZoText::GetTextOfHorizontalLabel(mNewRecord ? 20056 : 20055));
  if (mNewRecord) {
    if (auto* message = ZoUtil::GetComponentInChild<SpriteTextCustom>(view, "message")) {
      const eng::Color red{1, 0, 0, 1};
      message->FontColor = red;
      message->SetColor(red);
      if (ZoTextMesh* mesh = ZoUtil::GetZoTextMesh(message)) mesh->SetColor(red);
    }
    PlaySound("jg_goukaku");
  } else {
    PlaySound("se_result");
  }
  eng::Object* score = ZoUtil::FindChild(view, "score");
  eng::Object* ten = ZoUtil::FindChild(view, "ten");
  eng::Object* horizontal = ZoUtil::FindChild(view, "scoreHorizontalText");
  if (ZoLocalization::IsVerticalWritingLanguage()) {
    if (ZoSpriteNumber* number = score ? score->GetComponent<ZoSpriteNumber>() : nullptr) {
      number->Number = mScore;
      number->UpdateNumber();
      if (ten) {
        ZoUtil::SetText(view, "ten", ZoText::GetText(20051));
        eng::Vec3 p = ten->LocalPosition();
        // AnchorX is read after UpdateNumber so that it belongs to the new number. With the score
        // at x 10 and AnchorX 80, the unit goes to 130.
        p.x = score->LocalPosition().x + number->AnchorX() + UNIT_GAP;
        ten->SetLocalPosition(p);
      }
    }
    if (horizontal) ZoUtil::SetVisibleWithChildren(horizontal, false);
  } else {
    if (ZoTextMesh* mesh = horizontal ? horizontal->GetComponent<ZoTextMesh>() : nullptr)
      mesh->SetText(std::to_string(mScore) + " " + ZoText::GetTextOfHorizontalLabel(20051));
    if (score) ZoUtil::SetVisibleWithChildren(score, false);
    if (ten) ZoUtil::SetVisibleWithChildren(ten, false);
  }
}

// Step 0 runs once to put up the card and enable the keys; step 1 polls them.
int ZoSceneGameExtra::StateResult() {
  switch (mState.Sequence()) {
    case 0:
      ShowResultView();
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::ReturnAnyButton, ZoSoftKeys::Label::None);
      ZoSceneUtil::EnableSoftKeys(true);
      // The card is built before the fader is told to open, so it is already in place when the
      // picture returns.
      if (ScreenFader* fader = ScreenFader::Main()) fader->FadeIn(0);
      mState.SetSequence(1);
      break;
    case 1: {
      ZoSoftKeys* keys = ZoSoftKeys::Instance();
      const int selected = keys ? keys->SelectedButtonIndex() : -1;
      // An index of -1 keeps waiting. Key 0 returns to the menu, and a higher index takes the
      // posting route.
      if (selected >= 0) {
        mSceneResult = selected == 0 ? Result::Return : Result::Tweet;
        ZoSceneUtil::ResetSoftKeys();
        mState.ChangeState(&ZoSceneGameExtra::StateLeave, this);
      }
      break;
    }
  }
  return 0;
}

// Reached from the pause dialog with Return, or from the card with the result of the chosen key.
int ZoSceneGameExtra::StateLeave() {
  switch (mState.Sequence()) {
    case 0:
      StopAllAudio();
      ZoSceneUtil::EnableSoftKeys(false);
      ZoSceneUtil::FadeOut();
      mState.SetSequence(1);
      break;
    case 1:
      if (!ZoSceneUtil::FadeFinished()) break;
      // Clearing the state first keeps the exit from being made a second time.
      mState.ChangeState(nullptr);
      ZoSceneUtil::PostOrChange(
          *this, mSceneResult == Result::Tweet,
          [this] {
            // An earlier best of 0 takes precedence: a first score of 8 gives 0 although it is
            // also a new record. With an earlier best of 5, the same 8 gives 1, and a score of 4
            // gives 2.
            const int comment = mPrevScore == 0 ? 0 : mNewRecord ? 1 : 2;
            return ZoText::BuildTwitterMessage(3, mScore, 0, static_cast<int>(Stage), comment);
          },
          "ZoSceneExtraMenu", "ZoSceneGameExtra");
      break;
  }
  return 0;
}

ZO_REGISTER(ZoSceneGameExtra) {
  Base<ZoScene>("ZoScene");
  Field("Stage", &ZoSceneGameExtra::Stage);
  Field("ResultViewPrefab", &ZoSceneGameExtra::ResultViewPrefab);
}
