/*
 * Walks the player through authorising a Twitter account and posting a message, as a chain of
 * state methods that mostly show one dialog each. OnFrame carries out the change queued by GoTo
 * once no fade runs, then executes the current state. A dialog state opens its template in
 * sequence 0, waits for the fade in 1 and takes input in 2. A button handler then queues the next
 * state, or starts an API call and parks in STEP_WAIT until the callback decides. Account, error
 * and PIN flag are members, so they carry results from one state to the next.
 */
#include "scenes/ZoSceneTweet.h"

#include <cmath>
#include <utility>

#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "input/GuiButton.h"
#include "library/Utility/Register.h"
#include "library/Utility/Routine.h"
#include "presentation/SpriteUtil.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneUtil.h"

namespace {
using Quarvo::Utility::Routine;

// UpdateCommunicating adds this once per frame, so a full sine cycle takes 160 frames whatever
// their duration.
constexpr float PULSE_STEP = 0.03926991f;  // pi / 80 per frame
constexpr float MESSAGE_BOTTOM_OFFSET = 45;
// Must differ from 0 to 2, which the states handle, and from 9, where a state idles after its
// dialog failed to open.
constexpr int STEP_WAIT = 4;  // a call runs; only its callback moves the dialog on
// Fallback width and height for a button whose name is not in HIT_SIZES, such as the keypad keys.
constexpr float KEY_SIZE = 64;

// Hit areas of the dialog buttons on the logical screen (tap by name, mouse, touch): width and height.
struct HitSize {
  const char* name;
  float w, h;
};
constexpr HitSize HIT_SIZES[] = {{"btnYes", 160, 72}, {"btnNo", 160, 72}, {"btnOther", 200, 72},
                                 {"pinwaku", 260, 72}};

// Makes a Gui button pressable as an on-screen button: a click selects it while it takes input.
void MakeTappable(GuiButton* button, float w, float h) {
  if (!button) return;
  eng::Object& o = button->Obj();
  auto* rect = o.GetComponent<eng::UIRect>();
  if (!rect) rect = o.AddComponent<eng::UIRect>();
  const eng::Vec3 p = o.Position();
  // Anchored to the middle of the screen, so the object's own x and y serve as the offset from the
  // centre.
  rect->Anchor = {0.5f, 0.5f};
  rect->Position = {p.x, p.y};
  rect->Size = {w, h};
  if (o.GetComponent<eng::UIButton>()) return;
  auto* click = o.AddComponent<eng::UIButton>();
  // The listener holds a Ref instead of the raw pointer because the dialog can be destroyed while
  // the listener still exists; Get is checked on each click.
  eng::Ref<GuiButton> ref(button);
  click->AddClickListener([ref] {
    GuiButton* b = ref.Get();
    if (b && b->GuiEnabled && b->State != GuiButton::ButtonState::Disabled) b->ChangeState(GuiButton::ButtonState::Selected);
  });
}

// A name the input system does not know gives a zero key, which counts as not pressed.
bool KeyDown(const char* name) {
  const eng::Key k = eng::Input::KeyFromName(name);
  return k && eng::Input::GetKeyDown(k);
}
}  // namespace

// Walks the UTF-8 bytes one character at a time and counts the UTF-16 units each would take. The
// break is put in before a character that would overflow the line, so "abcdef" with count 3 gives
// "abc\ndef" and no trailing break. A count of zero or less returns the text unchanged.
std::string ZoSceneTweet::BreakLines(const std::string& text, int count) {
  if (count <= 0) return text;
  std::string out;
  int units = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4. A
    // stray continuation byte is taken as one character, so the loop still advances.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is copied byte by byte rather than read past the
    // end.
    if (i + len > text.size()) len = 1;
    // Four-byte characters need a surrogate pair in UTF-16. With count 3, two letters followed by
    // such a character make 2 + 2 > 3, so the whole character moves to the next line.
    const int u = len == 4 ? 2 : 1;
    if (units + u > count) {
      out += '\n';
      units = 0;
    }
    out.append(text, i, len);
    units += u;
    i += len;
  }
  return out;
}

