/*
 * Builds a grid mesh at creation and then rewrites its vertices to wobble it and its vertex
 * colours to fade it. The generated positions are kept as an untouched rest copy; each wobble
 * writes to a second copy, which then replaces the mesh's vertices. Fading touches only the
 * colours, so the two effects do not disturb each other. Calls made before the mesh exists change
 * no vertices or colours.
 */
#include "presentation/ZoYuragiPlane.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Random.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "presentation/PlaneMeshGenerator.h"

namespace { constexpr float PLANE_SIZE = 480; }  // pixels, both ways

void ZoYuragiPlane::OnCreate() {
  // At least one segment each way is needed for a grid, and it also keeps the divisor hw in
  // ApplyFade at 1 or more.
  if (WidthSegment < 1) WidthSegment = 1;
  if (HeightSegment < 1) HeightSegment = 1;
  mMesh = PlaneMeshGenerator(eng::Vec2(PLANE_SIZE, PLANE_SIZE), WidthSegment, HeightSegment).Generate();
  auto* r = GetComponent<eng::MeshRenderer>();
  if (!r) r = Obj().AddComponent<eng::MeshRenderer>();
  r->MeshData = mMesh;
  if (Material) r->MainTexture = Material;
  mVertNum = static_cast<int>(mMesh->vertices.size());
  mSrcPos = mMesh->vertices;
  mDstPos = mMesh->vertices;
}

void ZoYuragiPlane::SetYuragiEnabled(bool enable) {
  mYuragiEnabled = enable;
  if (enable || !mMesh) return;
  mDstPos = mSrcPos;
  mMesh->vertices = mDstPos;
}

void ZoYuragiPlane::OnFrame() {
  if (!mYuragiEnabled || !mMesh) return;
  mElapsedTime += eng::Time::DeltaTime();
  if (mElapsedTime < UpdateTime) return;
  // Points are stored row by row, n to a row. With 10 segments n is 11, so the first inner point
  // (1, 1) is index 12, and 81 of the 121 points move. With a single segment on either axis there
  // is no inner point.
  const int n = WidthSegment + 1;
  for (int i = 1; i < HeightSegment; ++i)
    for (int j = 1; j < WidthSegment; ++j) {
      int k = i * n + j;
      float dx = eng::Random::Range(-YuragiRadius, YuragiRadius);
      float dy = eng::Random::Range(-YuragiRadius, YuragiRadius);
      // Starts from the rest position, not the last one, so displacements never add up.
      mDstPos[k] = mSrcPos[k] + eng::Vec3(dx, dy, 0);
    }
  mMesh->vertices = mDstPos;
  mElapsedTime = 0;
}

void ZoYuragiPlane::ApplyFade(float rate, float scale) {
  if (!mMesh) return;
  const int hw = (WidthSegment + 1) / 2, hh = (HeightSegment + 1) / 2, n = WidthSegment + 1;
  mMesh->colors.resize(mMesh->vertices.size());
  for (int i = 0; i <= HeightSegment; ++i)
    for (int j = 0; j <= WidthSegment; ++j) {
      // Distance from the middle in grid steps, the larger of the two axes, which makes the fade
      // square. With 10 segments hw is 5: at rate 1 and scale 2, d = 2 gives 1.2, clamped to 1, d
      // = 4 gives 0.4 and the border 0.
      int d = std::max(std::abs(j - hw), std::abs(i - hh));
      float alpha = eng::Clamp01(scale * static_cast<float>(hw - d) * rate / static_cast<float>(hw));
      mMesh->colors[i * n + j] = eng::Color(1, 1, 1, alpha);
    }
}

void ZoYuragiPlane::SetupPreview() { ApplyFade(1, 2); }

void ZoYuragiPlane::UpdateFade(float rate) { ApplyFade(rate, 1); }

ZO_REGISTER(ZoYuragiPlane) {
  Field("WidthSegment", &ZoYuragiPlane::WidthSegment);
  Field("HeightSegment", &ZoYuragiPlane::HeightSegment);
  Field("YuragiRadius", &ZoYuragiPlane::YuragiRadius);
  Field("UpdateTime", &ZoYuragiPlane::UpdateTime);
  Field("Material", &ZoYuragiPlane::Material);
}
