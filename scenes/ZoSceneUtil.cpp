/*
 * Gathers the steps several scenes repeat: fading, soft keys, the yes/no dialog and the way
 * through the posting scene. The functions keep no state of their own; progress lives in the
 * ZoStateManager passed in, or in the child scene that was pushed. A missing fader or soft-key bar
 * is passed over quietly, while a scene that cannot open is logged under the caller's owner name.
 */
#include "scenes/ZoSceneUtil.h"

#include <typeinfo>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "core/ZoScene.h"
#include "core/ZoText.h"
#include "presentation/ScreenFader.h"
#include "scenes/ZoSceneDaimon.h"
#include "scenes/ZoSceneDialog.h"
#include "scenes/ZoSceneGameMain.h"
#include "script/runner/ZoGameEngine.h"

void ZoSceneUtil::FadeIn() {
  if (ScreenFader* fader = ScreenFader::Main()) fader->FadeIn();
}

void ZoSceneUtil::FadeOut() {
  if (ScreenFader* fader = ScreenFader::Main()) fader->FadeOut();
}

void ZoSceneUtil::FadeOut(float duration) {
  if (ScreenFader* fader = ScreenFader::Main()) fader->FadeOut(duration);
}

// Counting a missing fader as finished keeps scenes that wait for a fade from waiting forever.
bool ZoSceneUtil::FadeFinished() {
  ScreenFader* fader = ScreenFader::Main();
  return !fader || !fader->FadeRunning();
}

// Call it each frame with the sequence at 0 on the first. That first call returns false even
// without a fader, so entering takes at least two calls. The soft keys are still off when it
// returns true.
bool ZoSceneUtil::StepEnter(ZoStateManager& state, ZoSoftKeys::Label left, ZoSoftKeys::Label right) {
  if (state.Sequence() != 0) return FadeFinished();
  SetSoftKeys(left, right);
  EnableSoftKeys(false);
  FadeIn();
  state.SetSequence(1);
  return false;
}

bool ZoSceneUtil::StepLeave(ZoStateManager& state) {
  // The sequence must be back at 0 before leaving starts. A 1 left over from StepEnter would be
  // taken as a fade already begun, and the call would return true without fading out.
  if (state.Sequence() != 0) return FadeFinished();
  EnableSoftKeys(false);
  FadeOut();
  state.SetSequence(1);
  return false;
}

bool ZoSceneUtil::SetField(eng::Component* component, const std::string& field, const nlohmann::json& value) {
  if (!component) return false;
  const eng::ClassInfo* info = component->Info();
  // Without class info of its own, the component is looked up by its runtime type, which finds the
  // derived class behind the base pointer.
  if (!info) info = eng::Registry::Get().FindByType(typeid(*component));
  const eng::FieldInfo* f = info ? info->FindField(field) : nullptr;
  eng::FieldContext ctx;
  ctx.source = component->ClassName();
  if (!f || !f->set(component, value, ctx)) {
    eng::Log::Error("scene: no field '" + field + "' on '" + component->ClassName() + "'");
    return false;
  }
  return true;
}

void ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label left, ZoSoftKeys::Label right) {
  if (ZoSoftKeys* keys = ZoSoftKeys::Instance()) keys->SetLabels(left, right);
}

void ZoSceneUtil::EnableSoftKeys(bool enabled) {
  if (ZoSoftKeys* keys = ZoSoftKeys::Instance()) keys->EnableSoftKeys(enabled);
}

bool ZoSceneUtil::SoftKeyLeftSelected() {
  ZoSoftKeys* keys = ZoSoftKeys::Instance();
  return keys && keys->SelectedButtonIndex() == 0;
}

void ZoSceneUtil::ResetSoftKeys() {
  if (ZoSoftKeys* keys = ZoSoftKeys::Instance()) keys->ResetAllButtons();
}

bool ZoSceneUtil::ChangeToTweet(ZoScene& from, const std::string& message, const std::string& nextScene,
                                const std::string& owner) {
  ZoScene* next = from.ChangeScene("ZoSceneTweet");
  if (!next) {
    eng::Log::Error(owner + ": cannot open scene 'ZoSceneTweet'");
    return false;
  }
  // The fields can be set only now, as the scene object comes from ChangeScene. A field that fails
  // is logged by SetField and does not alter the result, which tells only whether the scene
  // opened.
  SetField(next, "tweetMessage", message);
  SetField(next, "NextScene", nextScene);
  return true;
}

ZoSceneDialog* ZoSceneUtil::PushDialog(ZoScene& scene, int messageTextId, int subtitleTextId,
                                       const std::string& owner) {
  // The cast gives null both for a scene that did not open and for one of another class, so both
  // end in the error below.
  auto* dialog = dynamic_cast<ZoSceneDialog*>(scene.PushScene("ZoSceneDialog"));
  if (!dialog) {
    eng::Log::Error(owner + ": scene template 'GameScenes/ZoSceneDialog' not found");
    return nullptr;
  }
  dialog->Message = ZoText::GetText(messageTextId);
  dialog->SubtitleMessage = ZoText::GetTextOfHorizontalLabel(subtitleTextId);
  return dialog;
}

bool ZoSceneUtil::DialogYes(const ZoScene& scene) {
  const ZoSceneDialog* dialog = scene.GetChildScene<ZoSceneDialog>();
  return dialog && dialog->DialogResult() == ZoSceneDialog::Result::Yes;
}

void ZoSceneUtil::CloseDialog(ZoScene& scene) {
  if (ZoSceneDialog* dialog = scene.GetChildScene<ZoSceneDialog>()) eng::Destroy(dialog->GetObject());
}

bool ZoSceneUtil::TakeDialogYes(ZoScene& scene) {
  // The answer is read first because CloseDialog destroys the object that holds it.
  const bool yes = DialogYes(scene);
  CloseDialog(scene);
  return yes;
}

bool ZoSceneUtil::BeginPosition(ZoScene& scene, const ZoStageInfo::Stage* stage, int position,
                                const std::string& place, const std::string& owner) {
  const std::string script = stage ? ZoSceneGameMain::ScriptName(stage->MainID) : "";
  // The script is loaded only to learn whether it exists. With no stage the test stops before
  // loading, and position 3 is logged as "3 has no stage, skipped".
  if (!stage || !eng::Resources::Load<eng::TextAsset>(std::string(ZoGameEngine::SCRIPT_PATH) + script)) {
    eng::Log::Warning(owner + ": " + place + " " + std::to_string(position) +
                      (stage ? " has no script 'GameScripts/" + script + "'" : " has no stage") + ", skipped");
    return false;
  }
  // A missing card is logged but the position still counts as begun, since its script was found.
  if (auto* card = dynamic_cast<ZoSceneDaimon*>(scene.PushScene("ZoSceneDaimon"))) card->Number = position;
  else eng::Log::Error(owner + ": scene template 'GameScenes/ZoSceneDaimon' not found");
  return true;
}

void ZoSceneUtil::PostOrChange(ZoScene& from, bool post, const std::function<std::string()>& message,
                               const std::string& nextScene, const std::string& owner) {
  // A failed change to the posting scene falls through to the direct change below, so the player
  // still reaches nextScene, without the post.
  if (post && ChangeToTweet(from, message(), nextScene, owner)) return;
  if (!from.ChangeScene(nextScene)) eng::Log::Error(owner + ": cannot open scene '" + nextScene + "'");
}
