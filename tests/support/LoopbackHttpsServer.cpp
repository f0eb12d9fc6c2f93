#include "tests/support/LoopbackHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace testsupport {
namespace {

// Checked before each read, so a head may run over by up to one read buffer.
constexpr size_t MAX_HEAD = 64 * 1024;
constexpr size_t MAX_BODY = 16 * 1024 * 1024;

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// The context names both certificates because "hash" and "keyid:always" are computed from the
// subject's and the issuer's keys. Adding stores a copy, so the local extension is freed whether
// or not that worked.
bool AddExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// Without an issuer the certificate signs itself with its own key. The order matters: the public
// key and the subject must be set before the extensions and the issuer name that draw on them, and
// the signature comes last because it covers everything else. Null means failure.
CertPtr MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca) {
  CertPtr cert(X509_new(), &X509_free);
  if (!cert) return cert;
  // The field counts from zero, so 2 means X.509 version 3, which extensions require.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // Clearing the top bit keeps the serial within 127 bits.
  serial[0] &= 0x7F;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Starting an hour in the past allows for clocks that differ slightly; the certificate lasts a
  // day from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                             -1, 0);
  X509* signer = issuer ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  bool ok = AddExt(cert.get(), signer, NID_subject_key_identifier, "hash");
  if (ca) {
    ok = ok && AddExt(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExt(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    // The address is listed as an IP entry because a client that checks the host of an https URL
    // with a numeric address looks there. The authority key identifier needs the subject key
    // identifier already placed in the issuer.
    ok = ok && AddExt(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
         AddExt(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
         AddExt(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
         AddExt(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1") &&
         AddExt(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
  }
  if (!ok || X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) == 0) cert.reset();
  return cert;
}

// Writes the certificate if one is given, otherwise the key, without a passphrase.
bool WritePem(const std::string& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = cert ? PEM_write_X509(f, cert) == 1
                       : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // The file is closed first in either case, and a failed close counts as a failure because
  // buffered bytes may be written only then.
  return std::fclose(f) == 0 && ok;
}

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 may
  // have.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Strips spaces and tabs only. For "  a b " the first kept index is 2 and the last is 4, giving
// three characters, "a b".
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// SSL_write takes an int length, so large replies go out in pieces of at most 1 MiB.
bool WriteAll(SSL* ssl, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const int n = SSL_write(ssl, data.data() + done, static_cast<int>(std::min<size_t>(data.size() - done, 1 << 20)));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// Returns empty paths on any failure. The directory's error code is not looked at, because a
// missing directory makes the writes below fail. The authority's private key is never written; it
// signs the one server certificate and is then dropped.
TlsFiles MakeTlsFiles(const std::string& dir, const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  KeyPtr caKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  KeyPtr serverKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  if (!caKey || !serverKey) return {};
  CertPtr ca = MakeCert(caKey.get(), "Loopback test CA", nullptr, nullptr, true);
  if (!ca) return {};
  CertPtr server = MakeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false);
  if (!server) return {};
  TlsFiles out{dir + "/" + name + "-ca.pem", dir + "/" + name + "-cert.pem", dir + "/" + name + "-key.pem"};
  if (!WritePem(out.caFile, ca.get(), nullptr) || !WritePem(out.certFile, server.get(), nullptr) ||
      !WritePem(out.keyFile, nullptr, serverKey.get()))
    return {};
  return out;
}

// Stored names are already in lower case, so only the wanted name is converted. The first of
// several equal headers wins, and an absent header looks the same as an empty one.
std::string HttpRequestSeen::Header(const std::string& name) const {
  const std::string key = Lower(name);
  for (const auto& [k, v] : headers)
    if (k == key) return v;
  return "";
}

bool LoopbackHttpsServer::Start(const TlsFiles& tls, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    Stop();
    return false;
  };
  if (mListen >= 0) return fail("already started");
  ::signal(SIGPIPE, SIG_IGN);  // a client that hung up must not end the test process on the next write
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  // Stored before any check, so that Stop can free it on every failure path below.
  mCtx = ctx;
  if (!ctx) return fail("SSL_CTX_new failed");
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  if (SSL_CTX_use_certificate_file(ctx, tls.certFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, tls.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
    return fail("cannot load the server certificate or key");
  mListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (mListen < 0) return fail("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back for the URLs.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(mListen, 64) != 0 ||
      ::getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    return fail("cannot listen on 127.0.0.1");
  mPort = ntohs(addr.sin_port);
  {
    // An earlier Stop leaves the flag set, and the accept thread would return at once if it were
    // not cleared before it starts.
    std::lock_guard<std::mutex> l(mMu);
    mStopping = false;
  }
  mAcceptThread = std::thread([this] { AcceptLoop(); });
  return true;
}

// Works on a server that never started, since each step tests what it releases.
void LoopbackHttpsServer::Stop() {
  {
    std::lock_guard<std::mutex> l(mMu);
    mStopping = true;
    for (int fd : mOpenFds) ::shutdown(fd, SHUT_RDWR);  // wakes blocked reads
  }
  mCv.notify_all();
  // Once this thread is gone no connection can be added, so the list taken next is complete.
  if (mAcceptThread.joinable()) mAcceptThread.join();
  std::vector<std::thread> conns;
  {
    std::lock_guard<std::mutex> l(mMu);
    // The threads are moved out and joined without the lock, because each needs that same lock to
    // finish.
    conns.swap(mConnThreads);
  }
  for (auto& t : conns) t.join();
  // The listening socket and the context go last: the accept thread polls the one, and the
  // connection threads use the other.
  if (mListen >= 0) ::close(mListen);
  mListen = -1;
  if (mCtx) SSL_CTX_free(static_cast<SSL_CTX*>(mCtx));
  mCtx = nullptr;
}

std::string LoopbackHttpsServer::Url(const std::string& pathAndQuery) const {
  return "https://127.0.0.1:" + std::to_string(mPort) + pathAndQuery;
}

// Replaces an earlier handler for the same method and path. The match is exact and leaves out the
// query.
void LoopbackHttpsServer::Handle(const std::string& method, const std::string& path, HttpHandler handler) {
  std::lock_guard<std::mutex> l(mMu);
  mHandlers[{method, path}] = std::move(handler);
}

void LoopbackHttpsServer::Serve(const std::string& method, const std::string& path, HttpReply reply) {
  Handle(method, path, [reply](const HttpRequestSeen&) { return reply; });
}

// Hands out a copy, so a test can walk it while connections go on adding requests.
std::vector<HttpRequestSeen> LoopbackHttpsServer::Requests() const {
  std::lock_guard<std::mutex> l(mMu);
  return mRequests;
}

size_t LoopbackHttpsServer::CountRequests(const std::string& method, const std::string& path) const {
  std::lock_guard<std::mutex> l(mMu);
  return static_cast<size_t>(std::count_if(mRequests.begin(), mRequests.end(), [&](const HttpRequestSeen& r) {
    return r.method == method && r.path == path;
  }));
}

int LoopbackHttpsServer::HandshakeFailures() const {
  std::lock_guard<std::mutex> l(mMu);
  return mHandshakeFailures;
}

void LoopbackHttpsServer::ClearRequests() {
  std::lock_guard<std::mutex> l(mMu);
  mRequests.clear();
  mHandshakeFailures = 0;
}

// Counts requests of any method and returns at once if enough are already recorded; false means
// the time ran out.
bool LoopbackHttpsServer::WaitForRequests(const std::string& path, size_t count, double seconds) const {
  std::unique_lock<std::mutex> l(mMu);
  return mCv.wait_for(l, std::chrono::duration<double>(seconds), [&] {
    return static_cast<size_t>(std::count_if(mRequests.begin(), mRequests.end(),
                                             [&](const HttpRequestSeen& r) { return r.path == path; })) >= count;
  });
}

bool LoopbackHttpsServer::WaitForHandshakeFailures(int count, double seconds) const {
  std::unique_lock<std::mutex> l(mMu);
  return mCv.wait_for(l, std::chrono::duration<double>(seconds), [&] { return mHandshakeFailures >= count; });
}

// Returns a copy so that the handler can run without the lock; an empty one leads to the 404
// reply.
HttpHandler LoopbackHttpsServer::Find(const std::string& method, const std::string& path) const {
  std::lock_guard<std::mutex> l(mMu);
  const auto it = mHandlers.find({method, path});
  return it == mHandlers.end() ? HttpHandler{} : it->second;
}

void LoopbackHttpsServer::AcceptLoop() {
  while (true) {
    {
      std::lock_guard<std::mutex> l(mMu);
      if (mStopping) return;
    }
    pollfd p{mListen, POLLIN, 0};
    // The short timeout is what lets the loop notice a stop within about 50 ms when nobody
    // connects.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    timeval tv{5, 0};  // a silent client cannot hold a connection thread for ever
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::lock_guard<std::mutex> l(mMu);
    // Checked again under the lock that Stop takes. Either the socket is registered before Stop
    // goes through the open ones, or the flag is seen here and it is closed at once.
    if (mStopping) {
      ::close(fd);
      return;
    }
    mOpenFds.insert(fd);
    mConnThreads.emplace_back([this, fd] { ServeConnection(fd); });
  }
}

void LoopbackHttpsServer::ServeConnection(int fd) {
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(mCtx));
  // The common way out. The socket leaves the set and is closed under one lock, so Stop can never
  // shut down a number that the system has since given to something else.
  auto finish = [&] {
    if (ssl) {
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    std::lock_guard<std::mutex> l(mMu);
    mOpenFds.erase(fd);
    ::close(fd);
  };
  if (!ssl) return finish();
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) != 1) {
    {
      std::lock_guard<std::mutex> l(mMu);
      ++mHandshakeFailures;
    }
    mCv.notify_all();
    // Freed here and set to null, so that finish sends no closing alert on a handshake that never
    // completed.
    SSL_free(ssl);
    ssl = nullptr;
    return finish();
  }
  // One request per connection: read the head, then Content-Length bytes of body.
  std::string data;
  size_t headEnd = std::string::npos;
  char buf[16384];
  // The whole buffer is searched each time, so a blank line split between two reads is still
  // found.
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > MAX_HEAD) return finish();
    const int n = SSL_read(ssl, buf, sizeof buf);
    if (n <= 0) return finish();
    data.append(buf, static_cast<size_t>(n));
  }
  HttpRequestSeen req;
  const std::string head = data.substr(0, headEnd);
  size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const size_t sp1 = requestLine.find(' ');
  // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the six characters
  // "/a?b=1", split below into path "/a" and query "b=1".
  const size_t sp2 = requestLine.find(' ', sp1 == std::string::npos ? 0 : sp1 + 1);
  if (sp1 == std::string::npos || sp2 == std::string::npos) return finish();
  req.method = requestLine.substr(0, sp1);
  req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  const size_t q = req.target.find('?');
  req.path = req.target.substr(0, q);
  if (q != std::string::npos) req.query = req.target.substr(q + 1);
  // lineEnd sits on the break before the next header. The head was cut before the blank line, so
  // the last header has no break after it and ends the loop.
  while (lineEnd != std::string::npos && lineEnd < head.size()) {
    const size_t next = head.find("\r\n", lineEnd + 2);
    const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
    lineEnd = next;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    req.headers.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
  }
  size_t length = 0;
  if (const std::string cl = req.Header("content-length"); !cl.empty()) {
    length = std::strtoull(cl.c_str(), nullptr, 10);
    if (length > MAX_BODY) return finish();
  }
  // A client that sent this header may hold back its body until it gets the interim reply.
  if (Lower(req.Header("expect")) == "100-continue" && !WriteAll(ssl, "HTTP/1.1 100 Continue\r\n\r\n"))
    return finish();
  // The last read may have brought part of the body along; the 4 skips the blank line's two
  // breaks.
  req.body = data.substr(headEnd + 4);
  while (req.body.size() < length) {
    const int n = SSL_read(ssl, buf, sizeof buf);
    if (n <= 0) return finish();
    req.body.append(buf, static_cast<size_t>(n));
  }
  // Drops bytes beyond the announced length; without a Content-Length the body is empty.
  req.body.resize(std::min(req.body.size(), length));

  const HttpHandler handler = Find(req.method, req.path);
  {
    std::lock_guard<std::mutex> l(mMu);
    // Recorded before the handler runs, so a waiting test may wake before the reply is sent. The
    // handler is called without the lock and may itself use the server's locking methods.
    mRequests.push_back(req);
  }
  mCv.notify_all();
  HttpReply reply;
  if (handler) reply = handler(req);
  else reply = HttpReply{404, {}, "not found"};

  if (reply.stallSeconds != 0) {
    std::unique_lock<std::mutex> l(mMu);
    // A negative stall lasts until Stop, a positive one at most that many seconds; Stop cuts both
    // short and no reply is sent.
    if (reply.stallSeconds < 0) mCv.wait(l, [&] { return mStopping; });
    else mCv.wait_for(l, std::chrono::duration<double>(reply.stallSeconds), [&] { return mStopping; });
    if (mStopping) {
      // finish takes the same mutex, so holding it here would deadlock.
      l.unlock();
      return finish();
    }
  }
  if (reply.hangUp) {
    SSL_free(ssl);  // no close_notify: the client sees the connection end
    ssl = nullptr;
    return finish();
  }
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  for (const auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
  // The length is taken from the body itself, so a handler need not supply it.
  out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
  out += reply.body;
  // The result is not needed: the connection ends the same way if the client has already gone.
  WriteAll(ssl, out);
  finish();
}

}  // namespace testsupport
