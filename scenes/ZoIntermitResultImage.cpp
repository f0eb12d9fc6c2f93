/*
 * Builds the interim picture once, on the first update, out of objects made by the running
 * script's command manager and parented to this one. The statics are read there and ResultIndex
 * again in OnLand, so it must keep its value until the verdict lands. The verdict label is created
 * hidden and held in mVerdict; OnLand reveals it and picks the sounds from the same clamped
 * success count.
 */
#include "scenes/ZoIntermitResultImage.h"

#include <algorithm>
#include <cstdio>

#include "core/ZoAudioManager.h"
#include "core/ZoLocalization.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/commands/ZoCommandDrawText.h"

namespace {
constexpr int STAGES_PER_BLOCK = 5;
// textcheck: 4010-4015, 4020-4025
constexpr int VERDICT_TEXT_ID_PELMORA = 4010;  // + successes of the block
constexpr int VERDICT_TEXT_ID_DOLVANI = 4020;
constexpr eng::Color INK{0.18f, 0.19f, 0.26f, 1};
constexpr float VERDICT_HALF_WIDTH = 130;  // a horizontal language's line breaks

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

// Files count from 01, so 0 successes give "result/result01" and 5 give "result/result06". Unlike
// the verdict text, the index is not clamped here.
std::string ZoIntermitResultImage::GetResultPath(int resultIndex) { return TwoDigits("result/result", resultIndex + 1); }

// Three successes in mode 0 give 4013. The clamp keeps the id within its block of six: an index of
// 7 in another mode gives 4025.
int ZoIntermitResultImage::VerdictTextId(int gameMode, int resultIndex) {
  const int base = gameMode == 0 ? VERDICT_TEXT_ID_PELMORA : VERDICT_TEXT_ID_DOLVANI;
  return base + std::min(std::max(resultIndex, 0), STAGES_PER_BLOCK);
}

std::vector<std::string> ZoIntermitResultImage::LandingSounds(bool good, bool perfect) {
  if (perfect) return {"sting_ok", "crowd_cheer"};
  if (good) return {"sting_ok"};
  return {"crowd_groan"};
}

eng::Object* ZoIntermitResultImage::PlaceLabel(ZoCommandManager& manager, eng::Object* parent, const std::string& id,
                                               int textId, const std::string& text, int size, eng::Vec3 pos) {
  ZoCommandDrawText draw;
  draw.Id = id;
  draw.TextId = textId;
  draw.Text = text;
  draw.Size = size;
  draw.Color = INK;
  draw.UseLocalizeHorizontal = textId > 0;
  draw.FillTextWidth = VERDICT_HALF_WIDTH;
  // The command has to run first: it creates the object that Find then looks up by the same id.
  if (draw.Execute(manager) != ZoResult::Success) return nullptr;
  eng::Object* o = manager.Find(id);
  if (!o) return nullptr;
  if (parent) o->SetParent(parent, false);
  o->SetLocalPosition(pos);
  o->SetActive(textId <= 0);
  return o;
}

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
  // Only the resource names trade places. The ids and positions stay, so in this language the
  // object "mode" carries the result picture.
  if (ZoLocalization::language == ZoLocalization::Language::Chinese_Traditional) std::swap(mode, result);
  place("mode", mode, {0, 0, 3});
  place("text", result, {190, 80, 1});
  const int successes = std::min(std::max(ResultIndex, 0), STAGES_PER_BLOCK);
  PlaceLabel(*manager, &Obj(), "intermitScore", 0, std::to_string(successes) + "/" + std::to_string(STAGES_PER_BLOCK), 56,
             {235, 10, 1});
  mVerdict = eng::ObjectHandle(
      PlaceLabel(*manager, &Obj(), "intermitVerdict", VerdictTextId(GameMode, ResultIndex), "", 36, {235, -70, 1}));
}

void ZoIntermitResultImage::OnLand() {
  eng::Object* verdict = mVerdict.Get();
  // Without a label there is no sound either, and a verdict already showing makes a repeated call
  // do nothing, so the sting is not played twice.
  if (!verdict || verdict->ActiveSelf()) return;
  verdict->SetActive(true);
  // Doubling avoids a fraction for half a block: 3 of 5 gives 6 > 5 and counts as good, 2 gives 4
  // and draws the groan.
  const int successes = std::min(std::max(ResultIndex, 0), STAGES_PER_BLOCK);
  if (ZoAudioManager* audio = ZoAudioManager::Instance())
    for (const std::string& clip : LandingSounds(2 * successes > STAGES_PER_BLOCK, successes == STAGES_PER_BLOCK))
      audio->PlayOneShot(clip);
}

ZO_REGISTER(ZoIntermitResultImage) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnLand", &ZoIntermitResultImage::OnLand);
}
