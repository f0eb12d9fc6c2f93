/*
 * Runs the posting scene in process against a fake network that holds each request until the test
 * answers it, so the state between a request and its reply can be examined. The fixture installs
 * its setting reader and transport before the scene boots and removes them afterwards. A test
 * waits for a dialog to take input, taps a button, checks the number of calls, answers the newest
 * one and waits for the dialog that follows. The flow runs from the authorisation confirm over the
 * PIN input to the post confirm and its end, with an error dialog that starts it over. Line
 * breaking is tested without a scene.
 */
#include "scenes/ZoSceneTweet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/GuiButton.h"
#include "online/TwitterApi.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneSettings.h"
#include "scenes/ZoSceneTitle.h"
#include "tests/scenes/RunInProcess.h"

namespace {
using scenetest::InProcessTest;
using Twitter::API;

const char* const PIN = "4711022";
// Both replies are form-encoded bodies. Their tokens differ, so a look at a request's header tells
// which of the two it was sent with.
const char* const REQUEST_REPLY = "oauth_token=RQtok9&oauth_token_secret=RQsec9&oauth_callback_confirmed=true";
const char* const ACCESS_REPLY = "oauth_token=ACtok7&oauth_token_secret=ACsec7&user_id=31337&screen_name=pelmora_fan";

TEST(ZoSceneTweetLines, BreaksEveryCountUnits) {
  const std::string s45(45, 'a');
  EXPECT_EQ(ZoSceneTweet::BreakLines(s45, 20), std::string(20, 'a') + "\n" + std::string(20, 'a') + "\n" + "aaaaa");
  // An exact multiple gets no break at its end: 40 units give two lines and a single newline.
  EXPECT_EQ(ZoSceneTweet::BreakLines(std::string(40, 'b'), 20), std::string(20, 'b') + "\n" + std::string(20, 'b'));
  EXPECT_EQ(ZoSceneTweet::BreakLines("", 20), "");
  // Three-byte letters count one unit each, a four-byte one two, and a pair is never split.
  std::string cjk;
  for (int i = 0; i < 21; ++i) cjk += "发";
  // Twenty letters of three bytes each fill the first line, which puts the newline at byte 60.
  EXPECT_EQ(ZoSceneTweet::BreakLines(cjk, 20).find('\n'), 60u);
  const std::string emoji = std::string(19, 'x') + "\xF0\x9F\x98\x80" + "y";
  // The 19 letters and the two-unit emoji would make 21, so the break comes one unit early and the
  // emoji opens the next line.
  EXPECT_EQ(ZoSceneTweet::BreakLines(emoji, 20), std::string(19, 'x') + "\n\xF0\x9F\x98\x80y");
}

// A transport that keeps each request and answers when the test says so.
struct FakeNet {
  // `done` is kept beside its request so that the reply can be delivered frames later, or not at
  // all.
  struct Call {
    eng::HttpRequest request;
    std::function<void(const eng::HttpResponse&)> done;
  };
  std::vector<Call> calls;
  // Answers the newest call, so at least one must have been made. `ok` is true for every status: a
  // 401 or 503 is a reply that arrived, not a failed connection. The callback runs inside this
  // function, before the next frame.
  void Answer(long status, const std::string& body) {
    eng::HttpResponse r;
    r.ok = true;
    r.status = status;
    r.body.assign(body.begin(), body.end());
    calls.back().done(r);
  }
  // Gives the Authorization header of call `i`, counted from 0 over the whole test, or an empty
  // string if it has none. An index with no call throws.
  std::string Header(size_t i) const {
    for (auto& [k, v] : calls.at(i).request.headers)
      if (k == "Authorization") return v;
    return "";
  }
};

class ZoSceneTweetTest : public InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    // `key` is read each time the setting is asked for, so a test can still change it after SetUp.
    // Names not listed read as empty.
    API::SetSettingReader([this](const std::string& name) -> std::string {
      if (name == "PELMORA_SOCIAL_URL") return "https://api.example.test:8443";
      if (name == "PELMORA_SOCIAL_KEY") return key;
      if (name == "PELMORA_SOCIAL_SECRET") return "CSsecret5";
      return "";
    });
    // The request is only stored, so nothing goes out over the network.
    API::SetTransport([this](eng::HttpRequest r, std::function<void(const eng::HttpResponse&)> d) {
      net.calls.push_back({std::move(r), std::move(d)});
      return std::function<void()>();
    });
  }
  void TearDown() override {
    // Both lambdas capture this fixture, so they are replaced before it is destroyed.
    API::SetSettingReader({});
    API::SetTransport({});
    InProcessTest::TearDown();
  }

  static ZoSceneTweet* Scene() { return eng::World::Get().FindComponent<ZoSceneTweet>(); }
  // The dialog on show: the scene's child made from a template.
  static eng::Object* Dialog() {
    // A closed dialog can remain a child while it is doomed, so the name alone is not enough to
    // find the one on show.
    ZoSceneTweet* s = Scene();
    if (!s) return nullptr;
    eng::Object& o = s->Obj();
    for (size_t i = 0; i < o.ChildCount(); ++i)
      if (o.Child(i)->Name().find("(Clone)") != std::string::npos && !o.Child(i)->Doomed()) return o.Child(i);
    return nullptr;
  }
  static std::string DialogName() {
    eng::Object* d = Dialog();
    return d ? d->Name() : "";
  }
  static std::string Text(const std::string& child) {
    auto* t = ZoUtil::GetComponentInChild<SpriteTextCustom>(Dialog(), child);
    // The marker keeps a missing label apart from one whose text is empty.
    return t ? t->Text : "<none>";
  }
  static bool Enabled(const std::string& child) {
    auto* b = ZoUtil::GetComponentInChild<GuiButton>(Dialog(), child);
    return b && b->GuiEnabled;
  }
  // Until `name` is on show and takes input.
  bool WaitDialog(const std::string& name) {
    // Checks the button as well as the name, since a dialog can be on show before its buttons are
    // enabled. Gives up after 600 steps.
    return StepUntil([&] { return DialogName() == name + "(Clone)" && Enabled("btnYes"); }, 600);
  }
  // Boots on the posting scene; `account` stores one before the scene reads it.
  void BootTweet(bool account = false, const std::string& id = "1") {
    Boot("ZoSceneTweet", 0, {}, "");
    ASSERT_TRUE(StepUntil([] { return Scene() != nullptr; }, 10));
    if (!account) return;
    ZoSaveData::Preferences& p = ZoSaveData::PrefsData();
    // An empty `id` with the other three fields filled makes an account that lacks just its user
    // id.
    p.TwitterID = id;
    p.TwitterName = "me";
    p.TwitterToken = "at";
    p.TwitterTokenSecret = "ats";
  }
  // From the authorisation confirm to the PIN dialog with the request token given.
  void AuthoriseUpToPin() {
    ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
    Tap("btnYes");
    // Expects the first call of the test, so this helper can serve only once and before any other
    // request.
    ASSERT_EQ(net.calls.size(), 1u);
    EXPECT_TRUE(Scene()->Communicating());
    net.Answer(200, REQUEST_REPLY);
    ASSERT_TRUE(WaitDialog("TweetPinInput"));
  }
  void TypePin(const std::string& digits) {
    for (char c : digits) Tap(std::string("key") + c);
  }
  bool AtTitle() {
    return StepUntil([] { return eng::World::Get().FindComponent<ZoSceneTitle>() != nullptr; }, 300);
  }

  std::string key = "CKkey3";
  FakeNet net;
};