void ZoSceneTweet::OnFirstUpdate() {
  eng::Object* root = GetObject();
  mSettings = Twitter::API::ReadSettings();
  LoadAccount();
  ZoUtil::AlignTop(ZoUtil::FindChild(root, "navi"), 0);
  ZoUtil::SetText(root, "navi/label", ZoText::GetText(20013));
  // Kept as a handle because UpdateCommunicating needs the label on every frame of a call.
  mCommunicating = eng::ObjectHandle(ZoUtil::FindChild(root, "message"));
  ZoUtil::AlignBottom(mCommunicating.Get(), MESSAGE_BOTTOM_OFFSET);
  ZoUtil::SetText(root, "message", "");
  SetCommunicating(false);
  ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::None, ZoSoftKeys::Label::None);
  // mStateFn mirrors what mState was given, since InState compares against it. Wherever the state
  // changes, both must be set together.
  mStateFn = &ZoSceneTweet::StateTest;
  mState.ChangeState(mStateFn, this);
}

// The queued change comes before Execute, so the old state does not run again after its dialog is
// gone. While a fade runs the change stays queued and the old state keeps executing.
void ZoSceneTweet::OnFrame() {
  if (mNextFn && ZoSceneUtil::FadeFinished()) {
    // The last dialog stays while the screen fades out.
    if (mNextFn != &ZoSceneTweet::StateLeave) {
      if (eng::Object* g = mGobj.Get()) eng::Destroy(g);
      // Clearing the handle at once lets the next OpenDialog pass its check that no dialog is on
      // show.
      mGobj = {};
      mButtons.clear();
    }
    mStateFn = std::exchange(mNextFn, nullptr);
    mState.ChangeState(mStateFn, this);
  }
  mState.Execute();
  UpdateCommunicating();
}

// False as soon as a change is queued, even though the old state is still current. That is what
// makes presses and callbacks between GoTo and the actual change have no effect.
bool ZoSceneTweet::InState(StateFn fn) const { return mStateFn == fn && !mNextFn; }

// Only queues the change; OnFrame carries it out. The buttons go off right away so the dialog
// takes no further press while it waits for a fade. A second call before the change replaces the
// first target.
void ZoSceneTweet::GoTo(StateFn next) {
  SetButtonsEnabled(false);
  mNextFn = next;
}

// Returns false when a dialog is already on show, the template is null or it cannot be
// instantiated. On success the buttons are collected in mButtons, which SetButtonsEnabled works
// on, and given their tap areas.
bool ZoSceneTweet::OpenDialog(const std::shared_ptr<eng::Template>& tpl) {
  if (mGobj.Get() || !tpl) return false;
  eng::Object* g = eng::World::Get().Instantiate(*tpl, GetObject());
  if (!g) return false;
  mGobj = eng::ObjectHandle(g);
  mButtons.clear();
  for (GuiButton* b : g->GetComponentsInChildren<GuiButton>(true)) {
    mButtons.emplace_back(b);
    float w = KEY_SIZE, h = KEY_SIZE;
    for (const HitSize& s : HIT_SIZES)
      if (b->Obj().Name() == s.name) w = s.w, h = s.h;
    MakeTappable(b, w, h);
  }
  // The dialog may open in the middle of a fade; EnableWhenFaded turns the buttons on later.
  SetButtonsEnabled(false);
  return true;
}

void ZoSceneTweet::SetDialogText(const std::string& child, const std::string& text) {
  ZoUtil::SetText(mGobj.Get(), child, text);
}

GuiButton* ZoSceneTweet::DialogButton(const std::string& child) {
  return ZoUtil::GetComponentInChild<GuiButton>(mGobj.Get(), child);
}

// A child that is missing or has no GuiButton is skipped, so a template may leave out a button.
// Handlers are attached to the dialog's own buttons and therefore have to be added again each time
// a dialog opens.
void ZoSceneTweet::OnPress(const std::string& child, void (ZoSceneTweet::*handler)()) {
  if (GuiButton* b = DialogButton(child)) b->ButtonSelected.Add([this, handler](GuiButton*) { (this->*handler)(); });
}

