/*
 * Draws shadows and outlines by multiplying the triangles of a mesh. ModifyMesh borrows a pooled
 * list, fills it with the triangle stream, lets the effect extend it and writes it back. The
 * outline classes differ only in the offsets they compute; AddCopies turns each offset into one
 * shifted, recoloured copy by way of ApplyShadowZeroAlloc.
 */
#include "library/Utility/ModifiedShadow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "library/Utility/ObjectPool.h"
#include "library/Utility/Register.h"

namespace Quarvo::Utility {

// Appends the untouched vertex and turns the one in place into the shadow, so shadows come before
// the originals in the stream. For 6 vertices, 0..5 become the shadow and 6..11 the originals.
void Shadow::ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const {
  for (int i = start; i < end; ++i) {
    verts.push_back(verts[static_cast<size_t>(i)]);
    // Taken only after push_back, which may reallocate and would leave an earlier reference
    // dangling.
    UIVertex& v = verts[static_cast<size_t>(i)];
    v.position.x += x;
    v.position.y += y;
    Color32 c = color;
    // Scales one alpha by the other in integers, rounding down: 128 and 128 give 64.
    if (useGraphicAlpha) c.a = static_cast<uint8_t>(c.a * v.color.a / 255);
    v.color = c;
  }
}

void Shadow::ModifyMesh(UIMesh& mesh) {
  if (!IsActiveAndEnabled()) return;
  std::vector<UIVertex>* verts = ListPool<UIVertex>::Get();
  mesh.GetTriangleStream(*verts);
  ApplyShadowZeroAlloc(*verts, Color32::FromColor(effectColor), 0, static_cast<int>(verts->size()), effectDistance.x,
                       effectDistance.y);
  mesh.SetTriangleStream(*verts);
  // The list must be released after its last use; a return added between Get and here would keep
  // it from the pool.
  ListPool<UIVertex>::Release(verts);
}

void ModifiedShadow::ModifyMesh(UIMesh& mesh) {
  if (!IsActiveAndEnabled()) return;
  std::vector<UIVertex>* verts = ListPool<UIVertex>::Get();
  mesh.GetTriangleStream(*verts);
  ModifyVertices(*verts);
  mesh.SetTriangleStream(*verts);
  ListPool<UIVertex>::Release(verts);
}

// After each round the last n vertices are the unmodified originals, and start moves on to them.
// Every copy is therefore offset and faded from the original, not from the previous copy. With 6
// vertices and 8 offsets the list ends at 54.
void ModifiedShadow::AddCopies(std::vector<UIVertex>& verts, const std::vector<eng::Vec2>& offsets) const {
  const int n = static_cast<int>(verts.size());
  verts.reserve(verts.size() * (offsets.size() + 1));
  const Color32 color = Color32::FromColor(effectColor);
  int start = 0;
  for (eng::Vec2 d : offsets) {
    ApplyShadowZeroAlloc(verts, color, start, start + n, d.x, d.y);
    start += n;
  }
}

void Outline8::ModifyVertices(std::vector<UIVertex>& verts) {
  if (!IsActiveAndEnabled()) return;
  std::vector<eng::Vec2> offsets;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      if (x != 0 || y != 0) offsets.push_back({effectDistance.x * x, effectDistance.y * y});
  AddCopies(verts, offsets);
}

void BoxOutline::halfSampleCountX(int value) {
  m_halfSampleCountX = std::clamp(value, 1, maxHalfSampleCount);
  MarkGraphicDirty();
}

void BoxOutline::halfSampleCountY(int value) {
  m_halfSampleCountY = std::clamp(value, 1, maxHalfSampleCount);
  MarkGraphicDirty();
}

void BoxOutline::ModifyVertices(std::vector<UIVertex>& verts) {
  if (!IsActiveAndEnabled()) return;
  // Template data may hold any value: sample within the setters' range.
  const int hx = std::clamp(m_halfSampleCountX, 1, maxHalfSampleCount);
  const int hy = std::clamp(m_halfSampleCountY, 1, maxHalfSampleCount);
  std::vector<eng::Vec2> offsets;
  // Divides the distance into steps: distance 4 with hx 2 gives offsets -4, -2, 0, 2 and 4. The
  // centre is skipped, so hx = hy = 2 makes 24 copies, and the cost grows with the product of both
  // counts.
  const float dx = effectDistance.x / static_cast<float>(hx);
  const float dy = effectDistance.y / static_cast<float>(hy);
  for (int x = -hx; x <= hx; ++x)
    for (int y = -hy; y <= hy; ++y)
      if (x != 0 || y != 0) offsets.push_back({dx * x, dy * y});
  AddCopies(verts, offsets);
}

void CircleOutline::circleCount(int value) {
  m_circleCount = std::max(value, 1);
  MarkGraphicDirty();
}

void CircleOutline::firstSample(int value) {
  m_firstSample = std::max(value, 2);
  MarkGraphicDirty();
}

void CircleOutline::sampleIncrement(int value) {
  m_sampleIncrement = std::max(value, 1);
  MarkGraphicDirty();
}

void CircleOutline::ModifyVertices(std::vector<UIVertex>& verts) {
  if (!IsActiveAndEnabled()) return;
  const int c = std::max(m_circleCount, 1);
  const int first = std::max(m_firstSample, 2);
  const int inc = std::max(m_sampleIncrement, 1);
  std::vector<eng::Vec2> offsets;
  // Sum of the samples over all rings: 2 rings, first 4, increment 2 give 2 * (8 + 2) / 2 = 10,
  // that is 4 + 6.
  offsets.reserve(static_cast<size_t>(c * (2 * first + inc * (c - 1)) / 2));
  for (int r = 1; r <= c; ++r) {
    const int samples = first + (r - 1) * inc;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(samples);
    // Odd rings start half a step round, which staggers them against the even ones: 4 samples on
    // ring 1 start at 45 degrees.
    float angle = (r % 2 == 1) ? step * 0.5f : 0.0f;
    // Radii grow evenly, and the outermost ring reaches the full effectDistance.
    const float rx = effectDistance.x / static_cast<float>(c) * static_cast<float>(r);
    const float ry = effectDistance.y / static_cast<float>(c) * static_cast<float>(r);
    for (int i = 0; i < samples; ++i) {
      offsets.push_back({rx * std::cos(angle), ry * std::sin(angle)});
      angle += step;
    }
  }
  AddCopies(verts, offsets);
}

ZO_REGISTER(Shadow) {
  Field("effectColor", &Shadow::effectColor);
  Field("effectDistance", &Shadow::effectDistance);
  Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}
ZO_REGISTER(ModifiedShadow) { Base<Shadow>("Shadow"); }
ZO_REGISTER(Outline8) { Base<ModifiedShadow>("ModifiedShadow"); }
ZO_REGISTER(BoxOutline) {
  Base<ModifiedShadow>("ModifiedShadow");
  Field("m_halfSampleCountX", &BoxOutline::m_halfSampleCountX);
  Field("m_halfSampleCountY", &BoxOutline::m_halfSampleCountY);
}
// The fields are registered directly, so values set through them bypass the setters' minimums;
// ModifyVertices applies those limits again.
ZO_REGISTER(CircleOutline) {
  Base<ModifiedShadow>("ModifiedShadow");
  Field("m_circleCount", &CircleOutline::m_circleCount);
  Field("m_firstSample", &CircleOutline::m_firstSample);
  Field("m_sampleIncrement", &CircleOutline::m_sampleIncrement);
}

}  // namespace Quarvo::Utility
