/*
 * Tests the API in three layers: the signing helpers against fixed vectors, the calls as routines
 * on a headless engine with a fake transport, and signed requests sent over real HTTPS to a
 * loopback server. The API's clocks, nonce source, settings and transport are hooks shared by the
 * whole process, so whatever a test sets must be taken out again. With the fake transport nothing
 * moves by itself: the test answers a stored call, then steps the engine so that the waiting
 * routine picks the answer up.
 */
#include "online/TwitterApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/LoopbackOAuth.h"

namespace {
using Quarvo::Utility::Routine;
using Twitter::API;
using Twitter::Parameters;

// A transport that keeps each request and answers only when the test says so.
struct FakeNet {
  // Keeping the callback lets a test answer late, or after the routine has given up.
  struct Call {
    eng::HttpRequest request;
    std::function<void(const eng::HttpResponse&)> done;
  };
  std::vector<Call> calls;
  void Install() {
    // The lambda holds this, so the transport must be taken out before the FakeNet is destroyed.
    API::SetTransport([this](eng::HttpRequest r, std::function<void(const eng::HttpResponse&)> d) {
      calls.push_back({std::move(r), std::move(d)});
      // An empty cancel function: the API has to cope with a transport that offers none. Tests
      // about cancelling install their own transport.
      return std::function<void()>();
    });
  }
  void Answer(long status, const std::string& body, size_t index = 0) {
    eng::HttpResponse r;
    // ok means that the transfer itself worked, so it is true for a 401 or 500 as well; the status
    // carries the server's verdict.
    r.ok = true;
    r.status = status;
    r.body.assign(body.begin(), body.end());
    // Runs the callback at once, on the caller's stack. at() throws if the request was never sent,
    // and index 0 is the oldest call, so loops clear the list between cases.
    calls.at(index).done(r);
  }
  void Fail(const std::string& error, size_t index = 0) {
    eng::HttpResponse r;
    r.error = error;
    calls.at(index).done(r);
  }
};

std::string Header(const eng::HttpRequest& r, const std::string& name) {
  // Names are compared exactly, case included; a missing header reads as empty.
  for (auto& [k, v] : r.headers)
    if (k == name) return v;
  return "";
}

// The space and tilde in the secret matter: the signing key holds it percent-encoded, as
// sec%20ret~.
Twitter::Settings TestSettings() { return {"https://api.example.test:8443", "key-ck", "sec ret~"}; }

class TwitterApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Half a second past the whole number: ties round to even, so the timestamp is 1700000000.
    // With time and nonce fixed, the signatures can be compared as literal strings.
    API::SetClock([] { return 1700000000.5; });
    API::SetNonceSource([] { return std::string("1E240"); });
    // Waiting is measured in engine time, so a timeout passes by stepping frames and not by real
    // waiting.
    API::SetWaitClock([] { return static_cast<double>(eng::Time::TimeSinceStart()); });
    API::SetSettingReader([](const std::string& name) -> std::string {
      // The slash at the end is deliberate: reading the settings trims it, so the URLs come out as
      // with TestSettings.
      if (name == "PELMORA_SOCIAL_URL") return "https://api.example.test:8443/";
      return "";
    });
    net.Install();
  }
  void TearDown() override {
    API::SetClock({});
    API::SetNonceSource({});
    API::SetWaitClock({});
    API::SetSettingReader({});
    // The installed transport points at this fixture's net, which is about to go.
    API::SetTransport({});
  }
  FakeNet net;
};

