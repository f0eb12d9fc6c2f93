// The main menu: the modes from right to left (Pelmora, Trial, Settings on a fresh record; Dolvani and
// Extra too after a first clear), the title music, and the quit confirmation behind the on-screen Esc.
#pragma once
#include <string>

#include "engine/Object.h"
#include "scenes/ZoSceneMenu.h"

class GuiScrollList;

class ZoSceneMainMenu : public ZoSceneMenu {
 public:
  enum class Result {
    None = 0, Consider = 1, Inconsider = 2, Extra = 3, Chapter = 4, Trial = 5, ConsiderPair = 6, Secret = 7,
    Record = 8, Option = 9, Demo = 10, Return = 11, Tweet = 12, UserLicense = 13,
  };

  eng::ObjectHandle WebView;     // scene data; not used
  eng::ObjectHandle ArrowRight;  // scroll arrows, each with a renderer
  eng::ObjectHandle ArrowLeft;
  std::string UserLicenseUrl;    // privacy-policy page of result UserLicense (no entry leads there)

  Result SceneResult() const { return mSceneResult; }

  void OnFirstUpdate() override;

 protected:
  void OnEnter() override;
  void OnMainWatch() override;
  void OnReturn() override;
  void OnChosen(int dataIndex) override;
  void ChangeToNext() override;

 private:
  int StateTerminating();
  void OnScrollSnapped(GuiScrollList* list);
  // Changes to the scene; on a missing template logs one error and opens the menu again.
  ZoScene* ChangeOrReopen(const std::string& sceneName);

  Result mSceneResult = Result::None;
};
