// The posting scene over real HTTPS against the loopback OAuth endpoints, which check every header and
// signature themselves: in process (to look at dialogs between frames) and as the built game on a replay.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/GuiButton.h"
#include "online/TwitterApi.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneTitle.h"
#include "scenes/ZoSceneTweet.h"
#include "tests/scenes/RunInProcess.h"
#include "tests/support/LoopbackOAuth.h"

namespace {
using scenetest::InProcessTest;
using testsupport::LoopbackOAuth;

class ZoSceneTweetLoopbackTest : public InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    mTls = testsupport::MakeTlsFiles((mDir / "tls").string());
    ASSERT_FALSE(mTls.caFile.empty());
    std::string error;
    ASSERT_TRUE(mServer.Start(mTls, &error)) << error;
    mOAuth.Install(mServer);
    ::setenv("PELMORA_CA_FILE", mTls.caFile.c_str(), 1);
    ::setenv("PELMORA_SOCIAL_URL", mServer.Url("").c_str(), 1);
    ::setenv("PELMORA_SOCIAL_KEY", mOAuth.ConsumerKey.c_str(), 1);
    ::setenv("PELMORA_SOCIAL_SECRET", mOAuth.ConsumerSecret.c_str(), 1);
  }
  void TearDown() override {
    Twitter::API::SetWaitClock({});
    mRunner.reset();
    eng::Http::Shutdown();
    mServer.Stop();
    for (const char* k : {"PELMORA_CA_FILE", "PELMORA_SOCIAL_URL", "PELMORA_SOCIAL_KEY", "PELMORA_SOCIAL_SECRET"})
      ::unsetenv(k);
    InProcessTest::TearDown();
  }

  static ZoSceneTweet* Scene() { return eng::World::Get().FindComponent<ZoSceneTweet>(); }
  static eng::Object* Dialog() {
    ZoSceneTweet* s = Scene();
    if (!s) return nullptr;
    for (size_t i = 0; i < s->Obj().ChildCount(); ++i) {
      eng::Object* c = s->Obj().Child(i);
      if (c->Name().find("(Clone)") != std::string::npos && !c->Doomed()) return c;
    }
    return nullptr;
  }
  static std::string Text(const std::string& child) {
    auto* t = ZoUtil::GetComponentInChild<SpriteTextCustom>(Dialog(), child);
    return t ? t->Text : "<none>";
  }
  // Steps (a millisecond apart, the replies come in real time) until the dialog takes input.
  bool WaitDialog(const std::string& name, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      eng::Object* d = Dialog();
      auto* yes = ZoUtil::GetComponentInChild<GuiButton>(d, "btnYes");
      if (d && d->Name() == name + "(Clone)" && yes && yes->GuiEnabled) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void TypeOnKeypad(const std::string& digits) {
    for (char c : digits) Tap(std::string("key") + c);
  }
  void StoreAccount() {
    ZoSaveData::Preferences& p = ZoSaveData::PrefsData();
    p.TwitterID = mOAuth.UserId;
    p.TwitterName = mOAuth.ScreenName;
    p.TwitterToken = mOAuth.AccessToken;
    p.TwitterTokenSecret = mOAuth.AccessSecret;
  }
  void ExpectNoSecretIn(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      for (const std::string& s : {mOAuth.Pin, mOAuth.RequestToken, mOAuth.RequestSecret, mOAuth.AccessToken,
                                   mOAuth.AccessSecret, mOAuth.ConsumerSecret, std::string("OAuth "),
                                   std::string("oauth_"), std::string("authorize?")})
        EXPECT_EQ(line.find(s), std::string::npos) << line;
  }

  testsupport::TlsFiles mTls;
  testsupport::LoopbackHttpsServer mServer;
  LoopbackOAuth mOAuth;
};

TEST_F(ZoSceneTweetLoopbackTest, WholeFlowWithARefusedPinFirst) {
  Boot("ZoSceneTweet", 0, {}, "");
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
  Tap("btnYes");
  ASSERT_TRUE(WaitDialog("TweetPinInput"));
  EXPECT_EQ(Count("I open url: " + mServer.Url("/oauth/authorize")), 1);
  TypeOnKeypad("1111111");
  Tap("btnYes");
  ASSERT_TRUE(WaitDialog("TweetAuthConfirm"));
  EXPECT_EQ(Text("message"), ZoText::GetText(24011));
  Tap("btnYes");
  ASSERT_TRUE(WaitDialog("TweetPinInput"));
  TypeOnKeypad(mOAuth.Pin);
  Tap("btnYes");
  ASSERT_TRUE(WaitDialog("TweetPostConfirm"));
  EXPECT_EQ(Text("userid"), mOAuth.ScreenName);
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterToken, mOAuth.AccessToken);
  Tap("btnYes");
  ASSERT_TRUE(WaitDialog("TweetPostEnd"));
  Tap("btnYes");
  ASSERT_TRUE(StepUntil([] { return eng::World::Get().FindComponent<ZoSceneTitle>() != nullptr; }, 300));

  EXPECT_EQ(mOAuth.AccessTokenRequests(), 2);
  ASSERT_EQ(mOAuth.Posted().size(), 1u);
  EXPECT_EQ(mOAuth.Posted()[0].rfind(ZoText::GetText(23000) + ":", 0), 0u);
  // Every header and signature checked out (the wrong PIN is refused, not a failed check).
  EXPECT_TRUE(mOAuth.Failures().empty()) << mOAuth.Failures()[0];
  ExpectNoSecretIn(eng::Log::Lines());
}

