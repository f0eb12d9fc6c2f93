/*
 * Plays the server side of the OAuth 1.0a PIN flow and judges each request as it comes in. Install
 * puts three handlers on the server, and each hands its request to Check with the token and secret
 * of its own step: none, then the request token, then the access token. Check parses the header,
 * tests its entries and recomputes the signature from the request. What fails becomes a line that
 * the test reads through Failures. Handlers can run while the test reads or changes the reply
 * mode, so one mutex guards that shared state.
 */
#include "tests/support/LoopbackOAuth.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace testsupport {
namespace {
// Splits before decoding, so an encoded %26 inside a value does not cut it. "a=1&&b" gives (a, 1)
// and (b, ""): the empty part is skipped.
std::vector<std::pair<std::string, std::string>> SplitQuery(const std::string& q) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t i = 0;
  while (i < q.size()) {
    size_t amp = q.find('&', i);
    if (amp == std::string::npos) amp = q.size();
    const std::string part = q.substr(i, amp - i);
    const size_t eq = part.find('=');
    if (!part.empty())
      out.emplace_back(LoopbackOAuth::Decode(part.substr(0, eq)),
                       eq == std::string::npos ? "" : LoopbackOAuth::Decode(part.substr(eq + 1)));
    i = amp + 1;
  }
  return out;
}

// `OAuth realm="x",k="v",...`: the entries after the scheme, values decoded; false when malformed.
bool ParseHeader(const std::string& h, std::vector<std::pair<std::string, std::string>>& out) {
  // With start position 0, rfind can match only at the beginning, so this is a prefix test.
  if (h.rfind("OAuth ", 0) != 0) return false;
  size_t i = 6;
  while (i < h.size()) {
    const size_t eq = h.find('=', i);
    if (eq == std::string::npos || eq + 1 >= h.size() || h[eq + 1] != '"') return false;
    const size_t close = h.find('"', eq + 2);
    if (close == std::string::npos) return false;
    out.emplace_back(LoopbackOAuth::Decode(h.substr(i, eq - i)), LoopbackOAuth::Decode(h.substr(eq + 2, close - eq - 2)));
    i = close + 1;
    // Only a bare comma may separate entries; a space after it would become part of the next name.
    if (i < h.size()) {
      if (h[i] != ',') return false;
      ++i;
    }
  }
  return true;
}

HttpReply Reply(int status, const std::string& body, const char* type = "text/plain") {
  HttpReply r;
  r.status = status;
  r.headers = {{"Content-Type", type}};
  r.body = body;
  return r;
}
}  // namespace

// Unsigned char matters: a negative char is not valid for isalnum and would print more than two
// hex digits. "loop secret/1" becomes "loop%20secret%2F1".
std::string LoopbackOAuth::Encode(const std::string& text) {
  std::string out;
  char buf[4];
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

// A '%' without two hex digits after it is copied as it stands, and '+' is not turned into a
// space.
std::string LoopbackOAuth::Decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// HMAC-SHA1 gives 20 bytes, which Base64 turns into 28 characters plus a NUL, so 64 bytes are
// enough.
std::string LoopbackOAuth::Sign(const std::string& key, const std::string& base) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(base.data()),
       base.size(), mac, &len);
  unsigned char out[64] = {};
  const int n = EVP_EncodeBlock(out, mac, static_cast<int>(len));
  return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n));
}

// An absent entry and an empty one both give "", which is how the request-token step can expect
// the token "".
std::string LoopbackOAuth::Checked::Get(const std::string& name) const {
  for (auto& [k, v] : oauth)
    if (k == name) return v;
  return "";
}

// Takes mMu, which is not recursive, so it must not be called while that lock is held.
void LoopbackOAuth::Note(const std::string& what) {
  std::lock_guard<std::mutex> l(mMu);
  mFailures.push_back(what);
}

