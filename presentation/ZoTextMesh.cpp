/*
 * Puts a font chosen by font type and language on a GlyphTextMesh, and adds line wrapping and size
 * fitting. OnCreate finds or adds the mesh before setting the font. Wrapping and fitting work by
 * trial: each attempt is applied to the mesh and refreshed, then measured with HalfWidth, so both
 * leave the mesh showing their result.
 */
#include "presentation/ZoTextMesh.h"

#include <cmath>

#include "core/ZoLocalization.h"
#include "core/ZoSharedRes.h"
#include "library/Utility/Register.h"
#include "presentation/StaticManager.h"

namespace {
constexpr int MAX_FITTING_SIZE = 500;
}  // namespace

void ZoTextMesh::OnCreate() {
  GlyphTextMesh* tm = GetComponent<GlyphTextMesh>();
  if (!tm) tm = Obj().AddComponent<GlyphTextMesh>();
  // Must come before SetFontType, which reaches the mesh only through this reference.
  mTextMesh = tm;
  SetFontType(fontType);
}

void ZoTextMesh::SetText(const std::string& text) {
  if (auto* tm = mTextMesh.Get()) {
    tm->Text = text;
    tm->Refresh();
  }
}

void ZoTextMesh::SetColor(eng::Color color) {
  if (auto* tm = mTextMesh.Get()) {
    tm->Color = color;
    tm->Refresh();
  }
}

void ZoTextMesh::SetFontSize(int fontSize) {
  if (auto* tm = mTextMesh.Get()) {
    tm->FontSize = fontSize;
    tm->CharacterSize = 10;
    tm->Refresh();
  }
}

void ZoTextMesh::SetAnchor(int anchor) {
  if (auto* tm = mTextMesh.Get()) {
    tm->Anchor = static_cast<TextAnchor>(anchor);
    tm->Refresh();
  }
}

void ZoTextMesh::SetFontType(FontType targetFontType) {
  fontType = targetFontType;
  ZoSharedRes* res = ZoSharedRes::Instance();
  if (!res) return;
  const auto& list = fontType == FontType::Ostrel ? res->fontManagersOstrel : res->fontManagersBrenel;
  // The current language's entry, whatever its writing direction.
  const size_t index = static_cast<size_t>(ZoLocalization::language);
  // A language without an entry keeps the font set before, though fontType has already changed.
  if (index >= list.size() || !list[index]) return;
  const auto& tpl = list[index];
  eng::Object* holder = StaticManager::GetInstanceOf(tpl);
  mFont = holder ? holder->GetComponent<FontManager>() : nullptr;
  if (auto font = FontManager::TemplateTextFont(*tpl)) {
    if (auto* tm = mTextMesh.Get()) {
      tm->Font = font;
      if (auto* r = tm->Renderer()) r->MainTexture = font->atlas;
      tm->Refresh();
    }
  }
}

float ZoTextMesh::HalfWidth() {
  GlyphTextMesh* tm = mTextMesh.Get();
  // SetFillText and SetFittingText compare this with maxWidth, so their limits are half widths as
  // well.
  return tm ? tm->WorldBounds().width * 0.5f : 0.0f;
}

std::string ZoTextMesh::SetFillText(const std::string& val, float maxWidth) {
  std::string text;
  size_t start = 0;
  while (true) {
    const size_t space = val.find(' ', start);
    const std::string word = val.substr(start, space == std::string::npos ? std::string::npos : space - start);
    const std::string previous = text;
    text += word + " ";
    SetText(text);
    // The word just added made the text too wide, so it is put on a new line instead; the space
    // before the break stays.
    if (HalfWidth() > maxWidth) {
      text = previous + "\n" + word + " ";
      SetText(text);
    }
    if (space == std::string::npos) break;
    start = space + 1;
  }
  // The loop body runs at least once, even for an empty val, so there is a last character to
  // remove.
  text.pop_back();  // the trailing space
  SetText(text);
  return text;
}

void ZoTextMesh::ApplyFontSize(int size) {
  if (auto* tm = mTextMesh.Get()) {
    tm->FontSize = size;
    tm->Refresh();
  }
}

void ZoTextMesh::SetFittingText(float maxWidth, int maxFontSize) {
  GlyphTextMesh* tm = mTextMesh.Get();
  if (!tm) return;
  float w = HalfWidth();
  if (w <= 0) return;
  int size = tm->EffectiveFontSize();
  while (size > 1 && w > maxWidth) {
    // Goes half of the way to the proportional size: at size 40, w 100 and maxWidth 75 the step is
    // ceil(0.25 * 40 * 0.5) = 5. Rounding up makes it at least 1, so the loop ends.
    const int step = static_cast<int>(std::ceil((1.0f - maxWidth / w) * static_cast<float>(size) * 0.5f));
    size = std::max(size - step, 1);
    ApplyFontSize(size);
    w = HalfWidth();
  }
  // Also entered after shrinking, when the last step down left room to spare.
  if (size < MAX_FITTING_SIZE && w < maxWidth) {
    int step = 0;
    do {
      step = static_cast<int>(std::ceil((maxWidth / w - 1.0f) * static_cast<float>(size) * 0.5f));
      size += step;
      ApplyFontSize(size);
      w = HalfWidth();
    } while (size < MAX_FITTING_SIZE && w < maxWidth && w > 0);
    // The loop ends on the step that reached a limit, so that step is taken back and the size
    // before it is applied.
    size -= step;
    ApplyFontSize(size);
  }
  // A maxFontSize of 0 means no upper limit.
  if (maxFontSize != 0 && size > maxFontSize) ApplyFontSize(maxFontSize);
}

ZO_REGISTER(ZoTextMesh) {
  Field("fontType", &ZoTextMesh::fontType);
}