TEST_F(TwitterApiTest, PublishedExampleSignsAsPublished) {
  // The photo request of RFC 5849, section 1.2 (no oauth_version in that example).
  const Parameters p = {{"file", "vacation.jpg"},
                        {"size", "original"},
                        {"oauth_consumer_key", "dpf43f3p2l4k3l03"},
                        {"oauth_token", "nnpp935s01sl7vtp"},
                        {"oauth_signature_method", "HMAC-SHA1"},
                        {"oauth_timestamp", "137131202"},
                        {"oauth_nonce", "chapoH"},
                        {"oauth_consumer_secret", "kd24iq12o263ja94"},
                        {"oauth_token_secret", "pfsferu6ol9j7j98"}};
  // The query is cut from the URL before signing, and its parameters count through p; file and
  // size therefore appear once each in the base string.
  const std::string url = "http://photos.example.net/photos?file=vacation.jpg&size=original";
  EXPECT_EQ(API::SignatureBaseString("GET", url, p),
            "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3Ddpf43f3p2l4k3l03"
            "%26oauth_nonce%3DchapoH%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131202"
            "%26oauth_token%3Dnnpp935s01sl7vtp%26size%3Doriginal");
  // The two secrets joined by an ampersand. They serve as the HMAC key and are absent from the
  // base string above.
  EXPECT_EQ(API::SigningKey(p), "kd24iq12o263ja94&pfsferu6ol9j7j98");
  EXPECT_EQ(API::GenerateSignature("GET", url, p), "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
}

TEST_F(TwitterApiTest, RequestTokenRequestMatchesOurVector) {
  eng::HttpRequest r;
  ASSERT_TRUE(API::WWWRequestToken(TestSettings(), r));
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.url, "https://api.example.test:8443/oauth/request_token?oauth_callback=oob");
  // Signed with oauth_callback among the sorted parameters, which the header leaves out.
  EXPECT_EQ(Header(r, "Authorization"),
            "OAuth realm=\"Twitter API\",oauth_version=\"1.0\",oauth_nonce=\"1E240\",oauth_timestamp=\"1700000000\","
            "oauth_signature_method=\"HMAC-SHA1\",oauth_consumer_key=\"key-ck\","
            "oauth_signature=\"McryyolBaVtfzCPmLWX78yImbpU%3D\"");
  // The body is a single zero byte and not form data, so under OAuth's rules it adds nothing to
  // the signature.
  EXPECT_EQ(Header(r, "Content-Type"), "application/octet-stream");
  EXPECT_EQ(r.body, std::vector<uint8_t>{0});

  // Rebuilds the parameter set to show what the header cannot: oauth_callback is signed, and sorts
  // ahead of oauth_consumer_key because "ca" comes before "co".
  Parameters p;
  API::AddDefaultOAuthParams(p, "key-ck", "sec ret~");
  p.emplace_back("oauth_callback", "oob");
  EXPECT_NE(API::SignatureBaseString("POST", r.url, p).find("oauth_callback%3Doob%26oauth_consumer_key"),
            std::string::npos);
}

TEST_F(TwitterApiTest, AccessTokenIsSignedWithTheRequestTokenSecret) {
  API::SetClock([] { return 1700000001.5; });  // ties to even: 1700000002
  API::SetNonceSource([] { return std::string("ABCDEF"); });
  eng::HttpRequest r;
  // The slash in the token secret checks that this half of the key is encoded too, as rts%2F1.
  ASSERT_TRUE(API::WWWAccessToken(TestSettings(), {"rt-1", "rts/1"}, "1234567", r));
  EXPECT_EQ(r.url, "https://api.example.test:8443/oauth/access_token");
  EXPECT_EQ(Header(r, "Authorization"),
            "OAuth realm=\"Twitter API\",oauth_version=\"1.0\",oauth_nonce=\"ABCDEF\",oauth_timestamp=\"1700000002\","
            "oauth_signature_method=\"HMAC-SHA1\",oauth_consumer_key=\"key-ck\",oauth_token=\"rt-1\","
            "oauth_verifier=\"1234567\",oauth_signature=\"sGsWUl1tFh8%2Bm00zpc3Q3iWvYcM%3D\"");
  // Guards against the parameters oauth_consumer_secret and oauth_token_secret slipping into the
  // header; their place is the signing key.
  EXPECT_EQ(Header(r, "Authorization").find("secret"), std::string::npos);
}

