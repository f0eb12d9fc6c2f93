/*
 * Lets the player pick an extra stage while a small runner plays a preview of it. Choosing an
 * entry shows its picture, best score and preview; choosing the same entry again starts the stage.
 * Both the keys in OnFrame and a press on the list end in OnChosen, which either calls
 * ChangeSelectedStage or stores mSceneResult and leaves. OnLeave and ChangeToNext then act on that
 * result.
 */
#include "scenes/ZoSceneExtraMenu.h"

#include <memory>
#include <vector>

#include "core/ZoAudioManager.h"
#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "input/GuiButtonGroup.h"
#include "input/GuiScrollList.h"
#include "input/Q_MenuBtn.h"
#include "input/ZoButtonLabeled.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneGameExtra.h"
#include "scenes/ZoSceneUtil.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr float MUSIC_FADE = 2.0f;  // seconds

void PlaySound(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
}  // namespace

void ZoSceneExtraMenu::OnFirstUpdate() {
  ZoUtil::SetMenuTitleText(GetObject(), "navi/label", 20105, 10);
  ZoUtil::SetLocalizeHorizontalText(GetObject(), "scoreLabel", ZoText::GetTextOfHorizontalLabel(20050));
  // The menu pattern's set-up without the pad cursor: no entry is under it until one is chosen.
  std::vector<GuiUserDataPtr> entries;
  // The first number is the stage: it is cast to StageKind and also picks the preview frame and
  // the score slot, so these orders must agree.
  entries.push_back(std::make_shared<ZoButtonLabeled::Data>(0, 20052));
  entries.push_back(std::make_shared<ZoButtonLabeled::Data>(1, 20053));
  entries.push_back(std::make_shared<ZoButtonLabeled::Data>(2, 20054));
  if (GuiScrollList* list = MainList.Get()) {
    list->SetDataSet(std::move(entries));
    list->ButtonSelected.Add([this](GuiScrollList* sender) {
      GuiButton* chosen = sender->SelectedButton();
      auto* data = chosen ? dynamic_cast<ZoButtonLabeled::Data*>(chosen->UserData().get()) : nullptr;
      // A missing button or data of another type becomes -1, which OnChosen ignores.
      OnChosen(data ? data->Index : -1);
    });
    list->CreateList();
    list->SetGuiEnabled(false);
  }
  ZoGameEngine* engine = ZoGameEngine::Create();
  if (engine) {
    // The preview runner is placed under this scene's object, and its screen is moved and shrunk
    // to fit the menu by the scene's own fields.
    engine->GetObject()->SetParent(GetObject(), false);
    if (eng::Object* screen = engine->TargetScreenTransform()) {
      screen->SetLocalPosition(PreviewScreenPosition);
      screen->SetLocalScale(eng::Vec3(PreviewScreenScale, PreviewScreenScale, 1));
    }
  } else {
    eng::Log::Error("ZoSceneExtraMenu: no stage runner (GamePrefabs/ZoGameEngine) for the preview");
  }
  mPreviewEngine = engine;
  // Comes last because OnEnter selects the first entry, whose handler needs the filled list and
  // starts the preview on mPreviewEngine.
  Reenter();
}

void ZoSceneExtraMenu::OnFrame() {
  mState.Execute();
  GuiScrollList* list = MainList.Get();
  if (!list || !list->GuiEnabled) return;
  GuiButtonGroup* group = list->ButtonGroup.Get();
  if (!group) return;
  if (ZoSceneUtil::Take(Q_MenuBtn::ADown_MainMenu)) {
    // Moving the cursor also presses the entry it lands on, so the A and D keys change the preview
    // at once. Space then presses the same entry again, which starts the stage.
    group->PadSelectNextAndOnButton(1);
    PlaySound("se_cursor");
  }
  if (ZoSceneUtil::Take(Q_MenuBtn::DDown_MainMenu)) {
    group->PadSelectNextAndOnButton(-1);
    PlaySound("se_cursor");
  }
  if (ZoSceneUtil::Take(Q_MenuBtn::SpaceDown_MainMenu)) group->PadOnButton();
}