// Also puts each button back to Up, so one left Selected by a press starts afresh. Buttons that no
// longer exist are skipped.
void ZoSceneTweet::SetButtonsEnabled(bool enabled) {
  for (auto& ref : mButtons)
    if (GuiButton* b = ref.Get()) {
      b->GuiEnabled = enabled;
      b->ChangeState(GuiButton::ButtonState::None);
      b->State = GuiButton::ButtonState::Up;
      b->Refresh();
    }
}

void ZoSceneTweet::EnableWhenFaded() {
  if (!ZoSceneUtil::FadeFinished()) return;
  SetButtonsEnabled(true);
  // Sequence 2 is the only one in which the handlers accept a press, so input opens in the same
  // step as the buttons.
  mState.SetSequence(2);
}

void ZoSceneTweet::SetCommunicating(bool on) {
  mCommunicatingFlag = on;
  ZoUtil::SetText(GetObject(), "message", on ? ZoText::GetText(24040) : "");
  // Restarts the pulse at the same phase for each call: sin(1) / 3 + 0.66 is about 0.94, so the
  // label appears almost opaque.
  if (on) mCommunicatingAlpha = 1;
}

void ZoSceneTweet::UpdateCommunicating() {
  if (!mCommunicatingFlag) return;
  eng::Object* label = mCommunicating.Get();
  if (!label) {
    eng::Log::Info("Communicating NULL?");
    return;
  }
  // The sine moves the opacity between about 0.33 and 0.99, so the black label dims but never
  // vanishes during a call.
  SpriteUtil::SetVerticesColor(label, eng::Color(0, 0, 0, std::sin(mCommunicatingAlpha) / 3 + 0.66f));
  mCommunicatingAlpha += PULSE_STEP;
}

// Copies the stored account into the scene. Later states work on these copies, which OnPinYes
// replaces together with the stored values.
void ZoSceneTweet::LoadAccount() {
  const ZoSaveData::Preferences& p = ZoSaveData::PrefsData();
  mUserId = p.TwitterID;
  mUserScreenName = p.TwitterName;
  mUserToken = p.TwitterToken;
  mUserTokenSecret = p.TwitterTokenSecret;
}

// All four values are needed; one empty value sends the player through authorisation again.
bool ZoSceneTweet::AccountComplete() const {
  return !mUserId.empty() && !mUserScreenName.empty() && !mUserToken.empty() && !mUserTokenSecret.empty();
}

// Supplies a default for an empty message: text 23000, a colon and the time since start cut to a
// whole number, so 12.9 ends in ":12". Once filled, the message is kept, and a retry posts the
// same text.
void ZoSceneTweet::EnsureMessage() {
  if (!tweetMessage.empty()) return;
  tweetMessage = ZoText::GetText(23000) + ":" + std::to_string(static_cast<long>(eng::Time::TimeSinceStart()));
}

// Call it before queuing StateError, which picks its message from mErrCode.
void ZoSceneTweet::Fail(const std::string& what, const std::string& error, int code) {
  mErrCode = code;
  mErrStr = what + error;
  eng::Log::Info("err:" + mErrStr + " : " + std::to_string(code));
}

// ---- states ----

int ZoSceneTweet::StateTest() {
  if (!TestPrefab) {
    mStateFn = &ZoSceneTweet::StateCheckAcount;
    mState.ChangeState(mStateFn, this);
    return 0;
  }
  switch (mState.Sequence()) {
    case 0:
      if (!OpenDialog(TestPrefab)) break;
      SetDialogText("message", ZoText::GetText(20013));
      SetDialogText("btnYes", ZoText::GetText(22000));
      SetDialogText("btnNo", ZoText::GetText(22001));
      if (mFadein) ZoSceneUtil::FadeIn();
      mFadein = false;
      mState.SetSequence(1);
      break;
    case 1:
      EnableWhenFaded();
      break;
  }
  return 0;
}

