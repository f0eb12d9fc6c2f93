// Small helpers the scenes share: the screen fader, the soft-key bar, taking an on-screen key flag, the yes/no
// dialog, the card that starts a run position, leaving through the posting scene, and setting a public field of a
// scene created by name whose class this folder does not include.
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ZoStageInfo.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"
#include "input/ZoSoftKeys.h"

class ZoScene;
class ZoSceneDialog;

class ZoSceneUtil {
 public:
  // Fades of the main camera's fader with its default duration; nothing without a fader.
  static void FadeIn();
  static void FadeOut();
  static void FadeOut(float duration);
  // True when no fade is running (also when there is no fader).
  static bool FadeFinished();

  // One frame of a scene's usual way in: sequence 0 labels the soft keys (their input off) and fades in;
  // true once that fade has finished.
  static bool StepEnter(ZoStateManager& state, ZoSoftKeys::Label left, ZoSoftKeys::Label right);
  // One frame of the usual way out: sequence 0 turns the soft keys off and fades out; true once that fade has
  // finished (the caller then ends the state and changes scene).
  static bool StepLeave(ZoStateManager& state);

  // The soft-key bar (nothing without one): labels, input, and the press of its left key.
  static void SetSoftKeys(ZoSoftKeys::Label left, ZoSoftKeys::Label right);
  static void EnableSoftKeys(bool enabled);
  static bool SoftKeyLeftSelected();
  static void ResetSoftKeys();

  // Reads the flag and clears it: one action per press.
  static bool Take(bool& flag) {
    const bool was = flag;
    flag = false;
    return was;
  }

  // Pushes the yes/no dialog over `scene` with the texts of `messageTextId` and, as its subtitle, the
  // horizontal label `subtitleTextId`. Null, with "<owner>: scene template 'GameScenes/ZoSceneDialog' not
  // found", when it cannot open.
  static ZoSceneDialog* PushDialog(ZoScene& scene, int messageTextId, int subtitleTextId, const std::string& owner);
  // The answer of the dialog `scene` pushed, read in the frame after it popped: true for Yes, false for No
  // or without a dialog. The dialog's object is left alone: a popped dialog is out of sight, yet its object
  // keeps the on-screen menu buttons up until CloseDialog or until it goes with `scene`.
  static bool DialogYes(const ZoScene& scene);
  static void CloseDialog(ZoScene& scene);
  // DialogYes, then CloseDialog.
  static bool TakeDialogYes(ZoScene& scene);

  // The first step of run position `position` (1-based): true, with the stage-number card pushed over `scene`,
  // when `stage` has its script "GameScripts/NNNN"; false, with "<owner>: <place> <position> has no stage,
  // skipped" or "... has no script 'GameScripts/NNNN', skipped", when the position is to be skipped.
  static bool BeginPosition(ZoScene& scene, const ZoStageInfo::Stage* stage, int position, const std::string& place,
                            const std::string& owner);

  // Leaves `from` for `nextScene`: through the posting scene with message() when `post`, straight on when not
  // or when the posting scene cannot open; "<owner>: cannot open scene '<nextScene>'" when that fails too.
  // message() is only called for a post.
  static void PostOrChange(ZoScene& from, bool post, const std::function<std::string()>& message,
                           const std::string& nextScene, const std::string& owner);

  // Sets a registered field of the component by name; false (logged) when the class has no such field
  // or the value does not fit it.
  static bool SetField(eng::Component* component, const std::string& field, const nlohmann::json& value);

  // Changes `from` to the posting scene with `message`, which then goes on to `nextScene`; false, with
  // "<owner>: cannot open scene 'ZoSceneTweet'", when the posting scene cannot open.
  static bool ChangeToTweet(ZoScene& from, const std::string& message, const std::string& nextScene,
                            const std::string& owner);
};
