// The comment page after a chapter play: the stage's comment until the in-game Space, then back to the
// chapter menu.
#pragma once
#include <string>

#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "input/ZoInputDrag.h"

class ZoSceneComment : public ZoScene {
 public:
  int StageId = 0;      // main id of the stage played, set by the chapter play
  int ColumnChars = 0;  // a vertical comment is broken into columns of at most this many characters (0: never)

  // `text` with a line break before each character that would make a column longer than `columnChars`;
  // a closing mark stays at the end of its column.
  static std::string WrapColumns(const std::string& text, int columnChars);

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int StateEnter();
  int StateMain();
  int StateLeave();

  ZoStateManager mState;
  ZoInputDrag mInput;
};
