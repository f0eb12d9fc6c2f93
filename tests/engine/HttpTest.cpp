// The HTTP layer against the loopback HTTPS server: trust comes only from the CA-file setting, and the
// HTTPS-only, redirect, timeout, size-cap and cancel options hold over a real TLS connection.
#include "engine/Http.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::HttpReply;

// Results are handed over through Deliver, so a test has to pump to see its callback run. Each
// test has its own folder, certificates and server.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pelmora-http-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    mDir = tmpl;
    // Points the settings lookup at the empty test folder, so a settings.json in the user's own
    // data folder cannot change the outcome.
    eng::Platform::SetDataDir(mDir);
    mTls = testsupport::MakeTlsFiles(mDir);
    ASSERT_FALSE(mTls.caFile.empty());
    std::string error;
    ASSERT_TRUE(mServer.Start(mTls, &error)) << error;
    ::setenv("PELMORA_CA_FILE", mTls.caFile.c_str(), 1);
  }
  void TearDown() override {
    // Transfers end first, while the server and the certificate files still exist; the folder goes
    // last.
    eng::Http::Shutdown();
    mServer.Stop();
    ::unsetenv("PELMORA_CA_FILE");
    std::filesystem::remove_all(mDir);
  }

  // Sends and pumps deliveries as frames would, until the callback ran or `seconds` passed.
  static bool Fetch(eng::HttpRequest req, eng::HttpResponse& out, double seconds = 15) {
    bool done = false;
    eng::Http::Send(std::move(req), [&](const eng::HttpResponse& r) {
      out = r;
      done = true;
    });
    // True means that the callback ran, not that the transfer worked. Callers still have to check
    // out.ok.
    return PumpUntil([&] { return done; }, seconds);
  }
  template <typename F>
  static bool PumpUntil(F cond, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so a result brought by the last Deliver still
    // counts.
    while (!cond()) {
      if (Clock::now() > end) return false;
      eng::Http::Deliver();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  eng::HttpRequest Get(const std::string& path) {
    eng::HttpRequest r;
    r.url = mServer.Url(path);
    r.httpsOnly = true;
    return r;
  }

  std::string mDir;
  testsupport::TlsFiles mTls;
  testsupport::LoopbackHttpsServer mServer;
};

TEST_F(HttpTest, PostReachesTheServerWithHeadersAndBodyOverVerifiedTls) {
  mServer.Handle("POST", "/echo", [](const testsupport::HttpRequestSeen& r) {
    // Sends the header and the body back, so one exchange checks both directions. The header is
    // looked up here in lower case and below in upper case, though it was sent as "X-Test".
    return HttpReply{201, {{"X-Seen", r.Header("x-test")}}, "got " + r.body};
  });
  eng::HttpRequest req = Get("/echo?a=1");
  req.method = "POST";
  req.headers = {{"X-Test", "yes"}, {"Content-Type", "application/octet-stream"}};
  req.body = {'a', '\0', 'b'};
  eng::HttpResponse resp;
  ASSERT_TRUE(Fetch(req, resp));
  ASSERT_TRUE(resp.ok) << resp.error;
  EXPECT_EQ(resp.status, 201);
  // 4 bytes of "got " and 3 of the body make 7. The explicit length is needed because a plain
  // literal would end at the zero byte.
  EXPECT_EQ(std::string(resp.body.begin(), resp.body.end()), std::string("got a\0b", 7));
  const auto seen = mServer.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/echo");
  EXPECT_EQ(seen[0].query, "a=1");
  EXPECT_EQ(seen[0].Header("X-TEST"), "yes");
  EXPECT_EQ(seen[0].body, std::string("a\0b", 3));
}

TEST_F(HttpTest, TheCaFileMayComeFromTheSettingsFile) {
  ::unsetenv("PELMORA_CA_FILE");
  // With the variable unset, this file is the only source of the CA path. The temporary stream
  // closes at the end of the statement, so the text is on disk before the request starts.
  std::ofstream(mDir + "/settings.json") << R"({"PELMORA_CA_FILE": ")" << mTls.caFile << R"("})";
  mServer.Serve("GET", "/a", HttpReply{200, {}, "ok"});
  eng::HttpResponse resp;
  ASSERT_TRUE(Fetch(Get("/a"), resp));
  EXPECT_TRUE(resp.ok) << resp.error;
}

TEST_F(HttpTest, AServerTheTrustedCasDidNotSignIsRefused) {
  // A second CA in the same folder. The server keeps the certificate from SetUp, which this CA did
  // not sign.
  const testsupport::TlsFiles other = testsupport::MakeTlsFiles(mDir, "other");
  struct Case {
    const char* name;
    std::string caFile;  // "" : unset, the system's store
  };
  const Case cases[] = {{"another CA", other.caFile}, {"system store", ""}};
  mServer.Serve("GET", "/a", HttpReply{200, {}, "ok"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mServer.ClearRequests();
    if (c.caFile.empty()) ::unsetenv("PELMORA_CA_FILE");
    else ::setenv("PELMORA_CA_FILE", c.caFile.c_str(), 1);
    eng::HttpResponse resp;
    ASSERT_TRUE(Fetch(Get("/a"), resp));
    EXPECT_FALSE(resp.ok);
    EXPECT_FALSE(resp.error.empty());
    EXPECT_TRUE(mServer.Requests().empty());
    // The client can report its failure before the server has noticed the broken handshake, so
    // this waits instead of reading a count.
    EXPECT_TRUE(mServer.WaitForHandshakeFailures(1, 5));
  }
}

TEST_F(HttpTest, HttpsOnlyRefusesPlainHttpWithoutConnecting) {
  eng::HttpRequest req = Get("/a");
  req.url = "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/a";
  eng::HttpResponse resp;
  ASSERT_TRUE(Fetch(req, resp));
  EXPECT_FALSE(resp.ok);
  // Gives a stray connection time to show up. The port is the TLS server's own, so plain HTTP
  // arriving there would count as a failed handshake.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(mServer.HandshakeFailures(), 0);
  EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(HttpTest, ARedirectIsTheResultWhenNotFollowed) {
  mServer.Serve("GET", "/from", HttpReply{302, {{"Location", mServer.Url("/to")}}, ""});
  mServer.Serve("GET", "/to", HttpReply{200, {}, "moved"});
  eng::HttpRequest req = Get("/from");
  req.followRedirects = false;
  eng::HttpResponse resp;
  ASSERT_TRUE(Fetch(req, resp));
  // ok says that the transfer completed, whatever the status code; a caller that needs a 200 must
  // check status as well.
  EXPECT_TRUE(resp.ok);
  EXPECT_EQ(resp.status, 302);
  // /to is served and would answer, so a count of 0 shows that the redirect was not followed.
  EXPECT_EQ(mServer.CountRequests("GET", "/to"), 0u);
}

TEST_F(HttpTest, TheSizeCapFailsALongerReply) {
  // One body at the cap and one a byte above it: 1000 bytes pass and 1001 fail, so the limit is
  // inclusive.
  mServer.Serve("GET", "/exact", HttpReply{200, {}, std::string(1000, 'x')});
  mServer.Serve("GET", "/over", HttpReply{200, {}, std::string(1001, 'x')});
  eng::HttpRequest req = Get("/exact");
  req.maxBytes = 1000;
  eng::HttpResponse resp;
  ASSERT_TRUE(Fetch(req, resp));
  EXPECT_TRUE(resp.ok) << resp.error;
  EXPECT_EQ(resp.body.size(), 1000u);
  req.url = mServer.Url("/over");
  ASSERT_TRUE(Fetch(req, resp = {}));
  EXPECT_FALSE(resp.ok);
  EXPECT_EQ(resp.error, "reply larger than 1000 bytes");
  // No partial body is handed over when the cap cuts a reply off.
  EXPECT_TRUE(resp.body.empty());
}

TEST_F(HttpTest, AStallEndsAtTheTimeoutAndAHangUpIsAnError) {
  mServer.Serve("GET", "/stall", HttpReply{200, {}, "late", -1});
  mServer.Serve("GET", "/hangup", HttpReply{200, {}, "", 0, true});
  eng::HttpRequest req = Get("/stall");
  req.timeoutSeconds = 1;
  const auto start = Clock::now();
  eng::HttpResponse resp;
  ASSERT_TRUE(Fetch(req, resp));
  EXPECT_FALSE(resp.ok);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));  // the 1 s timeout, not the default 30 s
  // This request keeps the default timeout of 30 s, and Fetch gives up after 15 s. An error that
  // arrives in time therefore comes from the closed connection and not from a timeout.
  ASSERT_TRUE(Fetch(Get("/hangup"), resp = {}));
  EXPECT_FALSE(resp.ok);
  EXPECT_FALSE(resp.error.empty());
}

TEST_F(HttpTest, CancelDropsTheResultAndFreesTheWorker) {
  mServer.Serve("GET", "/stall", HttpReply{200, {}, "late", -1});
  mServer.Serve("GET", "/a", HttpReply{200, {}, "ok"});
  bool stalledDone = false, queuedDone = false;
  const uint64_t running = eng::Http::Send(Get("/stall"), [&](const eng::HttpResponse&) { stalledDone = true; });
  const uint64_t queued = eng::Http::Send(Get("/a"), [&](const eng::HttpResponse&) { queuedDone = true; });
  // Once the server has seen /stall, the first transfer occupies the worker and the second is
  // still queued, so the two cancels below meet different states.
  ASSERT_TRUE(mServer.WaitForRequests("/stall", 1, 5));
  // The queued request goes first. If the running one were cancelled before it, the freed worker
  // could start the queued one, and the server might count two requests for /a.
  eng::Http::Cancel(queued);
  eng::Http::Cancel(running);
  eng::HttpResponse resp;
  const auto start = Clock::now();
  ASSERT_TRUE(Fetch(Get("/a"), resp));  // the worker is free again well before the 30 s timeout
  EXPECT_TRUE(resp.ok) << resp.error;
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
  EXPECT_FALSE(stalledDone);
  EXPECT_FALSE(queuedDone);
  // The one request is Fetch's own; the cancelled one never reached the server.
  EXPECT_EQ(mServer.CountRequests("GET", "/a"), 1u);
  EXPECT_FALSE(eng::Http::Busy());
}

TEST_F(HttpTest, TransfersWorkAgainAfterShutdown) {
  mServer.Serve("GET", "/a", HttpReply{200, {}, "ok"});
  eng::HttpResponse resp;
  ASSERT_TRUE(Fetch(Get("/a"), resp));
  eng::Http::Shutdown();
  // No call is needed to start the layer again: Send alone brings it back after Shutdown. The
  // reply is emptied first, so ok cannot be left over from the earlier fetch.
  ASSERT_TRUE(Fetch(Get("/a"), resp = {}, 10));
  EXPECT_TRUE(resp.ok) << resp.error;
}

}  // namespace