// Each early return notes one line and leaves ok false. The signature is compared last, so a wrong
// token or nonce is noted under its own name.
LoopbackOAuth::Checked LoopbackOAuth::Check(const HttpRequestSeen& r, const std::string& expectedToken,
                                            const std::string& tokenSecret) {
  Checked c;
  const std::string where = r.method + " " + r.path + ": ";
  if (!ParseHeader(r.Header("Authorization"), c.oauth)) {
    Note(where + "no OAuth header");
    return c;
  }
  const std::vector<std::string> order = {"realm", "oauth_version", "oauth_nonce", "oauth_timestamp",
                                          "oauth_signature_method", "oauth_consumer_key"};
  // Passing this loop also proves there are at least six entries, so back() below is valid.
  for (size_t i = 0; i < order.size(); ++i)
    if (i >= c.oauth.size() || c.oauth[i].first != order[i]) {
      Note(where + "header entry " + std::to_string(i) + " is not " + order[i]);
      return c;
    }
  if (c.oauth.back().first != "oauth_signature") return Note(where + "signature is not last"), c;
  if (c.Get("realm") != "Twitter API" || c.Get("oauth_version") != "1.0" ||
      c.Get("oauth_signature_method") != "HMAC-SHA1")
    return Note(where + "realm, version or method"), c;
  if (c.Get("oauth_consumer_key") != ConsumerKey) return Note(where + "consumer key"), c;
  if (c.Get("oauth_token") != expectedToken) return Note(where + "token"), c;
  // Looks at names, not values: an entry called oauth_token_secret would be caught.
  for (auto& [k, v] : c.oauth)
    if (k.find("secret") != std::string::npos) return Note(where + "a secret in the header"), c;
  const std::string nonce = c.Get("oauth_nonce");
  if (nonce.empty() || nonce.find_first_not_of("0123456789ABCDEF") != std::string::npos)
    return Note(where + "nonce form"), c;
  {
    std::lock_guard<std::mutex> l(mMu);
    // Lookup and insertion share one lock, so two simultaneous requests cannot both use a nonce.
    // The nonce stays used even if a later check fails.
    if (!mNonces.insert(nonce).second) {
      mFailures.push_back(where + "nonce used twice");
      return c;
    }
  }
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
  // A missing or non-numeric timestamp reads as 0, far outside the 300 seconds allowed either way.
  if (std::llabs(std::atoll(c.Get("oauth_timestamp").c_str()) - now) > 300) return Note(where + "timestamp"), c;

  // The signature, by this server's own reading of the request.
  std::vector<std::pair<std::string, std::string>> params;
  // Decoding and encoding again gives one canonical form, so %2f and %2F in the query sign alike.
  for (auto& [k, v] : SplitQuery(r.query)) params.emplace_back(Encode(k), Encode(v));
  for (auto& [k, v] : c.oauth)
    if (k != "realm" && k != "oauth_signature") params.emplace_back(Encode(k), Encode(v));
  // Sorts the encoded pairs by name, then value, as OAuth requires; the client must sign the same
  // order.
  std::sort(params.begin(), params.end());
  std::string joined;
  for (auto& [k, v] : params) joined += (joined.empty() ? "" : "&") + k + "=" + v;
  const std::string url = "https://127.0.0.1:" + std::to_string(mPort) + r.path;
  // The joined parameters are encoded a second time here: a space in a status is %20 in them and
  // %2520 in the base string.
  const std::string base = r.method + "&" + Encode(url) + "&" + Encode(joined);
  // The '&' stays even when the token secret is empty, as in the request-token step.
  const std::string key = Encode(ConsumerSecret) + "&" + Encode(tokenSecret);
  if (Sign(key, base) != c.Get("oauth_signature")) return Note(where + "signature"), c;
  c.ok = true;
  return c;
}