// Decides between posting with the known account and authorising one. It is also where the error
// dialog returns to, so a failed post with a complete account leads back to the confirmation.
// mFadein makes the fade-in happen only on the first pass.
int ZoSceneTweet::StateCheckAcount() {
  switch (mState.Sequence()) {
    case 0:
      mState.SetSequence(1);
      break;
    case 1:
      if (mFadein) ZoSceneUtil::FadeIn();
      mFadein = false;
      // No dialog is on show here: the next one opens at once and waits for the fade itself.
      if (AccountComplete()) {
        // StateTweet and PostTweet read the account from this response, so the stored values are
        // put in the same form a fresh authorisation delivers.
        mAccessTokenResponse = {mUserToken, mUserTokenSecret, mUserId, mUserScreenName};
        EnsureMessage();
        mStateFn = &ZoSceneTweet::StateTweet;
      } else {
        mStateFn = &ZoSceneTweet::StateUrlJump;
      }
      mState.ChangeState(mStateFn, this);
      break;
  }
  return 0;
}

int ZoSceneTweet::StateUrlJump() {
  switch (mState.Sequence()) {
    case 0:
      if (!OpenDialog(AuthConfirmPrefab)) {
        GoTo(&ZoSceneTweet::StateLeave);
        // GoTo only queues the change, and this state executes again for as long as a fade runs.
        // No case handles 9, so it idles instead of trying to open the dialog again.
        mState.SetSequence(9);
        break;
      }
      // After a refused PIN the same dialog comes back with other texts: 24011, 22002 and 22003 in
      // place of 24000, 22000 and 22001.
      SetDialogText("message", ZoText::GetText(mPinError ? 24011 : 24000));
      SetDialogText("btnYes", ZoText::GetText(mPinError ? 22002 : 22000));
      SetDialogText("btnNo", ZoText::GetText(mPinError ? 22003 : 22001));
      OnPress("btnYes", &ZoSceneTweet::OnUrlJumpYes);
      OnPress("btnNo", &ZoSceneTweet::OnNo);
      mState.SetSequence(1);
      break;
    case 1:
      EnableWhenFaded();
      break;
  }
  return 0;
}

void ZoSceneTweet::OnUrlJumpYes() {
  if (!InState(&ZoSceneTweet::StateUrlJump) || mState.Sequence() != 2) return;
  SetButtonsEnabled(false);
  // Cleared once the player tries again; the dialog on show keeps its texts, as they are set only
  // in sequence 0.
  mPinError = false;
  SetCommunicating(true);
  // Set before the call starts, so that the callback finds the step it checks for even if it comes
  // at once.
  mState.SetSequence(STEP_WAIT);
  // Each call takes a new number and its callback keeps a copy. If call 1 answers after call 2 has
  // started, 1 no longer matches mCallSerial and the answer is dropped.
  const int serial = ++mCallSerial;
  Routine::Start(*this, Twitter::API::GetRequestToken(
                            mSettings.ConsumerKey, mSettings.ConsumerSecret,
                            [this, serial](bool ok, const Twitter::RequestTokenResponse& r, const std::string& error,
                                           int code) {
                              if (serial != mCallSerial || !InState(&ZoSceneTweet::StateUrlJump) ||
                                  mState.Sequence() != STEP_WAIT)
                                return;
                              SetCommunicating(false);
                              if (!ok) {
                                Fail("RequestToken\n", error, code);
                                GoTo(&ZoSceneTweet::StateError);
                                return;
                              }
                              mRequestTokenResponse = r;
                              // A page that fails to open is only logged; the flow still goes on
                              // to the PIN dialog.
                              if (!Twitter::API::OpenAuthorizationPage(r.Token))
                                eng::Log::Warning("authorisation page not opened");
                              // A newly authorised account skips the branch of StateCheckAcount
                              // that fills the message, so it is done here, ahead of StateTweet.
                              EnsureMessage();
                              GoTo(&ZoSceneTweet::StatePinInput);
                            }));
}