TEST_F(ZoSceneTweetTest, AuthorisesStoresTheAccountAndPosts) {
  BootTweet();
  AuthoriseUpToPin();
  // The browser opened the authorisation page; the log names no request token.
  EXPECT_EQ(Count("I open url: https://api.example.test:8443/oauth/authorize"), 1);
  EXPECT_EQ(Text("message"), ZoText::GetText(24010));
  EXPECT_EQ(Text("btnYes"), ZoText::GetText(22002));
  EXPECT_EQ(Text("btnNo"), ZoText::GetText(22003));

  // Nine digits: the keypad and the digit keys type; only the first seven stay.
  TypePin("4711");
  // Deleting leaves 471; the digits 1, 0, 2, 2 complete the seven, and both nines are dropped.
  Tap("keyDel");
  EXPECT_EQ(Scene()->PinText(), "471");
  for (const char* k : {"1", "0", "2", "2", "9", "9"}) {
    // Press and release take a frame each, so the repeated 2 and 9 count as new presses.
    mRunner->Step([k] { eng::Input::KeyDown(eng::Input::KeyFromName(k)); });
    mRunner->Step([k] { eng::Input::KeyUp(eng::Input::KeyFromName(k)); });
  }
  EXPECT_EQ(Scene()->PinText(), PIN);
  EXPECT_EQ(Text("pincode"), PIN);

  Tap("btnYes");
  ASSERT_EQ(net.calls.size(), 2u);
  Tap("btnYes");  // while the call runs: ignored
  EXPECT_EQ(net.calls.size(), 2u);
  EXPECT_FALSE(Enabled("btnNo"));
  const std::string header = net.Header(1);
  // The access token call carries the request token of the first reply together with the typed
  // PIN.
  EXPECT_NE(header.find("oauth_token=\"RQtok9\""), std::string::npos);
  EXPECT_NE(header.find(std::string("oauth_verifier=\"") + PIN + "\""), std::string::npos);
  net.Answer(200, ACCESS_REPLY);
  ASSERT_TRUE(WaitDialog("TweetPostConfirm"));
  EXPECT_EQ(Count("I AcT OK State=4"), 1);

  // The account is in prefs.save: the screen name readable, the token and its secret not; a reload has them.
  const std::string file = scenetest::Slurp(Data() / "prefs.save");
  EXPECT_NE(file.find("pelmora_fan"), std::string::npos);
  EXPECT_EQ(file.find("ACtok7"), std::string::npos);
  EXPECT_EQ(file.find("ACsec7"), std::string::npos);
  // Memory is cleared first, so the values checked after LoadAll can only come from the file.
  ZoSaveData::PrefsData() = {};
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterToken, "ACtok7");
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterTokenSecret, "ACsec7");
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterID, "31337");

  // The default message (none was given), shown in lines of 20 units.
  const std::string message = Scene()->tweetMessage;
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the rest
  // of the message open.
  EXPECT_EQ(message.rfind(ZoText::GetText(23000) + ":", 0), 0u);
  EXPECT_EQ(Text("tweet"), ZoSceneTweet::BreakLines(message, 20));
  EXPECT_EQ(Text("userid"), "pelmora_fan");
  EXPECT_EQ(Text("btnOther"), ZoText::GetText(24021));

  Tap("btnYes");
  ASSERT_EQ(net.calls.size(), 3u);
  // The post goes out with the access token, no longer with the request token.
  EXPECT_NE(net.Header(2).find("oauth_token=\"ACtok7\""), std::string::npos);
  EXPECT_NE(net.calls[2].request.url.find("/1.1/statuses/update.json?status="), std::string::npos);
  net.Answer(200, "{}");
  ASSERT_TRUE(WaitDialog("TweetPostEnd"));
  EXPECT_EQ(Count("I OnPostTweet-succedded."), 1);
  EXPECT_EQ(Text("message"), ZoText::GetText(24030));
  Tap("btnYes");
  ASSERT_TRUE(AtTitle());
  EXPECT_EQ(Count("I tweet exit"), 1);

  // Nothing secret in the log.
  for (const std::string& line : eng::Log::Lines())
    for (const char* secret : {PIN, "RQtok9", "RQsec9", "ACtok7", "ACsec7", "CSsecret5", "OAuth ", "oauth_signature",
                               "oauth_token=", "%26"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// An HTTP status of the post and the id of the text its error dialog must show.
struct PostCase {
  long status;
  int text;
};

// 403 has a text of its own, 24100, while 401 and 500 share 24101. The stored account survives all
// three, so each round begins at the post confirm again without a new authorisation.
TEST_F(ZoSceneTweetTest, PostOutcomesShowTheirErrorAndStartOver) {
  BootTweet(true);
  for (const PostCase& c : {PostCase{403, 24100}, PostCase{401, 24101}, PostCase{500, 24101}}) {
    ASSERT_TRUE(WaitDialog("TweetPostConfirm")) << c.status;
    // Calls pile up over the rounds, so each one is measured against the count before its tap.
    const size_t before = net.calls.size();
    Tap("btnYes");
    ASSERT_EQ(net.calls.size(), before + 1);
    net.Answer(c.status, "");
    ASSERT_TRUE(WaitDialog("TweetError")) << c.status;
    EXPECT_EQ(Text("message"), ZoText::GetText(c.text)) << c.status;
    Tap("btnYes");  // the flow starts over from the account check
  }
  EXPECT_EQ(Count("I OnPostTweet-failed."), 3);
  // The other-account button goes to the authorisation confirm.
  ASSERT_TRUE(WaitDialog("TweetPostConfirm"));
  Tap("btnOther");
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
}

TEST_F(ZoSceneTweetTest, IncompleteAccountAsksForAuthorisation) {
  BootTweet(true, "");  // no user id: not complete
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
  EXPECT_EQ(Text("message"), ZoText::GetText(24000));
  // The first confirm has its own button text, 22000; after a refused PIN the same dialog shows
  // 22002 instead.
  EXPECT_EQ(Text("btnYes"), ZoText::GetText(22000));
  Tap("btnNo");
  ASSERT_TRUE(AtTitle());
  EXPECT_TRUE(net.calls.empty());
}

TEST_F(ZoSceneTweetTest, RefusedPinReturnsToTheConfirmWithItsTexts) {
  BootTweet();
  AuthoriseUpToPin();
  TypePin("1234567");
  Tap("btnYes");
  ASSERT_EQ(net.calls.size(), 2u);
  // A 401 to the access token call counts as a wrong PIN and leads back to the confirm, not to the
  // error dialog.
  net.Answer(401, "");
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
  EXPECT_TRUE(Scene()->PinRefused());
  EXPECT_EQ(Text("message"), ZoText::GetText(24011));
  EXPECT_EQ(Text("btnYes"), ZoText::GetText(22002));
  EXPECT_EQ(Text("btnNo"), ZoText::GetText(22003));
  EXPECT_EQ(Count("I OnAccessTokenCallback-failed."), 1);
  EXPECT_EQ(Count("I err:AccessToken: Unauthorized : -2"), 1);
  // Again: a new request token, and a PIN dialog with an empty PIN.
  Tap("btnYes");
  // The third call shows that a refused PIN uses up its request token: the flow fetches another
  // before it asks for a PIN again.
  ASSERT_EQ(net.calls.size(), 3u);
  net.Answer(200, REQUEST_REPLY);
  ASSERT_TRUE(WaitDialog("TweetPinInput"));
  EXPECT_EQ(Scene()->PinText(), "");
  EXPECT_FALSE(Scene()->PinRefused());
  Tap("btnNo");
  ASSERT_TRUE(AtTitle());
}

TEST_F(ZoSceneTweetTest, TokenFailuresEndInTheErrorDialog) {
  BootTweet();
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
  Tap("btnYes");
  // Status 200 alone is not success; a body without the token secret ends in text 24101, while the
  // 503 below gives 24100.
  net.Answer(200, "oauth_token=only");  // no secret: Token NG
  ASSERT_TRUE(WaitDialog("TweetError"));
  EXPECT_EQ(Text("message"), ZoText::GetText(24101));
  EXPECT_EQ(Count("I err:RequestToken\nToken NG : -2"), 1);
  // The browser must stay closed as long as there is no complete request token.
  EXPECT_EQ(Count("I open url: https://api.example.test:8443/oauth/authorize"), 0);
  Tap("btnYes");
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
  Tap("btnYes");
  net.Answer(503, "");
  ASSERT_TRUE(WaitDialog("TweetError"));
  EXPECT_EQ(Text("message"), ZoText::GetText(24100));
}

TEST_F(ZoSceneTweetTest, WithoutCredentialsNothingIsSent) {
  // Clearing the key after SetUp works because the setting reader looks at it only when asked.
  key.clear();
  BootTweet();
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
  Tap("btnYes");
  ASSERT_TRUE(WaitDialog("TweetError"));
  EXPECT_TRUE(net.calls.empty());
  EXPECT_EQ(Text("message"), ZoText::GetText(24100));
}

TEST_F(ZoSceneTweetTest, CommunicatingLabelPulsesWhileTheCallRuns) {
  BootTweet();
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
  Tap("btnYes");
  // Searched from the scene's own object and not from the dialog, so the pointer stays usable
  // after the reply, when the label must be empty.
  auto* label = ZoUtil::GetComponentInChild<SpriteTextCustom>(&Scene()->Obj(), "message");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text, ZoText::GetText(24040));
  Steps(30);  // the game goes on while the reply is awaited
  EXPECT_TRUE(Scene()->Communicating());
  net.Answer(200, REQUEST_REPLY);
  Steps(2);
  EXPECT_FALSE(Scene()->Communicating());
  EXPECT_EQ(label->Text, "");
}
}  // namespace

