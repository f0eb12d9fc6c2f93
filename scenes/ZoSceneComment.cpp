/*
 * Shows the comment of one stage and opens the chapter menu once Space is pressed. OnFirstUpdate
 * fills either the vertical or the horizontal layout, depending on the language, and hides the
 * other. It reads StageId for both the comment and the title, so the id must be set before the
 * first update. After that OnFrame only drives the enter, main and leave routines.
 */
#include "scenes/ZoSceneComment.h"

#include "core/ZoLocalization.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "input/Q_InGameBtn.h"
#include "library/Utility/Register.h"
#include "presentation/GlyphUtf8.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneUtil.h"

namespace {
constexpr int COMMENT_TEXT_BASE = 12000;  // + main id: the stage's comment
constexpr int TITLE_TEXT_BASE = 10000;    // + main id: the stage's title
constexpr float FILL_WIDTH = 200;

// Marks that must not start a column.
bool ClosesColumn(char32_t c) {
  for (char32_t p : std::u32string(U"，。、！？；：）」』…"))
    if (c == p) return true;
  return false;
}
}  // namespace

std::string ZoSceneComment::WrapColumns(const std::string& text, int columnChars) {
  // A limit of zero or less turns wrapping off.
  if (columnChars <= 0) return text;
  // Decoded first so that the limit counts characters, not UTF-8 bytes.
  const std::u32string chars = GlyphUtf8::Decode(text);
  std::u32string out;
  int run = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c == U'\n') {
      // A break is added only when a further character needs room, so a full column followed by
      // the text's own break does not get two. With a limit of 3, "ABC。D" keeps the mark in the
      // first column, past the limit, and breaks before D.
      run = 0;
    } else if (run >= columnChars && !ClosesColumn(c)) {
      out += U'\n';
      run = 0;
    }
    out += c;
    if (c != U'\n') ++run;
  }
  std::string utf8;
  for (char32_t c : out) utf8 += GlyphUtf8::Encode(c);
  return utf8;
}

void ZoSceneComment::OnFirstUpdate() {
  const std::string text = ZoText::GetTextOfHorizontalLabel(COMMENT_TEXT_BASE + StageId);
  if (ZoLocalization::IsVerticalWritingLanguage()) {
    if (eng::Object* horizontal = ZoUtil::FindChild(GetObject(), "commentHorizontal")) horizontal->SetActive(false);
    // Vertical text gets its breaks from WrapColumns, whereas the horizontal mesh is given a width
    // to fill.
    ZoUtil::SetText(GetObject(), "comment/text", WrapColumns(text, ColumnChars));
  } else {
    if (eng::Object* vertical = ZoUtil::FindChild(GetObject(), "comment")) vertical->SetActive(false);
    if (auto* mesh = ZoUtil::GetComponentInChild<ZoTextMesh>(GetObject(), "commentHorizontal/textMesh"))
      mesh->SetFillText(text, FILL_WIDTH);
  }
  ZoUtil::SetLocalizeHorizontalText(GetObject(), "navi/label",
                                    ZoText::GetTextOfHorizontalLabel(TITLE_TEXT_BASE + StageId));
  ZoUtil::AlignTop(ZoUtil::FindChild(GetObject(), "navi"), 0);
  mInput.SetHitRect(eng::Rect(0, 0, 0, 0));  // full screen
  mState.ChangeState(&ZoSceneComment::StateEnter, this);
}

void ZoSceneComment::OnFrame() { mState.Execute(); }

int ZoSceneComment::StateEnter() {
  if (ZoSceneUtil::StepEnter(mState, ZoSoftKeys::Label::None, ZoSoftKeys::Label::None))
    mState.ChangeState(&ZoSceneComment::StateMain, this);
  return 0;
}

int ZoSceneComment::StateMain() {
  mInput.Update();
  // Taken, not only tested: the press must not reach the chapter menu.
  if (ZoSceneUtil::Take(Q_InGameBtn::Space_InGame)) mState.ChangeState(&ZoSceneComment::StateLeave, this);
  return 0;
}

int ZoSceneComment::StateLeave() {
  // Called on each frame until the step reports that it is done; only then is the state cleared
  // and the scene changed, once.
  if (!ZoSceneUtil::StepLeave(mState)) return 0;
  mState.ChangeState(nullptr);
  if (!ChangeScene("ZoSceneChapterMenu")) eng::Log::Error("ZoSceneComment: cannot open scene 'ZoSceneChapterMenu'");
  return 0;
}

ZO_REGISTER(ZoSceneComment) {
  Base<ZoScene>("ZoScene");
  Field("StageId", &ZoSceneComment::StageId);
  Field("ColumnChars", &ZoSceneComment::ColumnChars);
}
