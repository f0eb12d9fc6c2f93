// The loopback HTTPS test server by hand: prints its URL and CA file, serves the given files, logs each
// request, and runs until interrupted.
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/support/AdReplies.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace {
const char* USAGE =
    "usage: loopback_https_server [--dir DIR] [--get PATH=FILE] [--post PATH=FILE]\n"
    "                             [--status PATH=CODE] [--stall PATH=SECONDS] [--ad IMAGE]\n"
    "Serves HTTPS on 127.0.0.1 at a free port with a new throw-away CA (written to DIR, default a new\n"
    "folder under /tmp). --get and --post reply to that method and path with a file's bytes; --status\n"
    "and --stall change the reply of a path given before. --ad IMAGE plays the ad service: POST\n"
    "/tq/ad_entry names the link list /ads/list.xml, whose one link shows IMAGE (PNG or JPEG) from\n"
    "/ads/banner.img; run the game with PELMORA_AD_URL=<url>/tq/ad_entry and the CA file printed.\n"
    "Stops on Ctrl-C.\n";

// An empty file is a success with empty `out`; on failure `out` is left unchanged.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}
}  // namespace

// Exits with 2 for a bad command line or an unreadable input file, 1 when setup fails, and 0 after
// help or a stop signal.
int main(int argc, char** argv) {
  std::string dir;
  struct Entry {
    std::string method, path;
    testsupport::HttpReply reply;
  };
  // Kept until parsing ends, because --status and --stall still change replies already listed.
  std::vector<Entry> entries;
  std::string adImage;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << USAGE;
      return 0;
    }
    // Every option from here on takes a value, so a last argument standing alone is an error.
    if (i + 1 >= argc) {
      std::cerr << USAGE;
      return 2;
    }
    const std::string v = argv[++i];
    if (a == "--dir") {
      dir = v;
      continue;
    }
    if (a == "--ad") {
      // An empty image is refused because an empty adImage means "no ad service" further down.
      if (!ReadFile(v, adImage) || adImage.empty()) {
        std::cerr << "cannot read " << v << "\n";
        return 2;
      }
      continue;
    }
    const size_t eq = v.find('=');
    if (eq == std::string::npos || v.empty() || v[0] != '/') {
      std::cerr << "expected PATH=VALUE with PATH starting '/': " << v << "\n";
      return 2;
    }
    // Cuts at the first '=': "/a=b=c" gives path "/a" and value "b=c".
    const std::string path = v.substr(0, eq), value = v.substr(eq + 1);
    if (a == "--get" || a == "--post") {
      Entry e{a == "--get" ? "GET" : "POST", path, {}};
      if (!ReadFile(value, e.reply.body)) {
        std::cerr << "cannot read " << value << "\n";
        return 2;
      }
      entries.push_back(std::move(e));
    } else if (a == "--status" || a == "--stall") {
      bool found = false;
      // Does not stop at the first match, so a path given with both --get and --post has both
      // replies changed.
      for (auto& e : entries) {
        if (e.path != path) continue;
        found = true;
        if (a == "--status") e.reply.status = std::atoi(value.c_str());
        else e.reply.stallSeconds = std::atof(value.c_str());
      }
      if (!found) {
        std::cerr << "no --get or --post for " << path << " before " << a << "\n";
        return 2;
      }
    } else {
      std::cerr << USAGE;
      return 2;
    }
  }
  if (dir.empty()) {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/loopback-https-XXXXXX";
    if (!mkdtemp(tmpl)) {
      std::cerr << "cannot make a folder under /tmp\n";
      return 1;
    }
    dir = tmpl;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit this mask, so the signal waits for sigwait instead of ending the process
  // from a server thread.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before any thread starts

  const testsupport::TlsFiles tls = testsupport::MakeTlsFiles(dir, "loopback");
  if (tls.caFile.empty()) {
    std::cerr << "cannot make the test certificates in " << dir << "\n";
    return 1;
  }
  testsupport::LoopbackHttpsServer server;
  for (const auto& e : entries) {
    // The handler owns copies of the reply and label. If a method and path were given twice, the
    // later entry replaces the earlier one.
    const testsupport::HttpReply reply = e.reply;
    const std::string label = e.method + " " + e.path;
    server.Handle(e.method, e.path, [reply, label](const testsupport::HttpRequestSeen& r) {
      // Logged before the reply is returned, so a stalled request shows up at once, not after its
      // stall.
      std::cout << label << " (" << r.body.size() << " bytes in) -> " << reply.status << std::endl;
      return reply;
    });
  }
  std::string error;
  if (!server.Start(tls, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  // Done after Start because the replies contain URLs with the port, which is known only once the
  // server listens. These replace any --get or --post entry for the same method and path.
  if (!adImage.empty()) {
    const auto reply = testsupport::AdReply(0, server.Url("/ads/list.xml"));
    server.Serve("POST", "/tq/ad_entry", {200, {}, std::string(reply.begin(), reply.end())});
    server.Serve("GET", "/ads/list.xml",
                 {200, {}, testsupport::LinkList("https://example.com/", server.Url("/ads/banner.img"))});
    server.Serve("GET", "/ads/banner.img", {200, {}, adImage});
    std::cout << "ad entry: " << server.Url("/tq/ad_entry") << "\n";
  }
  // The endl flushes both lines before the wait below, so a script reading a pipe sees them.
  std::cout << "listening on " << server.Url("/") << "\n"
            << "export PELMORA_CA_FILE=" << tls.caFile << std::endl;
  int sig = 0;
  // A Ctrl-C pressed during setup stays pending and is taken here. Stop then ends any stall still
  // running, so even an endless one does not hold up the exit.
  sigwait(&stopSignals, &sig);
  server.Stop();
  return 0;
}