namespace {
TEST_F(ZoSceneTweetTest, LeavesToTheNextSceneGiven) {
  BootTweet();
  // Set on the running scene, before No makes it leave.
  Scene()->NextScene = "ZoSceneSettings";
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
  Tap("btnNo");
  ASSERT_TRUE(StepUntil([] { return eng::World::Get().FindComponent<ZoSceneSettings>() != nullptr; }, 300));
  EXPECT_EQ(eng::World::Get().FindComponent<ZoSceneTitle>(), nullptr);
}

TEST_F(ZoSceneTweetTest, AFailedSaveIsLoggedAndTheFlowGoesOn) {
  BootTweet();
  AuthoriseUpToPin();
  TypePin("1234567");
  // prefs.save cannot be replaced while a folder stands in its place.
  std::filesystem::remove(Data() / "prefs.save");
  // The inner folder keeps prefs.save from being empty, so neither a rename over it nor a plain
  // remove can clear it away.
  std::filesystem::create_directories(Data() / "prefs.save" / "x");
  Tap("btnYes");
  net.Answer(200, ACCESS_REPLY);
  ASSERT_TRUE(WaitDialog("TweetPostConfirm"));
  bool logged = false;
  // Any line that starts with the error level will do; the wording of the message is left open.
  for (const std::string& l : eng::Log::Lines()) logged = logged || l.rfind("E ", 0) == 0;
  EXPECT_TRUE(logged);
  // The account is still held in memory, so its name is shown and the post goes out as the third
  // call although nothing was saved.
  EXPECT_EQ(Text("userid"), "pelmora_fan");
  Tap("btnYes");
  ASSERT_EQ(net.calls.size(), 3u);
}
}  // namespace