TEST_F(TwitterApiTest, PostCarriesTheEncodedStatusAndItsSignature) {
  API::SetNonceSource([] { return std::string("7FFFFFFE"); });
  eng::HttpRequest r;
  ASSERT_TRUE(API::WWWPostTweet(TestSettings(), "晴れ (test) ~ 100%!", {"at-9", "ats*9", "1", "me"}, r));
  // Each of the two Japanese characters becomes three UTF-8 bytes. Spaces turn into %20 and not
  // into a plus sign, the tilde stays, and the brackets and exclamation mark are encoded, as the
  // signature needs.
  EXPECT_EQ(r.url,
            "https://api.example.test:8443/1.1/statuses/update.json?status=%E6%99%B4%E3%82%8C%20%28test%29%20~%20100%25%21");
  // The text travels in the query and not in the body, so a change to the URL after signing breaks
  // the signature.
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(Header(r, "Authorization"),
            "OAuth realm=\"Twitter API\",oauth_version=\"1.0\",oauth_nonce=\"7FFFFFFE\",oauth_timestamp=\"1700000000\","
            "oauth_signature_method=\"HMAC-SHA1\",oauth_consumer_key=\"key-ck\",oauth_token=\"at-9\","
            "oauth_signature=\"I7IFBFf%2FQ3AKcSwnDeGYl5QrTdQ%3D\"");
}

TEST(TwitterEncoding, PercentEncodingTable) {
  // Letters, digits and - . _ ~ pass through; any other byte becomes % and two upper-case hex
  // digits. Encoding goes byte by byte, so a four-byte emoji gives four groups, and the explicit
  // length of 3 lets the zero byte into its case.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"+", "%2B"},
      {"()$!*'", "%28%29%24%21%2A%27"},
      {"&=/?#%:@,;", "%26%3D%2F%3F%23%25%3A%40%2C%3B"},
      {"\n\t", "%0A%09"},
      {"发布", "%E5%8F%91%E5%B8%83"},
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
      {std::string("a\0b", 3), "a%00b"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(API::UrlEncode(in), out) << in;
}

TEST(TwitterEncoding, NormalisationTable) {
  // A port is dropped only when it is the default of its own scheme, so 443 stays on http and 80
  // on https. Scheme and host go to lower case while the path keeps its case, an empty path
  // becomes a slash, and input without a scheme or host gives an empty string. Colons inside the
  // brackets of an IPv6 address do not start a port.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://api.example.test/oauth/request_token?oauth_callback=oob", "https://api.example.test/oauth/request_token"},
      {"https://api.example.test:443/a", "https://api.example.test/a"},
      {"http://api.example.test:80/a", "http://api.example.test/a"},
      {"http://api.example.test:443/a", "http://api.example.test:443/a"},
      {"https://api.example.test:80/a", "https://api.example.test:80/a"},
      {"https://127.0.0.1:8443/1.1/statuses/update.json?status=x#frag", "https://127.0.0.1:8443/1.1/statuses/update.json"},
      {"HTTPS://Api.Example.TEST/Path", "https://api.example.test/Path"},
      {"https://api.example.test", "https://api.example.test/"},
      {"https://api.example.test?x=1", "https://api.example.test/"},
      {"https://[::1]:8443/p", "https://[::1]:8443/p"},
      {"https://[::1]/p", "https://[::1]/p"},
      {"no-scheme/path", ""},
      {"https:///path", ""},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(API::NormalizeUrl(in), out) << in;
}

TEST(TwitterEncoding, ParametersSortByNameAndLeaveSecretsOut) {
  // Upper case sorts before lower case, hence A first. The signature and both secrets are left
  // out, and the second encoding turns the %20 in a name into %2520.
  const Parameters p = {{"b", "2"}, {"a b", "x y"}, {"oauth_signature", "s"}, {"a", "1"},
                        {"oauth_token_secret", "t"}, {"oauth_consumer_secret", "c"}, {"A", "0"}};
  // Joined "A=0&a=1&a%20b=x%20y&b=2", then encoded once more.
  EXPECT_EQ(API::UrlEncode(p), "A%3D0%26a%3D1%26a%2520b%3Dx%2520y%26b%3D2");
  // The ampersand stays even when there is no token secret, as in the first request of the flow.
  EXPECT_EQ(API::SigningKey({{"oauth_consumer_secret", "c&d"}}), "c%26d&");
}

TEST(TwitterEncoding, TimestampRoundsToNearestEven) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.5, "0"}, {1.5, "2"}, {2.5, "2"}, {1.49, "1"}, {1.51, "2"}, {1700000000.0, "1700000000"}};
  for (auto& [t, s] : cases) {
    // The lambda needs its own copy by initialiser, since C++17 does not allow a structured
    // binding to be captured directly.
    API::SetClock([t = t] { return t; });
    EXPECT_EQ(API::GenerateTimeStamp(), s) << t;
  }
  API::SetClock({});
}

