// The posting scene: checks for a stored account, else asks to authorise one (the browser shows a PIN the
// player types on the scene's own keypad), stores the account, asks whether to post the message, posts it
// and reports. Every network call runs on the HTTP worker; the scene keeps drawing and pulses its
// communicating label meanwhile. A calling scene sets tweetMessage and NextScene right after the change.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "online/TwitterApi.h"

class GuiButton;

class ZoSceneTweet : public ZoScene {
 public:
  static constexpr int PinMaxLength = 7;

  std::shared_ptr<eng::Template> TestPrefab;
  std::shared_ptr<eng::Template> AuthConfirmPrefab;
  std::shared_ptr<eng::Template> PinCodeInputPrefab;
  std::shared_ptr<eng::Template> PostConfirmPrefab;
  std::shared_ptr<eng::Template> PostEndPrefab;
  std::shared_ptr<eng::Template> ErrorPrefab;
  int TweetLFCount = 20;     // UTF-16 units per displayed line
  std::string tweetMessage;  // the text to post
  std::string NextScene;     // scene to change to at the end ("" for the title)

  void OnFirstUpdate() override;
  void OnFrame() override;

  // `text` with "\n" after every `count` UTF-16 units (never inside a surrogate pair; none after the last part).
  static std::string BreakLines(const std::string& text, int count);
  // Whether a call runs (the communicating label pulses).
  bool Communicating() const { return mCommunicatingFlag; }
  const std::string& PinText() const { return mInputStr; }
  bool PinRefused() const { return mPinError; }

 private:
  using StateFn = int (ZoSceneTweet::*)();

  int StateTest();
  int StateCheckAcount();
  int StateUrlJump();
  int StatePinInput();
  int StateTweet();
  int StateTweetEnd();
  int StateError();
  int StateLeave();

  bool InState(StateFn fn) const;
  // Step 0 of a dialog state: the template's dialog as the scene's child, its buttons disabled.
  bool OpenDialog(const std::shared_ptr<eng::Template>& tpl);
  // Leaves for `next` once the fader is idle, destroying the dialog on show.
  void GoTo(StateFn next);
  void SetDialogText(const std::string& child, const std::string& text);
  GuiButton* DialogButton(const std::string& child);
  void OnPress(const std::string& child, void (ZoSceneTweet::*handler)());
  void SetButtonsEnabled(bool enabled);
  // Step 1 of a dialog state: buttons enabled once no fade runs.
  void EnableWhenFaded();
  void SetCommunicating(bool on);
  void UpdateCommunicating();
  void LoadAccount();
  bool AccountComplete() const;
  void EnsureMessage();
  void Fail(const std::string& what, const std::string& error, int code);

  void OnUrlJumpYes();
  void OnPinYes();
  void OnTweetYes();
  void OnTweetOther();
  void OnEndYes();
  void OnErrorYes();
  void OnNo();
  void OnPinWaku();
  void TypeDigit(int digit);
  void DeleteDigit();
  void ShowPin();
  void ReadKeys();

  ZoStateManager mState;
  StateFn mStateFn = nullptr;
  StateFn mNextFn = nullptr;
  eng::ObjectHandle mGobj;  // the dialog on show
  std::vector<eng::Ref<GuiButton>> mButtons;
  eng::ObjectHandle mCommunicating;
  bool mCommunicatingFlag = false;
  float mCommunicatingAlpha = 0;
  bool mPinError = false;
  std::string mInputStr;
  std::string mTweetMsgDisp;
  bool mFadein = true;
  int mCallSerial = 0;  // a callback of an older call changes nothing
  Twitter::Settings mSettings;
  std::string mUserId;
  std::string mUserScreenName;
  std::string mUserToken;
  std::string mUserTokenSecret;
  Twitter::RequestTokenResponse mRequestTokenResponse;
  Twitter::AccessTokenResponse mAccessTokenResponse;
  int mErrCode = 0;
  std::string mErrStr;
};