void ZoSceneExtraMenu::OnEnter() {
  GuiScrollList* list = MainList.Get();
  if (GuiButtonGroup* group = list ? list->ButtonGroup.Get() : nullptr) {
    group->SelectButton(0);
    SetListEnabled(false);  // the entry's handler turned it on; it stays off until the fade-in has ended
  }
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Play("bgm_title", true);
}

void ZoSceneExtraMenu::OnReturn() {
  mSceneResult = Result::Return;
  Leave();
}

void ZoSceneExtraMenu::OnChosen(int stage) {
  // Keeps out -1 and anything past the last stage before the number is used as an index into
  // ExtraScores.
  if (stage < 0 || stage >= ZoSceneGameExtra::STAGE_KIND_COUNT) return;
  // With stage 0 on show, choosing 1 only previews stage 1; choosing 1 once more matches
  // mSelectedStage and leaves for the game.
  if (stage == mSelectedStage) {
    mSceneResult = Result::Stage;
    Leave();
    PlaySound("se_ok");
    return;
  }
  ChangeSelectedStage(stage);
  // After a preview the menu goes on: the list is enabled again and the chosen button is set back
  // to Up, so the second choice that starts the stage can be made.
  SetListEnabled(true);
  if (GuiScrollList* list = MainList.Get())
    if (GuiButton* button = list->SelectedButton()) button->ChangeState(GuiButton::ButtonState::Up);
}

void ZoSceneExtraMenu::ChangeSelectedStage(int stage) {
  mSelectedStage = stage;
  if (Sprite* preview = Preview.Get()) {
    preview->FrameIndex = stage;
    // A new FrameIndex is followed by UpdateAll() to bring the sprite up to date.
    preview->UpdateAll();
  }
  // The best score is read afresh at each change and shown with the unit text directly behind the
  // digits.
  const int best = ZoSaveData::RecordData().ExtraScores[static_cast<size_t>(stage)];
  ZoUtil::SetLocalizeHorizontalText(GetObject(), "score",
                                    std::to_string(best) + ZoText::GetTextOfHorizontalLabel(20051));
  if (ZoGameEngine* engine = mPreviewEngine.Get())
    engine->StartScriptAsPreview(ZoSceneGameExtra::ScriptName(static_cast<ZoSceneGameExtra::StageKind>(stage)));
}

void ZoSceneExtraMenu::OnLeave() {
  // The music fades only when a stage follows; the way back to the main menu leaves it playing.
  if (mSceneResult == Result::Stage)
    if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop(MUSIC_FADE);
}

void ZoSceneExtraMenu::ChangeToNext() {
  // Cleared before the scene change, so that on failure Reenter() below can set a state that
  // nothing clears afterwards.
  mState.ChangeState(nullptr);
  if (mSceneResult == Result::Stage) {
    if (auto* next = dynamic_cast<ZoSceneGameExtra*>(ChangeScene("ZoSceneGameExtra"))) {
      // The new scene is told its stage right after it opens; the cast also fails, and the menu
      // starts again, if the opened scene has another type.
      next->Stage = static_cast<ZoSceneGameExtra::StageKind>(mSelectedStage);
      return;
    }
    eng::Log::Error("ZoSceneExtraMenu: cannot open scene 'ZoSceneGameExtra'");
    mSceneResult = Result::None;
    Reenter();
    return;
  }
  if (!ChangeScene("ZoSceneMainMenu")) eng::Log::Error("ZoSceneExtraMenu: cannot open scene 'ZoSceneMainMenu'");
}

ZO_REGISTER(ZoSceneExtraMenu) {
  Base<ZoSceneMenu>("ZoSceneMenu");
  Field("Preview", &ZoSceneExtraMenu::Preview);
  Field("PreviewScreenPosition", &ZoSceneExtraMenu::PreviewScreenPosition);
  Field("PreviewScreenScale", &ZoSceneExtraMenu::PreviewScreenScale);
}
