// An HTTPS server for tests on 127.0.0.1 at an ephemeral port. Each (method, path) has a handler that sees
// the whole request and returns a scripted reply (any status, a stall, a dropped connection); every request
// is recorded. MakeTlsFiles makes a throw-away CA and a server certificate for 127.0.0.1, so clients keep
// their certificate and host checks on. There is no plain-HTTP mode.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct TlsFiles {
  std::string caFile;    // PEM certificate of the CA, for the client
  std::string certFile;  // PEM server certificate for IP 127.0.0.1, signed by the CA
  std::string keyFile;   // PEM private key of the server certificate
};
// Writes a new CA and server certificate into `dir` (created when missing) as NAME-ca.pem, NAME-cert.pem,
// NAME-key.pem. Each call makes a new CA, so two calls give two CAs that do not trust each other. Returns
// empty paths on failure.
TlsFiles MakeTlsFiles(const std::string& dir, const std::string& name = "test");

struct HttpRequestSeen {
  std::string method;
  std::string target;  // as sent: path and query
  std::string path;    // before '?'
  std::string query;   // after '?', "" when none
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in the order sent
  std::string body;
  // The first header of that name (any case), "" when absent.
  std::string Header(const std::string& name) const;
};

struct HttpReply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // Content-Length and Connection are added
  std::string body;
  double stallSeconds = 0;  // wait before replying; below 0: until the server stops
  bool hangUp = false;      // after the stall, close the connection without a reply
};

using HttpHandler = std::function<HttpReply(const HttpRequestSeen&)>;

class LoopbackHttpsServer {
 public:
  LoopbackHttpsServer() = default;
  LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
  LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;
  ~LoopbackHttpsServer() { Stop(); }

  // Listens on 127.0.0.1 at a free port with the given certificate; false (and `error`) on failure.
  // Ignores SIGPIPE in the whole process, so writes to clients that left fail instead of killing it.
  bool Start(const TlsFiles& tls, std::string* error = nullptr);
  // Ends stalls, closes connections and joins every thread. Safe to call twice.
  void Stop();
  int Port() const { return mPort; }
  // "https://127.0.0.1:PORT" followed by `pathAndQuery`.
  std::string Url(const std::string& pathAndQuery) const;

  // Sets the handler of one method and path (replacing any); may be called while the server runs.
  void Handle(const std::string& method, const std::string& path, HttpHandler handler);
  // A handler that always gives `reply`.
  void Serve(const std::string& method, const std::string& path, HttpReply reply);
  // Unhandled requests get 404.

  // Every request read so far, in arrival order (recorded before its handler runs).
  std::vector<HttpRequestSeen> Requests() const;
  size_t CountRequests(const std::string& method, const std::string& path) const;
  // Connections whose TLS handshake failed (a client that refused the certificate, for one).
  int HandshakeFailures() const;
  void ClearRequests();
  // Waits up to `seconds` for `count` requests to `path` in all; true when they arrived.
  bool WaitForRequests(const std::string& path, size_t count, double seconds) const;
  // Waits up to `seconds` for `count` failed handshakes in all (a client may report first).
  bool WaitForHandshakeFailures(int count, double seconds) const;

 private:
  void AcceptLoop();
  void ServeConnection(int fd);
  HttpHandler Find(const std::string& method, const std::string& path) const;

  void* mCtx = nullptr;  // SSL_CTX
  int mListen = -1;
  int mPort = 0;
  bool mStopping = false;
  std::thread mAcceptThread;
  std::vector<std::thread> mConnThreads;
  std::set<int> mOpenFds;
  std::map<std::pair<std::string, std::string>, HttpHandler> mHandlers;
  std::vector<HttpRequestSeen> mRequests;
  int mHandshakeFailures = 0;
  mutable std::mutex mMu;
  mutable std::condition_variable mCv;
};

}  // namespace testsupport