// A wrong body is noted but does not change the reply; a wrong query is noted and also gets 401.
HttpReply LoopbackOAuth::RequestTokenReply(const HttpRequestSeen& r) {
  if (r.query != "oauth_callback=oob") Note("request token: query");
  if (r.body != std::string(1, '\0') || r.Header("Content-Type") != "application/octet-stream")
    Note("request token: body");
  const Checked c = Check(r, "", "");
  if (!c.ok || r.query != "oauth_callback=oob") return Reply(401, "");
  if (c.Get("oauth_verifier") != "") Note("request token: verifier");
  return Reply(200, "oauth_token=" + RequestToken + "&oauth_token_secret=" + RequestSecret +
                        "&oauth_callback_confirmed=true");
}

// Counts the request before checking it, so refused attempts count too. A wrong PIN gets 401
// without a line in Failures, so a test can try one on purpose.
HttpReply LoopbackOAuth::AccessTokenReply(const HttpRequestSeen& r) {
  {
    std::lock_guard<std::mutex> l(mMu);
    ++mAccessRequests;
  }
  if (r.body != std::string(1, '\0') || r.Header("Content-Type") != "application/octet-stream")
    Note("access token: body");
  const Checked c = Check(r, RequestToken, RequestSecret);
  if (!c.ok || c.Get("oauth_verifier") != Pin) return Reply(401, "");
  return Reply(200, "oauth_token=" + AccessToken + "&oauth_token_secret=" + AccessSecret + "&user_id=" + UserId +
                        "&screen_name=" + ScreenName);
}

HttpReply LoopbackOAuth::UpdateReply(const HttpRequestSeen& r) {
  const Checked c = Check(r, AccessToken, AccessSecret);
  if (!c.ok) return Reply(401, "{}", "application/json");
  std::string status;
  for (auto& [k, v] : SplitQuery(r.query))
    if (k == "status") status = v;
  PostReply mode;
  {
    std::lock_guard<std::mutex> l(mMu);
    // Recorded before the mode is looked at, so Posted also holds texts answered with 401, 403 or
    // a stall, but none from requests that failed Check.
    mPosted.push_back(status);
    mode = mPostReply;
  }
  switch (mode) {
    case PostReply::Ok: return Reply(200, "{\"id\":1}", "application/json");
    case PostReply::Unauthorized: return Reply(401, "{}", "application/json");
    case PostReply::Forbidden: return Reply(403, "{}", "application/json");
    case PostReply::Stall: {
      HttpReply stall = Reply(200, "{}", "application/json");
      // A negative stall holds the reply until the server stops.
      stall.stallSeconds = -1;
      return stall;
    }
  }
  return Reply(500, "");
}

// Call this after the server has started: the port is read once and goes into the signed URL. The
// handlers capture this object, so it must outlive their use.
void LoopbackOAuth::Install(LoopbackHttpsServer& server) {
  mPort = server.Port();
  server.Handle("POST", "/oauth/request_token", [this](const HttpRequestSeen& r) { return RequestTokenReply(r); });
  server.Handle("POST", "/oauth/access_token", [this](const HttpRequestSeen& r) { return AccessTokenReply(r); });
  server.Handle("POST", "/1.1/statuses/update.json", [this](const HttpRequestSeen& r) { return UpdateReply(r); });
}

void LoopbackOAuth::SetPostReply(PostReply reply) {
  std::lock_guard<std::mutex> l(mMu);
  mPostReply = reply;
}

// Returns a copy made under the lock, so the caller can walk it while requests still arrive.
std::vector<std::string> LoopbackOAuth::Failures() const {
  std::lock_guard<std::mutex> l(mMu);
  return mFailures;
}

std::vector<std::string> LoopbackOAuth::Posted() const {
  std::lock_guard<std::mutex> l(mMu);
  return mPosted;
}

int LoopbackOAuth::AccessTokenRequests() const {
  std::lock_guard<std::mutex> l(mMu);
  return mAccessRequests;
}

}  // namespace testsupport
