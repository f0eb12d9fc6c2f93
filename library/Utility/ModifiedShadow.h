// Shadow and outline mesh effects for UI graphics.
//
// Shadow: one copy of the geometry, moved by effectDistance and drawn beneath in effectColor (its alpha
// times the vertex's own alpha when useGraphicAlpha). ModifiedShadow turns the mesh into a triangle vertex
// list and lets subclasses add copies (ModifyVertices); the outlines add offset copies in the effect colour,
// the untouched input vertices last, so they lie on top.
#pragma once
#include <vector>

#include "engine/Math.h"
#include "library/Utility/UIGraphic.h"

namespace Quarvo::Utility {

class Shadow : public IMeshEffect {
 public:
  eng::Color effectColor{0, 0, 0, 0.5f};
  eng::Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;

  void ModifyMesh(UIMesh& mesh) override;

 protected:
  // For each vertex i in [start, end): appends a copy of it, then moves it by (x, y) and gives it `color`
  // (alpha times the vertex's alpha / 255, integer arithmetic, when useGraphicAlpha).
  void ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const;
};

class ModifiedShadow : public Shadow {
 public:
  void ModifyMesh(UIMesh& mesh) override;
  virtual void ModifyVertices(std::vector<UIVertex>& verts) {}

 protected:
  // One shadow step in the effect colour per offset, each over the n input vertices at the current start
  // (advancing by n): the copies in offset order, then the input vertices.
  void AddCopies(std::vector<UIVertex>& verts, const std::vector<eng::Vec2>& offsets) const;
};

class Outline8 : public ModifiedShadow {
 public:
  void ModifyVertices(std::vector<UIVertex>& verts) override;
};

class BoxOutline : public ModifiedShadow {
 public:
  static constexpr int maxHalfSampleCount = 20;
  int halfSampleCountX() const { return m_halfSampleCountX; }
  void halfSampleCountX(int value);  // clamped to [1, maxHalfSampleCount]
  int halfSampleCountY() const { return m_halfSampleCountY; }
  void halfSampleCountY(int value);
  void ModifyVertices(std::vector<UIVertex>& verts) override;

  int m_halfSampleCountX = 1;
  int m_halfSampleCountY = 1;
};

class CircleOutline : public ModifiedShadow {
 public:
  int circleCount() const { return m_circleCount; }
  void circleCount(int value);  // at least 1
  int firstSample() const { return m_firstSample; }
  void firstSample(int value);  // at least 2
  int sampleIncrement() const { return m_sampleIncrement; }
  void sampleIncrement(int value);  // at least 1
  void ModifyVertices(std::vector<UIVertex>& verts) override;

  int m_circleCount = 2;
  int m_firstSample = 4;
  int m_sampleIncrement = 2;
};

}  // namespace Quarvo::Utility
