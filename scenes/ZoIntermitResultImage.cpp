#include "scenes/ZoIntermitResultImage.h"

#include <cstdio>

#include "core/ZoLocalization.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"

namespace {
std::string TwoDigits(const char* prefix, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
  return buf;
}
}  // namespace

std::string ZoIntermitResultImage::GetImagePath(int imageIndex) {
  return TwoDigits("result/intermediateResult", imageIndex);
}

std::string ZoIntermitResultImage::GetVellitorPath(int gameMode) {
  return gameMode == 0 ? "result/result00" : "result/result00Boke";
}

std::string ZoIntermitResultImage::GetResultPath(int resultIndex) { return TwoDigits("result/result", resultIndex + 1); }

void ZoIntermitResultImage::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  ZoCommandManager* manager = CommandManager();
  if (!manager) {
    eng::Log::Warning("ZoIntermitResultImage: no running script on '" + Obj().Name() + "'");
    return;
  }
  auto place = [&](const std::string& id, const std::string& res, eng::Vec3 pos) {
    eng::Object* o = manager->CreateZoObject(id, res);
    if (!o) return;
    o->SetParent(GetObject(), false);
    o->SetLocalPosition(pos);
  };
  place("image", GetImagePath(ImageIndex), {-80, 0, 3});
  std::string mode = GetVellitorPath(GameMode);
  std::string result = GetResultPath(ResultIndex);
  if (ZoLocalization::language == ZoLocalization::Language::Chinese_Traditional) std::swap(mode, result);
  place("mode", mode, {0, 0, 3});
  place("text", result, {190, 80, 1});
}

ZO_REGISTER(ZoIntermitResultImage) { Base<ZoScriptObject>("ZoScriptObject"); }