int ZoSceneTweet::StatePinInput() {
  switch (mState.Sequence()) {
    case 0:
      if (!OpenDialog(PinCodeInputPrefab)) {
        GoTo(&ZoSceneTweet::StateLeave);
        mState.SetSequence(9);
        break;
      }
      SetDialogText("message", ZoText::GetText(24010));
      SetDialogText("btnYes", ZoText::GetText(22002));
      SetDialogText("btnNo", ZoText::GetText(22003));
      SetDialogText("pinerr", "");
      // Each visit starts with an empty PIN, so digits from a refused one do not carry over.
      mInputStr.clear();
      ShowPin();
      SetCommunicating(false);
      OnPress("btnYes", &ZoSceneTweet::OnPinYes);
      OnPress("btnNo", &ZoSceneTweet::OnNo);
      OnPress("pinwaku", &ZoSceneTweet::OnPinWaku);
      for (int d = 0; d <= 9; ++d) {
        const std::string name = "keypad/key" + std::to_string(d);
        SetDialogText(name, std::to_string(d));
        // Captures the digit by value, because d changes with the loop and is gone when the key is
        // pressed.
        if (GuiButton* b = DialogButton(name)) b->ButtonSelected.Add([this, d](GuiButton*) { TypeDigit(d); });
      }
      OnPress("keypad/keyDel", &ZoSceneTweet::DeleteDigit);
      mState.SetSequence(1);
      break;
    case 1:
      EnableWhenFaded();
      break;
    case 2:
      // The keyboard is read only in this step, so keys typed during the fade or a running call
      // are not picked up.
      ReadKeys();
      break;
  }
  return 0;
}

// Digits come first and confirmation last, so a digit and Return pressed in the same frame submit
// a PIN that includes the digit. The two rows are joined by "or": the same digit on both in one
// frame is typed once.
void ZoSceneTweet::ReadKeys() {
  static const char* DIGITS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* PAD[] = {"Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
                              "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9"};
  for (int d = 0; d <= 9; ++d)
    if (KeyDown(DIGITS[d]) || KeyDown(PAD[d])) TypeDigit(d);
  if (KeyDown("Backspace")) DeleteDigit();
  if (KeyDown("Return") || KeyDown("Keypad Enter")) OnPinYes();
}

void ZoSceneTweet::TypeDigit(int digit) {
  if (!InState(&ZoSceneTweet::StatePinInput) || mState.Sequence() != 2) return;
  mInputStr += static_cast<char>('0' + digit);
  // A digit beyond PinMaxLength is dropped: "1234567" plus 8 becomes eight characters and is cut
  // back to "1234567".
  if (mInputStr.size() > static_cast<size_t>(PinMaxLength)) mInputStr.resize(PinMaxLength);
  ShowPin();
}

void ZoSceneTweet::DeleteDigit() {
  if (!InState(&ZoSceneTweet::StatePinInput) || mState.Sequence() != 2 || mInputStr.empty()) return;
  mInputStr.pop_back();
  ShowPin();
}

void ZoSceneTweet::ShowPin() { SetDialogText("pincode", mInputStr); }

void ZoSceneTweet::OnPinWaku() {
  if (!InState(&ZoSceneTweet::StatePinInput) || mState.Sequence() != 2) return;
  eng::Log::Info("PinWaku Push");
}

