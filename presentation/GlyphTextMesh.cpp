/*
 * Builds a text mesh from the glyphs of a GlyphFont, one quad for each visible character. Refresh
 * compares the current fields with those of the last build and calls Build only on a difference,
 * so changing a field is enough to update the text. It runs on creation, in each late frame and
 * before bounds are measured. Build lays the text out in atlas pixels, then shifts it by the
 * anchor and scales it.
 */
#include "presentation/GlyphTextMesh.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/GlyphUtf8.h"
#include "presentation/SpriteUtil.h"

void GlyphTextMesh::OnCreate() {
  mMesh = std::make_shared<eng::Mesh>();
  // The renderer shares this mesh object, so Build refills it in place and never replaces it.
  SpriteUtil::EnsureRenderer(GetObject())->MeshData = mMesh;
  Refresh();
}

void GlyphTextMesh::OnLateFrame() { Refresh(); }

eng::MeshRenderer* GlyphTextMesh::Renderer() const { return GetComponent<eng::MeshRenderer>(); }

int GlyphTextMesh::EffectiveFontSize() const {
  if (FontSize > 0) return FontSize;
  return Font ? Font->baseFontSize : 0;
}

GlyphTextMesh::Key GlyphTextMesh::CurrentKey() const {
  return Key{Text, Font.get(), FontSize, CharacterSize, Anchor, LineSpacing, Color};
}

void GlyphTextMesh::Refresh() {
  if (!mMesh) return;
  Key key = CurrentKey();
  // Keeps an unchanged text from being laid out again every frame.
  if (mHasBuilt && key == mBuilt) return;
  const bool newFont = !mHasBuilt || key.font != mBuilt.font;
  mBuilt = std::move(key);
  mHasBuilt = true;
  if (newFont && Font)
    if (auto* r = Renderer()) r->MainTexture = Font->atlas;
  Build();
}

void GlyphTextMesh::Build() {
  eng::Mesh& m = *mMesh;
  m.vertices.clear();
  m.uv.clear();
  m.colors.clear();
  m.indices.clear();
  // The arrays are already cleared here, so losing the font or the text leaves an empty mesh.
  if (!Font || Text.empty()) return;
  const GlyphFont& f = *Font;
  // Atlas pixels to world units.
  const float scale = static_cast<float>(EffectiveFontSize()) / static_cast<float>(f.baseFontSize) *
                      CharacterSize / 10.0f;
  const float lineStep = f.lineHeight * LineSpacing;
  const std::u32string text = GlyphUtf8::Decode(Text);

  // Lay out in atlas pixels with the block's top-left at the origin, then place by the anchor.
  float penX = 0;
  float lineTop = 0;
  float blockWidth = 0;
  int lines = 1;
  for (char32_t c : text) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      blockWidth = std::max(blockWidth, penX);
      penX = 0;
      lineTop -= lineStep;
      ++lines;
      continue;
    }
    const FontChrRect* g = f.Find(c);
    if (!g) {
      // Each missing character is warned about once per component, since mWarned outlives the
      // rebuild. It draws nothing and does not move the pen.
      if (std::find(mWarned.begin(), mWarned.end(), c) == mWarned.end()) {
        mWarned.push_back(c);
        eng::Log::Warning("text mesh: no glyph for '" + GlyphUtf8::Encode(c) + "' in font '" + f.path + "' on '" +
                          Obj().Name() + "'");
      }
      continue;
    }
    // Blanks such as a space get no quad but still advance the pen below.
    if (g->w > 0 && g->h > 0) {
      const float x0 = penX + static_cast<float>(g->xofs);
      const float x1 = x0 + static_cast<float>(g->w);
      const float y1 = lineTop - static_cast<float>(g->yofs);
      const float y0 = y1 - static_cast<float>(g->h);
      const int b = static_cast<int>(m.vertices.size());
      // Corners go bottom left, bottom right, top left, top right; the uv list must keep this
      // order, and the indices build two clockwise triangles from it.
      m.vertices.insert(m.vertices.end(), {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}});
      m.uv.insert(m.uv.end(), {{g->uvX, g->uvY}, {g->uvX + g->uvW, g->uvY}, {g->uvX, g->uvY + g->uvH},
                               {g->uvX + g->uvW, g->uvY + g->uvH}});
      m.indices.insert(m.indices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    penX += static_cast<float>(g->width);
  }
  // The last line has no newline to record its width, so it is counted here.
  blockWidth = std::max(blockWidth, penX);
  // With lineHeight 40, LineSpacing 1 and three lines this is 40 + 40 * 2 = 120.
  const float blockHeight = f.lineHeight + lineStep * static_cast<float>(lines - 1);
  const int a = static_cast<int>(Anchor);
  // Anchors 0 to 8 run row by row from the top left: 5 gives column 2, row 1, the middle of the
  // right edge. Other values fall back to the top left.
  const int col = (a >= 0 && a <= 8) ? a % 3 : 0;
  const int row = (a >= 0 && a <= 8) ? a / 3 : 0;
  const float dx = col == 0 ? 0.0f : (col == 1 ? -blockWidth * 0.5f : -blockWidth);
  // The block hangs down from y = 0, so a bottom anchor lifts it by its whole height.
  const float dy = row == 0 ? 0.0f : (row == 1 ? blockHeight * 0.5f : blockHeight);
  // The shift is in atlas pixels and so comes before the scaling. With FontSize 72, baseFontSize
  // 36 and CharacterSize 1 the scale is 72 / 36 * 1 / 10 = 0.2, making a 30-pixel glyph 6 units
  // wide.
  for (auto& v : m.vertices) v = eng::Vec3((v.x + dx) * scale, (v.y + dy) * scale, 0);
  m.colors.assign(m.vertices.size(), Color);
}

eng::Rect GlyphTextMesh::WorldBounds() {
  // Takes in fields changed since the last late frame.
  Refresh();
  const eng::Mat4 world = Obj().WorldMatrix();
  if (!mMesh || mMesh->vertices.empty()) {
    // Text without quads gives a zero-size rectangle at the object's position.
    const eng::Vec3 p = world.Translation();
    return eng::Rect(p.x, p.y, 0, 0);
  }
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const auto& v : mMesh->vertices) {
    // Every vertex is transformed, because under rotation the extreme corners are not those of the
    // local box.
    const eng::Vec3 w = world.MultiplyPoint(v);
    minX = std::min(minX, w.x);
    maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y);
    maxY = std::max(maxY, w.y);
  }
  return eng::Rect(minX, minY, maxX - minX, maxY - minY);
}

ZO_REGISTER(GlyphTextMesh) {
  Field("Text", &GlyphTextMesh::Text);
  Field("Font", &GlyphTextMesh::Font);
  Field("FontSize", &GlyphTextMesh::FontSize);
  Field("CharacterSize", &GlyphTextMesh::CharacterSize);
  Field("Anchor", &GlyphTextMesh::Anchor);
  Field("LineSpacing", &GlyphTextMesh::LineSpacing);
  Field("Color", &GlyphTextMesh::Color);
}