// Uses the real generator, with no nonce source set.
TEST(TwitterEncoding, NoncesAreUpperHexInRange) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string n = API::GenerateNonce();
    ASSERT_FALSE(n.empty());
    EXPECT_NE(n[0], '0') << n;
    for (char c : n) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << n;
    const unsigned long v = std::stoul(n, nullptr, 16);
    // The smallest value is 1E208 in hex and the largest 7FFFFFFE, so a nonce has five to eight
    // digits.
    EXPECT_GE(v, 123400u);
    EXPECT_LT(v, 2147483647u);
    seen.insert(n);
  }
  // Leaves room for a few chance repeats among 200 but would catch a generator that is stuck.
  EXPECT_GT(seen.size(), 190u);
}

TEST(TwitterEncoding, Utf16Lengths) {
  // A character outside the basic plane counts as two units. Bytes that do not form a whole
  // character count one each, so the cut-off pair E5 8F gives 2. The last literal is split because
  // b is a hex digit and would otherwise join the \x80 escape.
  const std::vector<std::pair<std::string, size_t>> cases = {
      {"", 0}, {"abc", 3}, {"发布", 2}, {"\xF0\x9F\x98\x80", 2}, {"\xE9", 1}, {"\xE5\x8F", 2}, {"a\xF0\x9F\x98\x80" "b", 4}};
  for (auto& [s, n] : cases) EXPECT_EQ(API::Utf16Length(s), n) << s;
}

TEST(TwitterEncoding, ReplyFieldsByBoundedMatching) {
  const std::string reply = "oauth_token=tok&oauth_token_secret=sec&user_id=42&screen_name=Pel_mora";
  EXPECT_EQ(API::ReplyField(reply, "oauth_token"), "tok");
  EXPECT_EQ(API::ReplyField(reply, "oauth_token_secret"), "sec");
  EXPECT_EQ(API::ReplyField(reply, "screen_name"), "Pel_mora");
  // A name must match in full: a shorter field with the same beginning is not taken for the longer
  // one.
  EXPECT_EQ(API::ReplyField("oauth_token=tok", "oauth_token_secret"), "");
  // An empty value is passed over and the search goes on, so a later field of the same name can
  // still supply one.
  EXPECT_EQ(API::ReplyField("oauth_token=&oauth_token=late", "oauth_token"), "late");
  EXPECT_EQ(API::ReplyField("user_id=", "user_id"), "");
  EXPECT_EQ(API::ReplyField("", "user_id"), "");
}

TEST(TwitterSettings, BaseUrlMustBeHttpsWithoutQuery) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://h:1", "https://h:1"}, {"https://h:1///", "https://h:1"}, {"https://h/api", "https://h/api"},
      {"http://h:1", ""}, {"https://", ""}, {"https://h?x=1", ""}, {"https://h#x", ""}, {"https://h x", ""},
      {"ftp://h", ""}, {"", ""}};
  for (auto& [in, out] : cases) {
    // Other settings read as "k", so an empty BaseUrl can be put down to the URL alone.
    API::SetSettingReader([in = in](const std::string& n) { return n == "PELMORA_SOCIAL_URL" ? in : "k"; });
    EXPECT_EQ(API::ReadSettings().BaseUrl, out) << in;
  }
  API::SetSettingReader({});
}

// The calls, run as routines on a host over a headless engine.
class Host : public eng::Component {};

