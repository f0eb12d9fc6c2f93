// The older top menu on bit-flag buttons: the main game, the extra game and the options, each given as a
// scene template; the back key leads to the title. A and D move a cursor over the entries and only the
// entry under it is enabled, so the one Space press chooses that entry.
#pragma once
#include <memory>

#include "core/ZoScene.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class ZoButtonGroup;

class ZoSceneTopMenu : public ZoScene {
 public:
  enum class Result { None = 0, GameMain = 1, GameExtra = 2, Option = 3, Return = 4 };
  static constexpr int ENTRY_COUNT = 3;

  std::shared_ptr<eng::Template> TopMenuPrefab;
  std::shared_ptr<eng::Template> GameMainScene;
  std::shared_ptr<eng::Template> GameExtraScene;
  std::shared_ptr<eng::Template> OptionScene;

  Result SceneResult() const { return mResult; }
  int Cursor() const { return mCursor; }
  eng::Object* TopMenu() const { return mTopMenu.Get(); }

  void OnFirstUpdate() override;

 private:
  void StateEnter();
  void StateMain();
  void StateLeave();

  // Enables the entry under the cursor alone (none when `enable` is false) and shows the cursor there.
  void EnableEntries(bool enable);
  void MoveCursor(int step);

  eng::ObjectHandle mTopMenu;
  eng::Ref<ZoButtonGroup> mTopMenuButton;
  Result mResult = Result::None;
  int mCursor = 0;
  bool mHeldA = true;  // a key held from before the menu does not move the cursor
  bool mHeldD = true;
};
