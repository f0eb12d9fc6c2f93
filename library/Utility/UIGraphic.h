// Canvas-UI graphics as the utility components see them: a graphic builds a small mesh (UIMesh) whose
// vertices then pass through the mesh effects on its object, in attach order; placement is the engine's
// UIRect (Position is the anchored position). Also the canvas and renderer sides the components touch:
// a canvas's sort order and a renderer's sorting layer, order in layer and material.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace Quarvo::Utility {

// A colour of bytes. From a float colour: each component clamped to [0, 1], times 255, to the nearest
// byte, a value halfway between two bytes going to the larger.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
  static uint8_t ToByte(float v);
  static Color32 FromColor(eng::Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
  eng::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct UIVertex {
  eng::Vec3 position;
  Color32 color;
  eng::Vec2 uv0;
  bool operator==(const UIVertex&) const = default;
};

// Vertices and triangles (three indices each).
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;
  void Clear() { vertices.clear(); indices.clear(); }
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  // The triangles as a vertex list, three vertices each (bad indices are skipped with their triangle).
  void GetTriangleStream(std::vector<UIVertex>& out) const;
  // Replaces the mesh by a triangle vertex list (a partial last triangle is dropped).
  void SetTriangleStream(const std::vector<UIVertex>& stream);
};

class UIGraphic;

// A mesh effect: changes the graphic's mesh after it is built.
class IMeshEffect : public eng::Component {
 public:
  virtual void ModifyMesh(UIMesh& mesh) = 0;
 protected:
  // The graphic on this object, or null.
  UIGraphic* Graphic() const;
  // Marks that graphic's vertices for rebuilding, when there is one.
  void MarkGraphicDirty() const;
};

class UIGraphic : public eng::Component {
 public:
  eng::Color color{1, 1, 1, 1};

  void SetVerticesDirty() { mDirty = true; }
  bool VerticesDirty() const { return mDirty; }
  // Builds the mesh, passes it through every mesh effect of the object and clears the dirty mark.
  const UIMesh& Rebuild();
  const UIMesh& Mesh() const { return mMesh; }
  virtual std::shared_ptr<eng::Texture> MainTexture() const { return nullptr; }
  // The rectangle of the object's UIRect around its pivot, in local units; empty without a UIRect.
  eng::Rect LocalRect() const;

 protected:
  // Default: one quad over LocalRect() in the graphic's colour, texture coordinates 0 .. 1.
  virtual void OnPopulateMesh(UIMesh& mesh);
  void OnActivate() override { SetVerticesDirty(); }

 private:
  UIMesh mMesh;
  bool mDirty = true;
};

// The canvas a UI object sits on.
class ICanvas : public eng::Component {
 public:
  virtual int SortingOrder() const = 0;
};

// A renderer's sorting and material.
class IRenderer : public eng::Component {
 public:
  virtual std::string SortingLayerName() const = 0;
  virtual void SetSortingLayerName(const std::string& name) = 0;
  virtual int SortingOrder() const = 0;
  virtual void SetSortingOrder(int order) = 0;
  virtual std::shared_ptr<eng::MaterialAsset> Material() const = 0;
  virtual void SetMaterial(std::shared_ptr<eng::MaterialAsset> material) = 0;
};

// Named sorting layers: in our renderer a layer is a draw-order key ranked before the order in layer.
// Renderers draw by (rank of the layer, order in layer), then by the renderer's own rules. "Default" is
// rank 0 and always present; the other names rank as configured; an unknown name ranks as "Default".
class SortingLayers {
 public:
  // The names below and above "Default", in draw order ("Default" is put in when missing, last).
  static void Configure(const std::vector<std::string>& namesInDrawOrder);
  // Rank relative to "Default" (negative: drawn before it); 0 for an unknown name.
  static int Rank(const std::string& name);
  static bool Exists(const std::string& name);
  // One key for ascending draw order: the rank, then the order in layer.
  static int64_t DrawKey(const std::string& layerName, int orderInLayer) {
    return (static_cast<int64_t>(Rank(layerName)) << 32) + (static_cast<int64_t>(orderInLayer) + 0x80000000LL);
  }
};

}  // namespace Quarvo::Utility