TEST_F(ZoSceneTweetLoopbackTest, PostRepliesAndAStall) {
  // The wait counts game time here, so the stalled post gives up after 30 s of frames.
  Twitter::API::SetWaitClock([] { return static_cast<double>(eng::Time::TimeSinceStart()); });
  Boot("ZoSceneTweet", 0, {}, "");
  ASSERT_TRUE(StepUntil([] { return Scene() != nullptr; }, 10));
  StoreAccount();
  struct Case {
    LoopbackOAuth::PostReply reply;
    const char* dialog;
    int text;
  };
  for (const Case& c : {Case{LoopbackOAuth::PostReply::Forbidden, "TweetError", 24100},
                        Case{LoopbackOAuth::PostReply::Unauthorized, "TweetError", 24101},
                        Case{LoopbackOAuth::PostReply::Stall, "TweetError", 24100},
                        Case{LoopbackOAuth::PostReply::Ok, "TweetPostEnd", 24030}}) {
    mOAuth.SetPostReply(c.reply);
    ASSERT_TRUE(WaitDialog("TweetPostConfirm")) << c.text;
    Tap("btnYes");
    if (c.reply == LoopbackOAuth::PostReply::Stall) {
      ASSERT_TRUE(mServer.WaitForRequests("/1.1/statuses/update.json", mOAuth.Posted().size() + 1, 10));
      Steps(60 * 29);
      EXPECT_TRUE(Scene()->Communicating());  // still waiting, still drawing
      Steps(60 * 2);
    }
    ASSERT_TRUE(WaitDialog(c.dialog)) << c.text;
    EXPECT_EQ(Text("message"), ZoText::GetText(c.text));
    Tap("btnYes");
  }
  EXPECT_EQ(mOAuth.Posted().size(), 4u);
  EXPECT_TRUE(mOAuth.Failures().empty()) << mOAuth.Failures()[0];
}

TEST_F(ZoSceneTweetLoopbackTest, BuiltGameOnAReplay) {
  // Headless frames outrun the replies, so the replay does not guess when each dialog opens: every cycle
  // types the PIN 8675309 (keypad taps and digit keys) and then taps Yes. A PIN typed into a dialog that
  // opened mid-cycle is refused and the flow asks again; Yes while a call runs is ignored.
  std::string replay;
  for (int c = 0; c < 40; ++c) {
    const int f = 200 + 3000 * c;
    auto at = [&](int d, const std::string& what) { replay += std::to_string(f + d) + " " + what + "\n"; };
    at(0, "tap key8");
    at(4, "key-down 6");
    at(5, "key-up 6");
    at(8, "tap key7");
    at(12, "key-down 5");
    at(13, "key-up 5");
    at(16, "tap key3");
    at(20, "tap key0");
    at(24, "key-down 9");
    at(25, "key-up 9");
    at(40, "tap btnYes");
  }
  const scenetest::Result r = Run(replay, 200 + 3000 * 40 + 100, "", "--start-scene ZoSceneTweet");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(scenetest::CountLines(r.log, "I AcT OK State=4"), 1) << r.log;
  EXPECT_EQ(scenetest::CountLines(r.log, "I OnPostTweet-succedded."), 1);
  EXPECT_EQ(scenetest::CountLines(r.log, "I tweet exit"), 1);
  ASSERT_EQ(mOAuth.Posted().size(), 1u);
  EXPECT_TRUE(mOAuth.Failures().empty()) << mOAuth.Failures()[0];
  std::vector<std::string> lines;
  std::istringstream in(r.log);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ExpectNoSecretIn(lines);
  // The account is in prefs.save; its token and secret are not readable there.
  const std::string prefs = scenetest::Slurp(Data() / "prefs.save");
  EXPECT_NE(prefs.find(mOAuth.ScreenName), std::string::npos);
  EXPECT_EQ(prefs.find(mOAuth.AccessToken), std::string::npos);
  EXPECT_EQ(prefs.find(mOAuth.AccessSecret), std::string::npos);
}
}  // namespace