// Reached from the dialog button and from the Return keys in ReadKeys. The PIN goes out as typed,
// with no length check, so an empty or short one is left to the service to judge.
void ZoSceneTweet::OnPinYes() {
  // Outside the input step (a call runs, the dialog is leaving) a Yes does nothing.
  if (!InState(&ZoSceneTweet::StatePinInput) || mState.Sequence() != 2) return;
  SetButtonsEnabled(false);
  SetCommunicating(true);
  mState.SetSequence(STEP_WAIT);
  const int serial = ++mCallSerial;
  Routine::Start(*this, Twitter::API::GetAccessToken(
                            mSettings.ConsumerKey, mSettings.ConsumerSecret, mRequestTokenResponse, mInputStr,
                            [this, serial](bool ok, const Twitter::AccessTokenResponse& r, const std::string& error,
                                           int code) {
                              if (serial != mCallSerial || !InState(&ZoSceneTweet::StatePinInput) ||
                                  mState.Sequence() != STEP_WAIT)
                                return;
                              SetCommunicating(false);
                              if (!ok) {
                                eng::Log::Info("OnAccessTokenCallback-failed.");
                                Fail("AccessToken: ", error, code);
                                // A refused token goes back to StateUrlJump, where Yes fetches a
                                // new request token. Other failures go to the error dialog.
                                if (code == Twitter::API::TokenNG) {
                                  mPinError = true;
                                  GoTo(&ZoSceneTweet::StateUrlJump);
                                } else {
                                  GoTo(&ZoSceneTweet::StateError);
                                }
                                return;
                              }
                              // The account is kept in three places: the scene's fields for
                              // AccountComplete, the response for PostTweet, and the preferences
                              // for later runs. They have to be updated together.
                              mUserId = r.UserId;
                              mUserScreenName = r.ScreenName;
                              mUserToken = r.Token;
                              mUserTokenSecret = r.TokenSecret;
                              mAccessTokenResponse = r;
                              eng::Log::Info("AcT OK State=" + std::to_string(mState.Sequence()));
                              ZoSaveData::Preferences& p = ZoSaveData::PrefsData();
                              p.TwitterID = r.UserId;
                              p.TwitterName = r.ScreenName;
                              p.TwitterToken = r.Token;
                              p.TwitterTokenSecret = r.TokenSecret;
                              // A failed save is logged by the save data; the account still serves this run.
                              ZoSaveData::Instance().Save(ZoSaveData::DataKind::Preferences);
                              GoTo(&ZoSceneTweet::StateTweet);
                            }));
}

int ZoSceneTweet::StateTweet() {
  switch (mState.Sequence()) {
    case 0:
      if (!OpenDialog(PostConfirmPrefab)) {
        GoTo(&ZoSceneTweet::StateLeave);
        mState.SetSequence(9);
        break;
      }
      // The broken lines are for display only; OnTweetYes posts tweetMessage without the added
      // breaks.
      mTweetMsgDisp = BreakLines(tweetMessage, TweetLFCount);
      SetDialogText("message", ZoText::GetText(24020));
      SetDialogText("userid", mAccessTokenResponse.ScreenName);
      SetDialogText("tweet", mTweetMsgDisp);
      SetDialogText("btnYes", ZoText::GetText(22000));
      SetDialogText("btnNo", ZoText::GetText(22001));
      SetDialogText("btnOther", ZoText::GetText(24021));
      OnPress("btnYes", &ZoSceneTweet::OnTweetYes);
      OnPress("btnNo", &ZoSceneTweet::OnNo);
      OnPress("btnOther", &ZoSceneTweet::OnTweetOther);
      mState.SetSequence(1);
      break;
    case 1:
      EnableWhenFaded();
      break;
  }
  return 0;
}

void ZoSceneTweet::OnTweetYes() {
  if (!InState(&ZoSceneTweet::StateTweet) || mState.Sequence() != 2) return;
  SetButtonsEnabled(false);
  SetCommunicating(true);
  mState.SetSequence(STEP_WAIT);
  const int serial = ++mCallSerial;
  Routine::Start(*this, Twitter::API::PostTweet(tweetMessage, mSettings.ConsumerKey, mSettings.ConsumerSecret,
                                                mAccessTokenResponse,
                                                [this, serial](bool ok, const std::string& error, int code) {
                                                  if (serial != mCallSerial || !InState(&ZoSceneTweet::StateTweet) ||
                                                      mState.Sequence() != STEP_WAIT)
                                                    return;
                                                  SetCommunicating(false);
                                                  eng::Log::Info(std::string("OnPostTweet-") +
                                                                 (ok ? "succedded." : "failed."));
                                                  if (ok) {
                                                    GoTo(&ZoSceneTweet::StateTweetEnd);
                                                    return;
                                                  }
                                                  Fail("PostTweet\n", error, code);
                                                  // The account fields stay filled, so Yes in the
                                                  // error dialog leads through StateCheckAcount back
                                                  // to this confirmation for another try.
                                                  GoTo(&ZoSceneTweet::StateError);
                                                }));
}

