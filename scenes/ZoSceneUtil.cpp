#include "scenes/ZoSceneUtil.h"

#include <typeinfo>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "core/ZoScene.h"
#include "presentation/ScreenFader.h"

void ZoSceneUtil::FadeIn() {
  if (ScreenFader* fader = ScreenFader::Main()) fader->FadeIn();
}

void ZoSceneUtil::FadeOut() {
  if (ScreenFader* fader = ScreenFader::Main()) fader->FadeOut();
}

void ZoSceneUtil::FadeOut(float duration) {
  if (ScreenFader* fader = ScreenFader::Main()) fader->FadeOut(duration);
}

bool ZoSceneUtil::FadeFinished() {
  ScreenFader* fader = ScreenFader::Main();
  return !fader || !fader->FadeRunning();
}

bool ZoSceneUtil::SetField(eng::Component* component, const std::string& field, const nlohmann::json& value) {
  if (!component) return false;
  const eng::ClassInfo* info = component->Info();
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
  SetField(next, "tweetMessage", message);
  SetField(next, "NextScene", nextScene);
  return true;
}
