#include "presentation/SpriteTextCustom.h"

#include <algorithm>
#include <utility>

#include "core/ZoLocalization.h"
#include "core/ZoSharedRes.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/GlyphUtf8.h"
#include "presentation/SpriteUtil.h"
#include "presentation/StaticManager.h"

const std::u32string SpriteTextCustom::VerticalChar =
    U"\u30FC\uFF5E\u2026\u3001\u3002\u2192\u2014\uFF0D-~(){}\uFF08\uFF09\uFF5B\uFF5D\u300A\u300B";
const std::u32string SpriteTextCustom::QuarterTurnChar = U"\u300C\u300D";

void SpriteTextCustom::OnCreate() {
  mMesh = std::make_shared<eng::Mesh>();
  SpriteUtil::EnsureRenderer(GetObject())->MeshData = mMesh;
}

void SpriteTextCustom::OnFirstUpdate() {
  ZoSharedRes* res = ZoSharedRes::Instance();
  FontManager* font = nullptr;
  if (res) {
    const auto& list = fontType == FontType::Ostrel ? res->fontManagersOstrel : res->fontManagersBrenel;
    // Glyph text of a horizontal language uses the first (Japanese) entry.
    const size_t index = ZoLocalization::IsVerticalWritingLanguage()
                             ? static_cast<size_t>(ZoLocalization::language) : 0;
    if (index < list.size() && list[index])
      if (eng::Object* holder = StaticManager::GetInstanceOf(list[index])) font = holder->GetComponent<FontManager>();
  }
  mFont = font;
  if (!font || !font->IsReady()) eng::Log::Warning("the font is not ready.");
  UpdateAll();
}

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
}  // namespace

void SpriteTextCustom::SetupBoundary(const std::u32string& text, const std::vector<float>& advances) {
  mLineMax = 1;
  mCharMax = 0;
  int run = 0;
  float length = 0;     // of the current line along the writing direction
  float longest = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\n') {
      ++mLineMax;
      run = 0;
      length = 0;
      continue;
    }
    length += (run > 0 ? CharacterSpan.x : 0) + advances[i];
    longest = std::max(longest, length);
    mCharMax = std::max(mCharMax, ++run);
  }
  mBoundarySize = eng::Vec2(longest, (CharacterSize.y + CharacterSpan.y) * static_cast<float>(mLineMax) - CharacterSpan.y);
}

void SpriteTextCustom::UpdateAll() {
  FontManager* font = mFont.Get();
  if (!font || !font->IsReady() || !mMesh) return;

  // One line feed per platform line break.
  std::u32string text;
  const std::u32string raw = GlyphUtf8::Decode(Text);
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == U'\r' && i + 1 < raw.size() && raw[i + 1] == U'\n') continue;
    text.push_back(raw[i]);
  }
  const size_t n = text.size();
  mVertices.assign(4 * n, eng::Vec3());
  mUVs.assign(4 * n, eng::Vec2());
  mColors.assign(4 * n, eng::Color(0, 0, 0, 0));
  mTriangles.assign(6 * n, 0);

  // A whole cell per character; in a row, the digits of a number of two or more advance by their own width.
  std::vector<float> advances(n, CharacterSize.x);
  if (!Vertical) {
    const float scale = CharacterSize.x / static_cast<float>(font->baseFontSize);
    for (size_t i = 0; i < n;) {
      size_t end = i;
      while (end < n && IsDigit(text[end])) ++end;
      if (end - i >= 2)
        for (size_t k = i; k < end; ++k)
          if (const int w = font->AdvanceOf(text[k]); w > 0) advances[k] = std::min(CharacterSize.x, w * scale);
      i = end > i ? end : i + 1;
    }
  }
  SetupBoundary(text, advances);
  CursorIndex = 0;
  const float bw = mBoundarySize.x;
  const float bh = mBoundarySize.y;
  const float ax = AnchorX == SpriteAnchor::Minimum ? 0.0f : (AnchorX == SpriteAnchor::Middle ? bw * 0.5f : bw);
  const float ay = AnchorY == SpriteAnchor::Minimum ? bh : (AnchorY == SpriteAnchor::Middle ? bh * 0.5f : 0.0f);
  if (Vertical)
    mInitCursorPos = eng::Vec2(ay + Offset.x - CharacterSize.x, ax + Offset.y - CharacterSize.y);
  else
    mInitCursorPos = eng::Vec2(Offset.x - ax, ay + Offset.y - CharacterSize.y);
  mCursorPos = mInitCursorPos;

  for (size_t i = 0; i < n; ++i) OnChar(text[i], advances[i]);

  mMesh->vertices = mVertices;
  mMesh->colors = mColors;
  mMesh->uv = mUVs;
  mMesh->indices = mTriangles;
  if (auto* r = GetComponent<eng::MeshRenderer>()) {
    r->MeshData = mMesh;
    r->MainTexture = font->FontMaterial;
  }
}