// Starts authorising another account but does not erase the current one. It is replaced only when
// GetAccessToken succeeds, so No in the next dialog leaves the stored account as it was.
void ZoSceneTweet::OnTweetOther() {
  if (!InState(&ZoSceneTweet::StateTweet) || mState.Sequence() != 2) return;
  GoTo(&ZoSceneTweet::StateUrlJump);
}

int ZoSceneTweet::StateTweetEnd() {
  switch (mState.Sequence()) {
    case 0:
      if (!OpenDialog(PostEndPrefab)) {
        GoTo(&ZoSceneTweet::StateLeave);
        mState.SetSequence(9);
        break;
      }
      SetDialogText("message", ZoText::GetText(24030));
      SetDialogText("btnYes", ZoText::GetText(22002));
      OnPress("btnYes", &ZoSceneTweet::OnEndYes);
      mState.SetSequence(1);
      break;
    case 1:
      EnableWhenFaded();
      break;
  }
  return 0;
}

void ZoSceneTweet::OnEndYes() {
  if (!InState(&ZoSceneTweet::StateTweetEnd) || mState.Sequence() != 2) return;
  eng::Log::Info("tweet exit");
  GoTo(&ZoSceneTweet::StateLeave);
}

int ZoSceneTweet::StateError() {
  switch (mState.Sequence()) {
    case 0:
      if (!OpenDialog(ErrorPrefab)) {
        GoTo(&ZoSceneTweet::StateLeave);
        mState.SetSequence(9);
        break;
      }
      // Only a failed transfer has its own text; the remaining codes share 24101.
      SetDialogText("message", ZoText::GetText(mErrCode == Twitter::API::TransferFailed ? 24100 : 24101));
      SetDialogText("btnYes", ZoText::GetText(22002));
      OnPress("btnYes", &ZoSceneTweet::OnErrorYes);
      mState.SetSequence(1);
      break;
    case 1:
      EnableWhenFaded();
      break;
  }
  return 0;
}

void ZoSceneTweet::OnErrorYes() {
  if (!InState(&ZoSceneTweet::StateError) || mState.Sequence() != 2) return;
  GoTo(&ZoSceneTweet::StateCheckAcount);
}

// Shared by the authorisation, PIN and post dialogs, so it tests the sequence and the queued
// change instead of one particular state. During a call the sequence is STEP_WAIT and No does
// nothing.
void ZoSceneTweet::OnNo() {
  if (mState.Sequence() != 2 || mNextFn) return;
  GoTo(&ZoSceneTweet::StateLeave);
}

// Entered with the last dialog still on show, since OnFrame spares it for this state; its buttons
// were turned off by GoTo.
int ZoSceneTweet::StateLeave() {
  switch (mState.Sequence()) {
    case 0:
      SetCommunicating(false);
      ZoSceneUtil::FadeOut();
      mState.SetSequence(1);
      break;
    case 1:
      if (!ZoSceneUtil::FadeFinished()) break;
      // Ends the state before the scene change, so that the change is not requested again on a
      // later frame.
      mState.ChangeState(nullptr);
      ChangeScene(NextScene.empty() ? "ZoSceneTitle" : NextScene);
      break;
  }
  return 0;
}

// ZoSceneUtil::ChangeToTweet sets "tweetMessage" and "NextScene" by these names, so a rename here
// has to be made there too.
ZO_REGISTER(ZoSceneTweet) {
  Base<ZoScene>("ZoScene");
  Field("TestPrefab", &ZoSceneTweet::TestPrefab);
  Field("AuthConfirmPrefab", &ZoSceneTweet::AuthConfirmPrefab);
  Field("PinCodeInputPrefab", &ZoSceneTweet::PinCodeInputPrefab);
  Field("PostConfirmPrefab", &ZoSceneTweet::PostConfirmPrefab);
  Field("PostEndPrefab", &ZoSceneTweet::PostEndPrefab);
  Field("ErrorPrefab", &ZoSceneTweet::ErrorPrefab);
  Field("TweetLFCount", &ZoSceneTweet::TweetLFCount);
  Field("tweetMessage", &ZoSceneTweet::tweetMessage);
  Field("NextScene", &ZoSceneTweet::NextScene);
}
