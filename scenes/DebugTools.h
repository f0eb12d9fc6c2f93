// Developer tools that scene data may place; no code creates them. The release resources place only
// GameScene (in the first scene); the developer resource folder "dev-resources" (given with --resources)
// adds the debug overlay, the frame-rate display, the frame-time logger and the quit button.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "library/Utility/SingletonBehaviour.h"

// Owns the debug overlay's root object.
class DebugManager : public SingletonBehaviour<DebugManager> {
 public:
  int language = 0;  // not read
  eng::ObjectHandle debugObject;

  void OpenDebugUI() {}
  // Destroys the overlay when it exists.
  void CloseDebugUI();
};

// The overlay's buttons; each UIButton on the object named in the template calls one of these.
class DebugButton : public eng::Component {
 public:
  eng::ObjectHandle HighSpeedButton;
  eng::ObjectHandle StageCountCapButton;
  eng::ObjectHandle CloseButton;

  // Time scale 10 when it is 1, otherwise 1.
  void OnChangeHighSpeedMode();
  // Main runs end after three stages.
  void OnChangeMainStageCountCap();
  void OnClose();

  void OnFirstUpdate() override;
};

// A small drop-down list of ours on the canvas UI: a box showing the chosen option; a click opens the option
// rows below it ("<name>/option<k>"), a click on a row chooses it and closes the list. The texts are drawn by
// SpriteTextCustom sprites placed over the rows.
class DebugDropdown : public eng::Component {
 public:
  float RowHeight = 22;
  int Columns = 4;        // rows are laid out in this many columns
  float ColumnWidth = 90;

  const std::vector<std::string>& Options() const { return mOptions; }
  void SetOptions(std::vector<std::string> options);
  int Value() const { return mValue; }
  // Shows `value` without calling the listener.
  void SetValueWithoutNotify(int value);
  bool Open() const { return mOpen; }
  void SetOpen(bool open);
  void Choose(int value);  // as a click on row `value`
  std::function<void(int)> OnValueChanged;

  void OnFirstUpdate() override;

 private:
  void ShowValue();
  void BuildRows();

  std::vector<std::string> mOptions;
  int mValue = 0;
  bool mOpen = false;
  eng::ObjectHandle mRows;
};

// The pair run's start stage: option 0 "指定無し" (a random draw), then the main ids of the pair list.
class DebugStartStageVelluPairDropdown : public eng::Component {
 public:
  eng::ObjectHandle dropdown;  // the object with the DebugDropdown

  // Option `value` to the start index: 0 gives -1 (a random draw), k gives the pair-list index of option k.
  void OnChangeValue(int value);
  // The pair-list index of each option after the first (empty slots are left out).
  const std::vector<int>& SlotOfOption() const { return mSlotOfOption; }

  void OnFirstUpdate() override;

 private:
  std::vector<int> mSlotOfOption;
};

// Shows the frames per second in the SpriteTextCustom of its object, updated every update_int seconds.
class FpsDisp : public eng::Component {
 public:
  float update_int = 1.0f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;

  // One frame of `deltaTime` at `timeScale`; true (with the new text in Shown()) when the display updated.
  bool Advance(float deltaTime, float timeScale);
  const std::string& Shown() const { return mShown; }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  std::string mShown;
};

// Logs the frame time at every frame and at every fixed step.
class ZoTimer : public eng::Component {
 public:
  void OnFrame() override;
  void OnFixedStep() override;
};

// Editor drawing only: nothing to draw in this edition.
struct GizmosUtil {
  static void DrawRect(const eng::Rect&) {}
};

// A button that quits the game.
class EndPopupButton : public eng::Component {
 public:
  void OnClick();
  void OnFirstUpdate() override;
};

// In the first scene: hides the publisher package's loading panel and switches off its log canvas.
class GameScene : public eng::Component {
 public:
  void OnFirstUpdate() override;
};