// Adds an engine and a host object for the routines to run on. A routine begins inside Start and
// sends its request there, but it resumes and reports during later steps.
class TwitterCallTest : public TwitterApiTest {
 protected:
  void SetUp() override {
    TwitterApiTest::SetUp();
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    host = eng::World::Get().CreateObject("host")->AddComponent<Host>();
    // One frame, so that the host is in place before routines are started on it.
    runner.Step();
  }
  // The host goes while the hooks are still installed: destroying it ends pending routines, and
  // the step lets them cancel through the test's transport.
  void TearDown() override {
    eng::Destroy(host->GetObject());
    runner.Step();
    TwitterApiTest::TearDown();
  }
  void Start(Routine r) { Routine::Start(*host, std::move(r)); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runner.Step();
  }
  // 99 marks a callback that has not come yet. The whole struct is replaced on a report, except
  // that calls is carried on, so a double report shows as 2.
  struct Outcome {
    int calls = 0;
    bool success = false;
    std::string error;
    int code = 99;
  };
  Twitter::PostTweetCallback PostInto(Outcome& o) {
    // Holds a reference, so the Outcome has to live until the routine has ended.
    return [&o](bool s, const std::string& e, int c) { o = {o.calls + 1, s, e, c}; };
  }
  // Static because it is called while the fixture's members are still being built.
  static eng::Options Headless() {
    eng::Options o;
    o.headless = true;
    return o;
  }
  eng::HeadlessRunner runner{Headless()};
  Host* host = nullptr;
};

TEST_F(TwitterCallTest, LengthGateRefusesBeforeSending) {
  const std::string u140(140, 'x');
  // 139 characters but 138 + 2 = 140 UTF-16 units, just at the limit; one more letter makes 141
  // and is refused.
  std::string emoji139 = std::string(138, 'x') + "\xF0\x9F\x98\x80";  // 140 units
  const std::vector<std::pair<std::string, bool>> cases = {
      {u140, true}, {emoji139, true}, {u140 + "y", false}, {emoji139 + "y", false}, {"", false}};
  for (auto& [text, sent] : cases) {
    net.calls.clear();
    Outcome o;
    Start(API::PostTweet(text, "key-ck", "sec ret~", {"at", "ats", "1", "me"}, PostInto(o)));
    // Even an immediate refusal must wait for a later frame, so a caller never gets its callback
    // before Start has returned.
    EXPECT_EQ(o.calls, 0) << "reported inside the start";
    Steps(2);
    EXPECT_EQ(net.calls.size(), sent ? 1u : 0u) << API::Utf16Length(text);
    if (!sent) {
      EXPECT_EQ(o.calls, 1);
      // Empty text is turned down with the same code as text that is too long.
      EXPECT_EQ(o.code, API::LengthOver);
      EXPECT_EQ(o.error, "Tweet Length Over");
    } else {
      net.Answer(200, "{}");
      Steps(1);
      EXPECT_EQ(o.code, API::Ok);
      EXPECT_EQ(o.error, "OK");
    }
  }
}

TEST_F(TwitterCallTest, PostOutcomes) {
  struct Case {
    long status;  // 0: the transfer failed
    bool success;
    std::string error;
    int code;
  };
  // A 403 shares the code -1 with a failed transfer, while the other refusals give -2. The failed
  // transfer reports an empty error here, although the token request passes the transport's text
  // on.
  const std::vector<Case> cases = {{200, true, "OK", 0},          {403, false, "Forbidden", -1},
                                   {401, false, "Unauthorized", -2}, {500, false, "Internal Server Error", -2},
                                   {302, false, "Found", -2},       {0, false, "", -1}};
  for (const Case& c : cases) {
    net.calls.clear();
    Outcome o;
    Start(API::PostTweet("hello", "key-ck", "sec ret~", {"at", "ats", "1", "me"}, PostInto(o)));
    ASSERT_EQ(net.calls.size(), 1u);
    if (c.status) net.Answer(c.status, "{}");
    else net.Fail("Couldn't connect to server");
    // More steps than the report needs, so a second one would be noticed.
    Steps(3);
    EXPECT_EQ(o.calls, 1) << c.status;
    EXPECT_EQ(o.success, c.success) << c.status;
    EXPECT_EQ(o.error, c.error) << c.status;
    EXPECT_EQ(o.code, c.code) << c.status;
  }
}