void SpriteTextCustom::OnChar(char32_t c, float advance) {
  const float cw = CharacterSize.x;
  const float ch = CharacterSize.y;
  if (c == U'\n') {
    if (Vertical)
      mCursorPos = eng::Vec2(mCursorPos.x - cw - CharacterSpan.x, mInitCursorPos.y);
    else
      mCursorPos = eng::Vec2(mInitCursorPos.x, mCursorPos.y - ch - CharacterSpan.y);
    return;
  }
  const size_t k = static_cast<size_t>(CursorIndex);
  if (4 * k + 3 >= mVertices.size()) return;  // more characters than slots: cannot happen, guards the arrays
  const float px = mCursorPos.x - (cw - advance) * 0.5f;  // the glyph is centred in its advance
  const float py = mCursorPos.y;
  eng::Vec3* v = &mVertices[4 * k];
  eng::Vec2* uv = &mUVs[4 * k];
  FontManager* font = mFont.Get();
  eng::Rect u, g;
  if (font && font->TryGetRectOf(c, u, g)) {
    const float sx = cw / static_cast<float>(font->baseFontSize);
    const float sy = ch / static_cast<float>(font->baseFontSize);
    v[0] = eng::Vec3(px + g.XMin() * sx, py + g.YMin() * sy, 0);
    v[1] = eng::Vec3(px + g.XMax() * sx, py + g.YMin() * sy, 0);
    v[2] = eng::Vec3(px + g.XMin() * sx, py + g.YMax() * sy, 0);
    v[3] = eng::Vec3(px + g.XMax() * sx, py + g.YMax() * sy, 0);
    uv[0] = eng::Vec2(u.XMin(), u.YMin());
    uv[1] = eng::Vec2(u.XMax(), u.YMin());
    uv[2] = eng::Vec2(u.XMin(), u.YMax());
    uv[3] = eng::Vec2(u.XMax(), u.YMax());
    if (Vertical && VerticalChar.find(c) != std::u32string::npos) {
      // Mirror across the cell's top-left to bottom-right diagonal: (dx, dy) -> (-dy, -dx).
      const float cx = px + cw * 0.5f;
      const float cy = py + ch * 0.5f;
      for (int i = 0; i < 4; ++i) {
        const float dx = v[i].x - cx;
        const float dy = v[i].y - cy;
        v[i] = eng::Vec3(cx - dy, cy - dx, 0);
      }
    } else if (Vertical && QuarterTurnChar.find(c) != std::u32string::npos) {
      // A quarter turn clockwise about the cell's centre, (dx, dy) -> (dy, -dx): the corner of 「 goes from
      // the top left of its ink to the top right, as in its vertical form. SDL's software renderer draws a
      // quad whose corners are listed as that turn upside down; so the same quad is written with its corners
      // in the mirror's order: the diagonal mirror of the glyph turned upside down, moved into the turned place.
      const float cx = px + cw * 0.5f;
      const float cy = py + ch * 0.5f;
      const float shift = v[0].y + v[2].y - 2 * cy;  // twice the ink's centre above the cell's
      std::swap(uv[0], uv[2]);
      std::swap(uv[1], uv[3]);
      for (int i = 0; i < 4; ++i) {
        const float dx = v[i].x - cx;
        const float dy = v[i].y - cy;
        v[i] = eng::Vec3(cx - dy + shift, cy - dx, 0);
      }
    }
  } else {
    eng::Log::Warning("the character " + GlyphUtf8::Encode(c) + " cannot be found.");
    v[0] = eng::Vec3(px, py, 0);
    v[1] = eng::Vec3(px + cw, py, 0);
    v[2] = eng::Vec3(px, py + ch, 0);
    v[3] = eng::Vec3(px + cw, py + ch, 0);
    for (int i = 0; i < 4; ++i) uv[i] = eng::Vec2(0, 0);
  }
  for (int i = 0; i < 4; ++i) mColors[4 * k + i] = FontColor;
  const int b = static_cast<int>(4 * k);
  const int tri[6] = {b, b + 2, b + 3, b, b + 3, b + 1};
  for (int i = 0; i < 6; ++i) mTriangles[6 * k + i] = tri[i];
  if (Vertical)
    mCursorPos.y -= ch + CharacterSpan.y;
  else
    mCursorPos.x += advance + CharacterSpan.x;
  ++CursorIndex;
}

void SpriteTextCustom::SetColor(eng::Color color) {
  if (!mMesh || mMesh->vertices.empty()) return;
  for (auto& c : mColors) c = color;
  mMesh->colors = mColors;
}

void SpriteTextCustom::SetVisible(bool isVisible) {
  if (auto* r = GetComponent<eng::MeshRenderer>()) r->SetEnabled(isVisible);
}

ZO_REGISTER(SpriteTextCustom) {
  Base<Sprite>("Sprite");
  Field("Text", &SpriteTextCustom::Text);
  Field("FontColor", &SpriteTextCustom::FontColor);
  Field("Offset", &SpriteTextCustom::Offset);
  Field("CharacterSize", &SpriteTextCustom::CharacterSize);
  Field("CharacterSpan", &SpriteTextCustom::CharacterSpan);
  Field("fontType", &SpriteTextCustom::fontType);
  Field("Vertical", &SpriteTextCustom::Vertical);
  Field("AnchorX", &SpriteTextCustom::AnchorX);
  Field("AnchorY", &SpriteTextCustom::AnchorY);
}
