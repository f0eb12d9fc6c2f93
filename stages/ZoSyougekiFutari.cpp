// The mosaic pair stage. `ZoSyogekiMosaic` draws a patch: a grid mesh of grey cells, untextured, that
// re-rolls its shades every UpdateTime seconds of engine time (so also while the script is paused).
// `ZoSyougekiFutari` judges on the script clock: each player must bring their patch ("mosaic1",
// "mosaic2") into one of the two target rectangles (the ranges of the conditions "cond1" and "cond2",
// read at the first update) that the other patch is not in; a player once done stays done. When both
// are done the script jumps to 1000, once.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/triggers/ZoTriggerObjectPosition.h"

class ZoSyogekiMosaic final : public eng::Component {
 public:
  eng::Vec2 Size{64, 64};
  eng::Vec2 Segments{8, 8};  // cells across and down, truncated
  float UpdateTime = 1;
  float GrayMin = 0.2f;
  float GrayMax = 0.8f;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void GenerateMesh();
  void GenerateColors();
  int Columns() const { return std::max(0, static_cast<int>(Segments.x)); }
  int Rows() const { return std::max(0, static_cast<int>(Segments.y)); }

  std::vector<eng::Color> mColors;
  std::shared_ptr<eng::Mesh> mMesh;
  float mElapsedTime = 0;
};

void ZoSyogekiMosaic::OnCreate() {
  GenerateMesh();
  GenerateColors();
}

// Four vertices per cell, rows bottom to top, columns left to right; the two triangles of a cell have
// opposite windings, which the renderer draws alike.
void ZoSyogekiMosaic::GenerateMesh() {
  mMesh = std::make_shared<eng::Mesh>();
  mMesh->path = "mesh";
  const int cols = Columns(), rows = Rows();
  const float x0 = -Size.x / 2, y0 = -Size.y / 2;
  for (int k = 0; k < rows; ++k)
    for (int l = 0; l < cols; ++l) {
      const int i = static_cast<int>(mMesh->vertices.size());
      const float xa = x0 + Size.x / cols * l, xb = x0 + Size.x / cols * (l + 1);
      const float ya = y0 + Size.y / rows * k, yb = y0 + Size.y / rows * (k + 1);
      for (const eng::Vec3 v : {eng::Vec3(xa, ya, 0), eng::Vec3(xb, ya, 0), eng::Vec3(xa, yb, 0), eng::Vec3(xb, yb, 0)}) {
        mMesh->vertices.push_back(v);
        mMesh->uv.emplace_back(0, 0);
      }
      for (const int d : {0, 2, 1, 2, 1, 3}) mMesh->indices.push_back(i + d);
    }
  auto* renderer = Obj().GetComponent<eng::MeshRenderer>();
  if (!renderer) renderer = Obj().AddComponent<eng::MeshRenderer>();
  renderer->MeshData = mMesh;
  renderer->MainTexture = nullptr;
}

void ZoSyogekiMosaic::GenerateColors() {
  mColors.assign(mMesh->vertices.size(), eng::Color(1, 1, 1, 1));
  for (size_t cell = 0; cell * 4 < mColors.size(); ++cell) {
    const float g = eng::Random::Range(GrayMin, GrayMax);
    for (size_t v = 0; v < 4; ++v) mColors[cell * 4 + v] = eng::Color(g, g, g, 1);
  }
  mMesh->colors = mColors;
}

void ZoSyogekiMosaic::OnFrame() {
  mElapsedTime += eng::Time::DeltaTime();
  if (mElapsedTime < UpdateTime) return;
  mElapsedTime = 0;
  GenerateColors();
}

class ZoSyougekiFutari final : public ZoScriptObject {
 public:
  bool isSuccess = false;
  bool isSuccessVore1 = false;
  bool isSuccessVore2 = false;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  eng::Object* Sibling(const std::string& name);

  eng::ObjectHandle mPlayer1_Vore;
  eng::ObjectHandle mPlayer2_Vore;
  eng::Rect success1Rect;
  eng::Rect success2Rect;
  bool mIdle = false;
};

eng::Object* ZoSyougekiFutari::Sibling(const std::string& name) {
  eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
  if (!o) eng::Log::Error("syougeki: no '" + name + "' beside '" + Obj().Name() + "'; the stage idles");
  return o;
}

void ZoSyougekiFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* m1 = Sibling("mosaic1");
  eng::Object* m2 = Sibling("mosaic2");
  mPlayer1_Vore = m1 ? m1->Handle() : eng::ObjectHandle();
  mPlayer2_Vore = m2 ? m2->Handle() : eng::ObjectHandle();
  mIdle = !m1 || !m2;
  eng::Rect* rects[] = {&success1Rect, &success2Rect};
  const char* names[] = {"cond1", "cond2"};
  for (int i = 0; i < 2; ++i) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), names[i]);
    const ZoTriggerObjectPosition* cond = o ? o->GetComponent<ZoTriggerObjectPosition>() : nullptr;
    if (!cond) {
      eng::Log::Error(std::string("syougeki: no condition '") + names[i] + "' beside '" + Obj().Name() +
                      "'; the stage idles");
      mIdle = true;
      continue;
    }
    *rects[i] = cond->Range;
  }
}

void ZoSyougekiFutari::UpdateCore() {
  if (mIdle) return;
  const eng::Object* m1 = mPlayer1_Vore.Get();
  const eng::Object* m2 = mPlayer2_Vore.Get();
  if (!m1 || !m2) return;
  auto in = [](const eng::Object* m, const eng::Rect& r) {
    const eng::Vec3 p = m->Position();
    return r.Contains(eng::Vec2(p.x, p.y));
  };
  auto judge = [&](bool& done, const eng::Object* mine, const eng::Object* other) {
    if (done) return;
    const bool in1 = in(mine, success1Rect), in2 = in(mine, success2Rect);
    done = (in1 && !in(other, success1Rect)) || (in2 && !in(other, success2Rect));
  };
  judge(isSuccessVore1, m1, m2);
  judge(isSuccessVore2, m2, m1);
  if (isSuccessVore1 && isSuccessVore2 && !isSuccess) {
    isSuccess = true;
    if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(1000, 0);
  }
}

ZO_REGISTER(ZoSyogekiMosaic) {
  Field("Size", &ZoSyogekiMosaic::Size);
  Field("Segments", &ZoSyogekiMosaic::Segments);
  Field("UpdateTime", &ZoSyogekiMosaic::UpdateTime);
  Field("GrayMin", &ZoSyogekiMosaic::GrayMin);
  Field("GrayMax", &ZoSyogekiMosaic::GrayMax);
}

ZO_REGISTER(ZoSyougekiFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("isSuccess", &ZoSyougekiFutari::isSuccess);
  Field("isSuccessVore1", &ZoSyougekiFutari::isSuccessVore1);
  Field("isSuccessVore2", &ZoSyougekiFutari::isSuccessVore2);
}