TEST_F(TwitterCallTest, PostGivesUpAfterThirtySeconds) {
  Outcome o;
  bool cancelled = false;
  API::SetTransport([&](eng::HttpRequest, std::function<void(const eng::HttpResponse&)> d) {
    net.calls.push_back({{}, std::move(d)});
    return std::function<void()>([&cancelled] { cancelled = true; });
  });
  Start(API::PostTweet("hello", "key-ck", "sec ret~", {"at", "ats", "1", "me"}, PostInto(o)));
  // At 60 frames a second this is 1740 frames, or 29 seconds: just short of the limit. The 120
  // further frames below lead to 31 seconds, just past it.
  Steps(60 * 29);
  EXPECT_NEAR(eng::Time::TimeSinceStart(), 29, 0.5);
  EXPECT_EQ(o.calls, 0);
  Steps(60 * 2);
  EXPECT_EQ(o.calls, 1);
  EXPECT_EQ(o.code, API::TransferFailed);
  // Giving up must also stop the transfer, or it would run on with nobody waiting.
  EXPECT_TRUE(cancelled);
  net.Answer(200, "{}");  // too late: nothing more is reported
  Steps(2);
  EXPECT_EQ(o.calls, 1);
}

TEST_F(TwitterCallTest, MissingCredentialsSendNothing) {
  // First the key is missing, then the secret; either is enough to stop both calls before the
  // transport is reached.
  for (auto [key, secret] : {std::pair<std::string, std::string>{"", "s"}, {"k", ""}}) {
    net.calls.clear();
    Outcome o;
    Start(API::PostTweet("hello", key, secret, {"at", "ats", "1", "me"}, PostInto(o)));
    int rtCode = 99;
    Start(API::GetRequestToken(key, secret, [&](bool, const Twitter::RequestTokenResponse&, const std::string&, int c) {
      rtCode = c;
    }));
    Steps(2);
    EXPECT_TRUE(net.calls.empty());
    EXPECT_EQ(o.code, API::TransferFailed);
    EXPECT_EQ(rtCode, API::TransferFailed);
  }
  // No base URL: nothing is sent either, and no page is opened.
  API::SetSettingReader([](const std::string&) { return std::string(); });
  int rtCode = 99;
  Start(API::GetRequestToken("k", "s", [&](bool, const Twitter::RequestTokenResponse&, const std::string&, int c) {
    rtCode = c;
  }));
  Steps(2);
  EXPECT_TRUE(net.calls.empty());
  EXPECT_EQ(rtCode, API::TransferFailed);
  EXPECT_FALSE(API::OpenAuthorizationPage("tok"));
}

TEST_F(TwitterCallTest, AnEndedRoutineCancelsItsTransferAndAnAnsweredOneDoesNot) {
  int cancels = 0;
  API::SetTransport([&](eng::HttpRequest, std::function<void(const eng::HttpResponse&)> d) {
    net.calls.push_back({{}, std::move(d)});
    return std::function<void()>([&cancels] { ++cancels; });
  });
  Outcome o;
  Start(API::PostTweet("hello", "key-ck", "sec ret~", {"at", "ats", "1", "me"}, PostInto(o)));
  // Answered before the first step. A transfer that is over must not be cancelled when its routine
  // ends.
  net.Answer(200, "{}");
  Steps(3);
  EXPECT_EQ(o.code, API::Ok);
  EXPECT_EQ(cancels, 0);
  // The host goes while the reply is awaited: the transfer is cancelled and nothing is reported.
  Start(API::PostTweet("hello", "key-ck", "sec ret~", {"at", "ats", "1", "me"}, PostInto(o)));
  Steps(2);
  eng::Destroy(host->GetObject());
  Steps(1);
  EXPECT_EQ(cancels, 1);
  // Still the one report from the first post.
  EXPECT_EQ(o.calls, 1);
  // TearDown destroys the host, so it needs a live one here; the old pointer is no longer valid.
  host = eng::World::Get().CreateObject("host")->AddComponent<Host>();
}

TEST_F(TwitterCallTest, TheBrowserOpensOnlyAnHttpsPage) {
  eng::Log::Clear();
  EXPECT_TRUE(API::OpenAuthorizationPage("tok"));
  // A base URL that is not https reads as unset, so there is no page to open.
  API::SetSettingReader([](const std::string& n) { return n == "PELMORA_SOCIAL_URL" ? "http://h:1" : "k"; });
  EXPECT_FALSE(API::OpenAuthorizationPage("tok"));
  EXPECT_FALSE(API::OpenAuthorizationPage(""));
  int opened = 0;
  for (const std::string& l : eng::Log::Lines())
    if (l.rfind("I open url: ", 0) == 0) {
      ++opened;
      // The token belongs to the page's query, and the log shows the address without it.
      EXPECT_EQ(l, "I open url: https://api.example.test:8443/oauth/authorize");
    }
  EXPECT_EQ(opened, 1);
}

