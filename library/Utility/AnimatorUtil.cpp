#include "library/Utility/AnimatorUtil.h"

#include "engine/Log.h"

namespace Quarvo::Utility {

namespace {

int LayerOf(IAnimator& a, const std::string& layerName, const char* what) {
  const int layer = a.GetLayerIndex(layerName);
  if (layer < 0) eng::Log::Warning(std::string("AnimatorUtil.") + what + ": no layer '" + layerName + "' on '" + a.Obj().Name() + "'");
  return layer;
}

bool ReachedOnLayer(IAnimator& a, int layer, float playProgress) {
  if (layer < 0 || layer >= a.LayerCount()) return false;
  return a.GetCurrentStateInfo(layer).normalizedTime >= playProgress;
}

}  // namespace

void AnimatorUtil::Play(IAnimator* animator, const std::string& stateName) {
  if (!animator) return;
  animator->Play(stateName, IAnimator::DEFAULT_LAYER, IAnimator::DEFAULT_START);
  animator->SetSpeed(1);
}

void AnimatorUtil::Play(IAnimator* animator, const std::string& stateName, float nomalizedTime) {
  Play(animator, stateName, BASE_LAYER, nomalizedTime);
}

void AnimatorUtil::Play(IAnimator* animator, const std::string& stateName, const std::string& layerName, float nomalizedTime) {
  if (!animator) return;
  const int layer = LayerOf(*animator, layerName, "Play");
  if (layer < 0) return;
  animator->Play(stateName, layer, nomalizedTime);
  animator->SetSpeed(1);
}

void AnimatorUtil::Stop(IAnimator* animator) {
  if (animator) animator->SetSpeed(0);
}

float AnimatorUtil::GetPlayTime(IAnimator* animator) {
  if (!animator) return 0;
  const int layer = animator->GetLayerIndex(BASE_LAYER);
  if (layer < 0 || layer >= animator->LayerCount()) return 0;
  return animator->GetCurrentStateInfo(layer).normalizedTime;
}

void AnimatorUtil::SetBool(IAnimator* animator, const std::string& paramName, bool value) {
  if (animator) animator->SetBool(paramName, value);
}

void AnimatorUtil::SetInt(IAnimator* animator, const std::string& paramName, int value) {
  if (animator) animator->SetInteger(paramName, value);
}

void AnimatorUtil::SetFloat(IAnimator* animator, const std::string& paramName, float value) {
  if (animator) animator->SetFloat(paramName, value);
}

bool AnimatorUtil::IsPlayOnce(IAnimator* animator, float playProgress) {
  return IsPlayOnce(animator, std::string(BASE_LAYER), playProgress);
}

bool AnimatorUtil::IsPlayOnce(IAnimator* animator, const std::string& layerName, float playProgress) {
  if (!animator || layerName.empty()) return true;
  return ReachedOnLayer(*animator, LayerOf(*animator, layerName, "IsPlayOnce"), playProgress);
}

bool AnimatorUtil::IsPlayOnce(IAnimator* animator, int index, float playProgress) {
  if (!animator) return false;
  return ReachedOnLayer(*animator, index, playProgress);
}

bool AnimatorUtil::IsCurrentState(IAnimator* animator, const std::string& stateName) {
  return IsCurrentState(animator, BASE_LAYER, stateName);
}

bool AnimatorUtil::IsCurrentState(IAnimator* animator, const std::string& layerName, const std::string& stateName) {
  if (!animator || layerName.empty() || stateName.empty()) return false;
  const int layer = LayerOf(*animator, layerName, "IsCurrentState");
  if (layer < 0 || layer >= animator->LayerCount()) return false;
  return animator->GetCurrentStateInfo(layer).name == stateName;
}

bool AnimatorUtil::IsEnd(IAnimator* animator) { return IsCurrentState(animator, BASE_LAYER, EXIT_STATE); }

}  // namespace Quarvo::Utility
