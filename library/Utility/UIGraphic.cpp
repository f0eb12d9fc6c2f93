/*
 * Builds the mesh of a canvas graphic, converts meshes to and from plain triangle lists, and ranks
 * sorting layers by name. Rebuild drives the mesh side: the graphic fills its mesh, then each
 * effect on the object edits that same mesh in turn. The layer functions share one table, which
 * Configure replaces as a whole.
 */
#include "library/Utility/UIGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/Ui.h"
#include "library/Utility/Register.h"

namespace Quarvo::Utility {

uint8_t Color32::ToByte(float v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 1) return 255;
  // Adding a half before floor rounds to nearest: 0.5 gives 127.5, then 128.
  return static_cast<uint8_t>(std::floor(v * 255.0f + 0.5f));
}

void UIMesh::GetTriangleStream(std::vector<UIVertex>& out) const {
  // The output is cleared first, so it must not be this mesh's own vertex list.
  out.clear();
  const int n = static_cast<int>(vertices.size());
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    out.push_back(vertices[a]);
    out.push_back(vertices[b]);
    out.push_back(vertices[c]);
  }
}

void UIMesh::SetTriangleStream(const std::vector<UIVertex>& stream) {
  // Rounds down to whole triangles: 7 vertices keep 6. Corners are not shared afterwards, so the
  // indices simply count up.
  const size_t n = stream.size() / 3 * 3;
  vertices.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n));
  indices.resize(n);
  for (size_t i = 0; i < n; ++i) indices[i] = static_cast<int>(i);
}

UIGraphic* IMeshEffect::Graphic() const { return GetComponent<UIGraphic>(); }

void IMeshEffect::MarkGraphicDirty() const {
  if (UIGraphic* g = Graphic()) g->SetVerticesDirty();
}

const UIMesh& UIGraphic::Rebuild() {
  mMesh.Clear();
  OnPopulateMesh(mMesh);
  for (IMeshEffect* e : Obj().GetComponents<IMeshEffect>()) e->ModifyMesh(mMesh);
  // Cleared last, so an effect that marks the graphic dirty while editing the mesh does not cause
  // another rebuild.
  mDirty = false;
  return mMesh;
}

eng::Rect UIGraphic::LocalRect() const {
  const auto* r = GetComponent<eng::UIRect>();
  if (!r) return {};
  // The pivot is the local origin: a pivot of (0.5, 0) and a size of 100 by 20 give x from -50 to
  // 50 and y from 0 to 20.
  return {-r->Pivot.x * r->Size.x, -r->Pivot.y * r->Size.y, r->Size.x, r->Size.y};
}

void UIGraphic::OnPopulateMesh(UIMesh& mesh) {
  const eng::Rect r = LocalRect();
  const Color32 c = Color32::FromColor(color);
  mesh.vertices = {{{r.XMin(), r.YMin(), 0}, c, {0, 0}},
                   {{r.XMin(), r.YMax(), 0}, c, {0, 1}},
                   {{r.XMax(), r.YMax(), 0}, c, {1, 1}},
                   {{r.XMax(), r.YMin(), 0}, c, {1, 0}}};
  // Both triangles share the diagonal from corner 0 to corner 2 and run in the same winding order.
  mesh.indices = {0, 1, 2, 2, 3, 0};
}

namespace {
struct LayerTable {
  std::vector<std::string> names{"Default"};
  int defaultAt = 0;
};
LayerTable& Layers() {
  // Created on first use, so the table is ready even for calls made during static initialisation.
  static LayerTable t;
  return t;
}
}  // namespace

void SortingLayers::Configure(const std::vector<std::string>& namesInDrawOrder) {
  LayerTable t;
  t.names.clear();
  for (const std::string& n : namesInDrawOrder)
    if (std::find(t.names.begin(), t.names.end(), n) == t.names.end()) t.names.push_back(n);
  auto it = std::find(t.names.begin(), t.names.end(), "Default");
  if (it == t.names.end()) {
    t.names.push_back("Default");
    // Found again because push_back may have invalidated the iterator.
    it = t.names.end() - 1;
  }
  // Ranks are distances from this index: "Back", "Default", "Front" rank -1, 0 and 1.
  t.defaultAt = static_cast<int>(it - t.names.begin());
  Layers() = std::move(t);
}

int SortingLayers::Rank(const std::string& name) {
  const LayerTable& t = Layers();
  auto it = std::find(t.names.begin(), t.names.end(), name);
  if (it == t.names.end()) return 0;
  return static_cast<int>(it - t.names.begin()) - t.defaultAt;
}

bool SortingLayers::Exists(const std::string& name) {
  const LayerTable& t = Layers();
  return std::find(t.names.begin(), t.names.end(), name) != t.names.end();
}

ZO_REGISTER(UIGraphic) { Field("color", &UIGraphic::color); }

}  // namespace Quarvo::Utility