// The two calls map statuses to codes differently: a 401 is -1 for the request token but -2 for
// the access token, where other failures are -1. A 200 that lacks a needed field is "Token NG" in
// both.
TEST_F(TwitterCallTest, TokenReplies) {
  struct Case {
    bool access;
    long status;
    std::string body;
    bool success;
    std::string error;
    int code;
  };
  const std::string full = "oauth_token=t1&oauth_token_secret=s1&user_id=7&screen_name=pel";
  const std::vector<Case> cases = {
      {false, 200, "oauth_token=t1&oauth_token_secret=s1&oauth_callback_confirmed=true", true, "", 0},
      {false, 200, "oauth_token=t1", false, "Token NG", -2},
      {false, 401, "", false, "Unauthorized", -1},
      {false, 0, "", false, "Couldn't connect to server", -1},
      {true, 200, full, true, "", 0},
      {true, 200, "oauth_token=t1&oauth_token_secret=s1&user_id=7", false, "Token NG", -2},
      {true, 401, "", false, "Unauthorized", -2},
      {true, 500, "", false, "Internal Server Error", -1},
  };
  for (const Case& c : cases) {
    net.calls.clear();
    Outcome o;
    // Serves both calls: the request token's callback copies its two fields in, so the checks at
    // the end can be shared.
    Twitter::AccessTokenResponse account;
    if (c.access) {
      Start(API::GetAccessToken("key-ck", "sec ret~", {"rt", "rts"}, "1234567",
                                [&](bool s, const Twitter::AccessTokenResponse& r, const std::string& e, int code) {
                                  o = {o.calls + 1, s, e, code};
                                  account = r;
                                }));
    } else {
      Start(API::GetRequestToken("key-ck", "sec ret~",
                                 [&](bool s, const Twitter::RequestTokenResponse& r, const std::string& e, int code) {
                                   o = {o.calls + 1, s, e, code};
                                   account.Token = r.Token;
                                   account.TokenSecret = r.TokenSecret;
                                 }));
    }
    ASSERT_EQ(net.calls.size(), 1u);
    if (c.status) net.Answer(c.status, c.body);
    else net.Fail("Couldn't connect to server");
    Steps(2);
    EXPECT_EQ(o.calls, 1) << c.body;
    EXPECT_EQ(o.success, c.success) << c.body;
    EXPECT_EQ(o.error, c.error) << c.body;
    EXPECT_EQ(o.code, c.code) << c.body;
    if (c.success) {
      EXPECT_EQ(account.Token, "t1");
      EXPECT_EQ(account.TokenSecret, "s1");
      if (c.access) EXPECT_EQ(account.ScreenName, "pel");
    }
  }
}

TEST_F(TwitterCallTest, LongRepliesAreReadOnlyToTheCap) {
  // The filler runs on from the token's value, so what lies within the cap still has an
  // oauth_token but no secret.
  Twitter::RequestTokenResponse got;
  int code = 99;
  Start(API::GetRequestToken("key-ck", "sec ret~",
                             [&](bool, const Twitter::RequestTokenResponse& r, const std::string&, int c) {
                               got = r;
                               code = c;
                             }));
  // The secret lies beyond the cap: the reply reads as lacking it.
  net.Answer(200, "oauth_token=t1&" + std::string(API::MaxReplyBytes, 'x') + "&oauth_token_secret=s1");
  Steps(2);
  EXPECT_EQ(code, API::TokenNG);
}
}  // namespace

// The loopback endpoints refuse what a strict server refuses, so the flow tests' clean runs mean something.

namespace {
// Goes through the engine's HTTP layer without an engine. The API's clock and nonce hooks are left
// alone, so each signing gets a fresh nonce, which the server's replay check depends on.
class LoopbackOAuthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pelmora-oauth-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    const testsupport::TlsFiles tls = testsupport::MakeTlsFiles(dir);
    ASSERT_FALSE(tls.caFile.empty());
    ASSERT_TRUE(server.Start(tls));
    oauth.Install(server);
    ::setenv("PELMORA_CA_FILE", tls.caFile.c_str(), 1);
    settings = {server.Url(""), oauth.ConsumerKey, oauth.ConsumerSecret};
  }
  void TearDown() override {
    // Transfers end before the server stops and before the certificates are deleted.
    eng::Http::Shutdown();
    server.Stop();
    ::unsetenv("PELMORA_CA_FILE");
    std::filesystem::remove_all(dir);
  }
  // Sends over real HTTPS and waits for the reply's status (0: the transfer failed).
  long Send(eng::HttpRequest r) {
    // -1 means that no reply has come yet; it is also returned when the wait runs out after 5000
    // rounds of 2 ms, about ten seconds.
    long status = -1;
    eng::Http::Send(std::move(r), [&](const eng::HttpResponse& resp) { status = resp.ok ? resp.status : 0; });
    for (int i = 0; i < 5000 && status < 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      // There is no engine loop here to hand replies over, so the callback runs inside this call,
      // on the test's own thread.
      eng::Http::Deliver();
    }
    return status;
  }
  std::string dir;
  testsupport::LoopbackHttpsServer server;
  testsupport::LoopbackOAuth oauth;
  Twitter::Settings settings;
};

TEST_F(LoopbackOAuthTest, SignedRequestsPassAndTamperedOnesAreRefused) {
  eng::HttpRequest r;
  ASSERT_TRUE(API::WWWRequestToken(settings, r));
  EXPECT_EQ(Send(r), 200);
  // Taken from the server's own values and not from the reply, as the test is about signatures and
  // not about parsing.
  const Twitter::RequestTokenResponse rt{oauth.RequestToken, oauth.RequestSecret};
  ASSERT_TRUE(API::WWWAccessToken(settings, rt, oauth.Pin, r));
  EXPECT_EQ(Send(r), 200);
  ASSERT_TRUE(API::WWWAccessToken(settings, rt, "0000000", r));
  EXPECT_EQ(Send(r), 401);  // a wrong PIN: refused, though signed correctly
  const Twitter::AccessTokenResponse account{oauth.AccessToken, oauth.AccessSecret, oauth.UserId, oauth.ScreenName};
  ASSERT_TRUE(API::WWWPostTweet(settings, "signed (ok) ~ 100%", account, r));
  EXPECT_EQ(Send(r), 200);
  // The refused PIN is not listed: failures cover bad signatures and reused nonces, and that
  // request had neither.
  EXPECT_TRUE(oauth.Failures().empty());
  ASSERT_EQ(oauth.Posted().size(), 1u);
  EXPECT_EQ(oauth.Posted()[0], "signed (ok) ~ 100%");

  // Each of these fails one check of the server's own.
  ASSERT_TRUE(API::WWWAccessToken(settings, {oauth.RequestToken, ""}, oauth.Pin, r));  // no token secret in the key
  EXPECT_EQ(Send(r), 401);
  Twitter::Settings wrongSecret = settings;
  wrongSecret.ConsumerSecret = "other";
  ASSERT_TRUE(API::WWWPostTweet(wrongSecret, "x", account, r));
  EXPECT_EQ(Send(r), 401);
  ASSERT_TRUE(API::WWWPostTweet(settings, "x", account, r));
  // The status becomes "xy" while the signature still covers "x".
  r.url += "y";  // the status changed after signing
  EXPECT_EQ(Send(r), 401);
  ASSERT_TRUE(API::WWWPostTweet(settings, "z", account, r));
  // An exact copy, so its signature is valid and only the repeated nonce can get it refused.
  eng::HttpRequest replay = r;
  EXPECT_EQ(Send(r), 200);
  EXPECT_EQ(Send(replay), 401);  // the same nonce again
  const std::vector<std::string> f = oauth.Failures();
  // One entry for each refused request since the clean run, in the order sent; the accepted post
  // in between adds none.
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0], "POST /oauth/access_token: signature");
  EXPECT_EQ(f[1], "POST /1.1/statuses/update.json: signature");
  EXPECT_EQ(f[2], "POST /1.1/statuses/update.json: signature");
  EXPECT_EQ(f[3], "POST /1.1/statuses/update.json: nonce used twice");
}
}  // namespace
