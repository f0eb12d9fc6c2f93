/*
 * Signs and sends three OAuth 1.0a calls (request token, access token, post) and reports each
 * outcome through a callback. Each runs as a routine: it takes the base URL from the settings,
 * builds a signed request, starts the transfer and looks once a frame until the reply is there or
 * the wait runs out; a Report function then turns the result into one callback. The token from the
 * first call goes to the authorization page and, with the PIN, into the second, whose token pair
 * signs posts. Transport, clocks, nonce and settings reader can be replaced through one shared set
 * of hooks.
 */
#include "online/TwitterApi.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/Platform.h"
#include "engine/Settings.h"

namespace Twitter {

using Quarvo::Utility::Routine;

// Filters what GetFinalOAuthHeader copies from the parameter list. oauth_signature is absent
// because that method appends it itself; listed here, it would be sent twice.
const std::vector<std::string> API::OAuthParametersToIncludeInHeader = {
    "oauth_version", "oauth_nonce", "oauth_timestamp", "oauth_signature_method", "oauth_consumer_key",
    "oauth_token", "oauth_verifier"};
// Left out of the signed text: the two secrets go into the signing key instead, and a signature
// cannot cover itself.
const std::vector<std::string> API::SecretParameters = {"oauth_consumer_secret", "oauth_token_secret",
                                                        "oauth_signature"};

namespace {
constexpr uint32_t NONCE_LOW = 123400;
constexpr uint32_t NONCE_HIGH = 2147483647;  // exclusive
const char* const OCTET_STREAM = "application/octet-stream";

// An empty function means the built-in behaviour; each use tests its hook first, so setting an
// empty one brings the default back.
struct Seams {
  API::Transport transport;
  std::function<double()> clock;
  std::function<std::string()> nonce;
  std::function<double()> waitClock;
  API::SettingReader reader;
};
Seams& S() {
  // Built on first use, so a setter called during static initialisation already finds it
  // constructed.
  static Seams s;
  return s;
}

std::function<void()> SendDefault(eng::HttpRequest request, std::function<void(const eng::HttpResponse&)> done) {
  request.httpsOnly = true;
  // A signature covers one method and URL, so a header carried on to a redirect's target would no
  // longer match.
  request.followRedirects = false;
  request.maxBytes = API::MaxReplyBytes;
  const uint64_t id = eng::Http::Send(std::move(request), std::move(done));
  // The canceller holds just the id, so it keeps nothing of the request alive.
  return [id] { eng::Http::Cancel(id); };
}

double Now() {
  if (S().clock) return S().clock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Measures waiting time with a steady clock: a change of the system time can neither cut a wait
// short nor stretch it. Now() needs the wall clock, because its value goes into the OAuth
// timestamp.
double WaitNow() {
  if (S().waitClock) return S().waitClock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Gives the first match, or null. The pointer leads into the list, so it must not be kept across
// an emplace_back, which may move the elements.
const std::string* Find(const Parameters& parameters, const std::string& name) {
  for (auto& [k, v] : parameters)
    if (k == name) return &v;
  return nullptr;
}

std::string Replace0(const std::string& pattern, const std::string& value) {
  std::string out = pattern;
  // Replaces the first {0} alone and does not scan the inserted value, so a text that itself
  // contains {0} goes in unchanged.
  const size_t at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, value);
  return out;
}

std::string Lower(std::string s) {
  // ASCII letters only, so the result does not depend on the locale.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool UsableBaseUrl(const std::string& url) {
  // The prefix is 8 characters long, so at least one more must follow it. '?' and '#' are refused
  // below because paths are appended by plain joining and would end up in the query or fragment.
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '?' || c == '#') return false;
  return true;
}

bool Usable(const Settings& s) {
  return !s.BaseUrl.empty() && !s.ConsumerKey.empty() && !s.ConsumerSecret.empty();
}

eng::HttpRequest TokenPost(const std::string& url, const std::string& header) {
  eng::HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.headers = {{"Authorization", header}, {"Content-Type", OCTET_STREAM}};
  // The body is a single zero byte. OAuth signs body parameters of form-encoded requests only, so
  // with this content type the body stays out of the signature.
  r.body = {0};
  r.timeoutSeconds = static_cast<long>(API::ReplySeconds);
  return r;
}

// What a call waits for: filled by the transport's completion on the main thread. Dropped unanswered (the
// call gave up, or its routine ended with its host), it cancels the transfer.
struct Pending {
  bool done = false;
  eng::HttpResponse response;
  std::function<void()> cancel;
  ~Pending() {
    if (!done && cancel) cancel();
  }
};

std::shared_ptr<Pending> Send(eng::HttpRequest request) {
  auto pending = std::make_shared<Pending>();
  // The completion holds a weak pointer: a strong one would keep Pending alive inside the
  // transfer, and dropping the call would no longer cancel it. A completion that comes after the
  // drop does nothing.
  std::weak_ptr<Pending> weak = pending;
  auto done = [weak](const eng::HttpResponse& r) {
    if (auto p = weak.lock()) {
      p->response = r;
      // The cap is applied again because a transport set through SetTransport need not honour
      // maxBytes.
      if (p->response.body.size() > API::MaxReplyBytes) p->response.body.resize(API::MaxReplyBytes);
      p->done = true;
    }
  };
  // A transport may complete before it returns. Pending exists by then, so the result is kept, and
  // the cancel function assigned afterwards is not run because `done` is set.
  pending->cancel = S().transport ? S().transport(std::move(request), done) : SendDefault(std::move(request), done);
  return pending;
}

// Looks once a frame; `arrived` stays false when ReplySeconds pass first.
Routine Await(std::shared_ptr<Pending> pending, std::shared_ptr<bool> arrived) {
  // `done` is tested before the clock, so a reply that is in when the time ends still counts as
  // arrived. Both pointers are taken by value, which keeps their targets alive while the routine
  // is suspended.
  const double start = WaitNow();
  while (!pending->done) {
    if (WaitNow() - start >= API::ReplySeconds) co_return;
    co_await Routine::NextFrame();
  }
  *arrived = true;
}

std::string BodyText(const eng::HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

std::string TransferError(const eng::HttpResponse& r) { return r.error.empty() ? "transfer failed" : r.error; }

bool Success(long status) { return status >= 200 && status < 300; }

void ReportRequestToken(const Pending& pending, bool arrived, const RequestTokenCallback& callback) {
  const eng::HttpResponse& r = pending.response;
  // The order matters: without an arrived reply the response holds only its initial values, and
  // the status means something only once the transfer is ok. The callback is called unchecked, so
  // callers must test it first.
  if (!arrived) return callback(false, {}, "timed out", API::TransferFailed);
  if (!r.ok) return callback(false, {}, TransferError(r), API::TransferFailed);
  if (!Success(r.status)) return callback(false, {}, API::StatusName(r.status), API::TransferFailed);
  const std::string body = BodyText(r);
  RequestTokenResponse response{API::ReplyField(body, "oauth_token"), API::ReplyField(body, "oauth_token_secret")};
  // A success status is not enough: a reply lacking either half of the token pair counts as a
  // refused token.
  if (response.Token.empty() || response.TokenSecret.empty()) return callback(false, {}, "Token NG", API::TokenNG);
  callback(true, response, "", API::Ok);
}

void ReportAccessToken(const Pending& pending, bool arrived, const AccessTokenCallback& callback) {
  const eng::HttpResponse& r = pending.response;
  if (!arrived) return callback(false, {}, "timed out", API::TransferFailed);
  if (!r.ok) return callback(false, {}, TransferError(r), API::TransferFailed);
  // A refused verifier comes back as 401: the PIN was wrong.
  if (r.status == 401) return callback(false, {}, API::StatusName(r.status), API::TokenNG);
  if (!Success(r.status)) return callback(false, {}, API::StatusName(r.status), API::TransferFailed);
  const std::string body = BodyText(r);
  AccessTokenResponse response{API::ReplyField(body, "oauth_token"), API::ReplyField(body, "oauth_token_secret"),
                               API::ReplyField(body, "user_id"), API::ReplyField(body, "screen_name")};
  if (response.Token.empty() || response.TokenSecret.empty() || response.UserId.empty() || response.ScreenName.empty())
    return callback(false, {}, "Token NG", API::TokenNG);
  callback(true, response, "", API::Ok);
}

void ReportPost(const Pending& pending, bool arrived, const PostTweetCallback& callback) {
  const eng::HttpResponse& r = pending.response;
  // A timeout and a failed transfer look the same to the caller: an empty message and
  // TransferFailed.
  if (!arrived || !r.ok) return callback(false, "", API::TransferFailed);
  if (Success(r.status)) return callback(true, "OK", API::Ok);
  // As the network answers a refused post: 403 counts with the network failures.
  if (r.status == 403) return callback(false, API::StatusName(r.status), API::TransferFailed);
  // Takes the remaining statuses, 401 as well as 500.
  callback(false, API::StatusName(r.status), API::TokenNG);
}
}  // namespace

void API::SetTransport(Transport transport) { S().transport = std::move(transport); }
void API::SetClock(std::function<double()> clock) { S().clock = std::move(clock); }
void API::SetNonceSource(std::function<std::string()> nonce) { S().nonce = std::move(nonce); }
void API::SetWaitClock(std::function<double()> clock) { S().waitClock = std::move(clock); }
void API::SetSettingReader(SettingReader reader) { S().reader = std::move(reader); }

Settings API::ReadSettings() {
  // The hook is looked up on each read, so a replaced reader takes effect with the next call.
  auto read = [](const std::string& name) { return S().reader ? S().reader(name) : eng::Settings::Get(name); };
  Settings s;
  s.BaseUrl = read("PELMORA_SOCIAL_URL");
  while (!s.BaseUrl.empty() && s.BaseUrl.back() == '/') s.BaseUrl.pop_back();
  // A value of just the scheme and its slashes has lost the slashes by now and is refused too. A
  // refused address becomes empty, which Usable and OpenAuthorizationPage turn into a failed call.
  if (!UsableBaseUrl(s.BaseUrl)) s.BaseUrl.clear();
  s.ConsumerKey = read("PELMORA_SOCIAL_KEY");
  s.ConsumerSecret = read("PELMORA_SOCIAL_SECRET");
  return s;
}

// Works byte by byte and keeps only the unreserved characters of RFC 3986: a space becomes %20,
// never '+', and an e with acute accent, two bytes in UTF-8, becomes %C3%A9. Signing depends on
// this exact form, upper-case hex included.
std::string API::UrlEncode(const std::string& text) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, because a negative char would index HEX out of range.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

// Encodes twice, as the signature base string demands: each name and value first, then the joined
// line. A status of "a b" becomes status=a%20b and then status%3Da%2520b.
std::string API::UrlEncode(const Parameters& parameters) {
  std::vector<std::pair<std::string, std::string>> signed_;
  for (auto& [k, v] : parameters)
    if (!Contains(SecretParameters, k)) signed_.emplace_back(UrlEncode(k), UrlEncode(v));
  // By encoded name, then encoded value: names are unique in our sets, and duplicates still sort one way.
  std::sort(signed_.begin(), signed_.end());
  std::string joined;
  for (auto& [k, v] : signed_) {
    if (!joined.empty()) joined += '&';
    joined += k + "=" + v;
  }
  return UrlEncode(joined);
}

// Brings a URL to the form that is signed: scheme and host in lower case, no user info, default
// port, query or fragment. Scheme HTTPS, authority Host:443 and path /Path?x=1 come out as https,
// host and /Path; the path keeps its case. Gives "" when the scheme or the host is missing.
std::string API::NormalizeUrl(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos || schemeEnd == 0) return "";
  const std::string scheme = Lower(url.substr(0, schemeEnd));
  const size_t hostStart = schemeEnd + 3;
  // A query or fragment may follow the host with no slash between, so all three characters end it.
  size_t hostEnd = url.find_first_of("/?#", hostStart);
  if (hostEnd == std::string::npos) hostEnd = url.size();
  std::string authority = url.substr(hostStart, hostEnd - hostStart);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string host = authority, port;
  const size_t colon = authority.rfind(':');
  // A colon inside a bracketed IPv6 address is not a port separator: in [::1] a bracket follows
  // the last colon, so the whole is the host, while [::1]:8080 is split before 8080.
  if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return "";
  host = Lower(host);
  size_t pathEnd = url.find_first_of("?#", hostEnd);
  if (pathEnd == std::string::npos) pathEnd = url.size();
  std::string path = url.substr(hostEnd, pathEnd - hostEnd);
  if (path.empty()) path = "/";
  const bool defaultPort = port.empty() || (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
  return scheme + "://" + host + (defaultPort ? "" : ":" + port) + path;
}

std::string API::SignatureBaseString(const std::string& method, const std::string& url, const Parameters& parameters) {
  // The method goes in as given, so it must be written as it is sent. The URL's query is dropped
  // by NormalizeUrl; a query parameter is signed only if it is also in the list.
  return method + "&" + UrlEncode(NormalizeUrl(url)) + "&" + UrlEncode(parameters);
}

std::string API::SigningKey(const Parameters& parameters) {
  const std::string* consumer = Find(parameters, "oauth_consumer_secret");
  const std::string* token = Find(parameters, "oauth_token_secret");
  // The '&' stays even without a token secret, as in the request for the first token, where the
  // key ends with it.
  return UrlEncode(consumer ? *consumer : "") + "&" + (token ? UrlEncode(*token) : "");
}

std::string API::HmacSha1Base64(const std::string& key, const std::string& text) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macLen = 0;
  if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
            text.size(), mac, &macLen))
    return "";
  // A SHA-1 mac has 20 bytes, giving 4 * (22 / 3) = 28 characters; one more is needed for the NUL
  // that EVP_EncodeBlock writes. The resize below drops it again.
  std::string out(4 * ((macLen + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), mac, static_cast<int>(macLen));
  out.resize(static_cast<size_t>(std::max(n, 0)));
  return out;
}

std::string API::GenerateSignature(const std::string& method, const std::string& url, const Parameters& parameters) {
  return HmacSha1Base64(SigningKey(parameters), SignatureBaseString(method, url, parameters));
}

std::string API::GenerateNonce() {
  if (S().nonce) return S().nonce();
  constexpr uint64_t span = NONCE_HIGH - NONCE_LOW;
  // The span is 2147360247, so the limit is twice that, 4294720494. The 246802 draws from there up
  // are thrown away; kept, they would make the lowest results more likely.
  constexpr uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);  // no modulo bias
  for (int attempt = 0; attempt < 64; ++attempt) {
    unsigned char b[4];
    // An empty nonce tells the request builders that no random bytes could be had; they then build
    // nothing.
    if (RAND_bytes(b, sizeof b) != 1) return "";
    const uint64_t v = (uint64_t{b[0]} << 24) | (uint64_t{b[1]} << 16) | (uint64_t{b[2]} << 8) | b[3];
    if (v >= limit) continue;
    char buf[16];
    // Upper-case hex without padding: a draw of 0 gives 123400, printed as 1E208.
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(NONCE_LOW + v % span));
    return buf;
  }
  return "";
}

std::string API::GenerateTimeStamp() {
  const double rounded = std::nearbyint(Now());  // the default rounding mode: nearest, ties to even
  char buf[32];
  // Whole seconds, printed with neither a fraction nor an exponent.
  std::snprintf(buf, sizeof buf, "%.0f", rounded);
  return buf;
}

void API::AddDefaultOAuthParams(Parameters& parameters, const std::string& consumerKey,
                                const std::string& consumerSecret) {
  parameters.emplace_back("oauth_version", "1.0");
  parameters.emplace_back("oauth_nonce", GenerateNonce());
  parameters.emplace_back("oauth_timestamp", GenerateTimeStamp());
  parameters.emplace_back("oauth_signature_method", "HMAC-SHA1");
  parameters.emplace_back("oauth_consumer_key", consumerKey);
  // The secret travels in the same list so that SigningKey can find it; the two filter lists keep
  // it out of the signed text and the header.
  parameters.emplace_back("oauth_consumer_secret", consumerSecret);
}

std::string API::GetFinalOAuthHeader(const std::string& method, const std::string& url, Parameters& parameters) {
  const std::string signature = GenerateSignature(method, url, parameters);
  // Appended to the caller's list, which therefore serves one request. The header follows the
  // list's order; sorting matters just for the signed text.
  parameters.emplace_back("oauth_signature", signature);
  std::string header = "OAuth realm=\"Twitter API\"";
  for (auto& [k, v] : parameters)
    if (Contains(OAuthParametersToIncludeInHeader, k)) header += "," + UrlEncode(k) + "=\"" + UrlEncode(v) + "\"";
  header += ",oauth_signature=\"" + UrlEncode(signature) + "\"";
  return header;
}

bool API::WWWRequestToken(const Settings& settings, eng::HttpRequest& out) {
  if (!Usable(settings)) return false;
  Parameters p;
  AddDefaultOAuthParams(p, settings.ConsumerKey, settings.ConsumerSecret);
  // Find cannot give null here, as the line above has added the nonce. When it is empty, `out` is
  // left untouched.
  if (Find(p, "oauth_nonce")->empty()) return false;
  p.emplace_back("oauth_callback", "oob");
  const std::string url = settings.BaseUrl + RequestTokenURL;
  out = TokenPost(url, GetFinalOAuthHeader("POST", url, p));
  return true;
}

bool API::WWWAccessToken(const Settings& settings, const RequestTokenResponse& requestToken, const std::string& pin,
                         eng::HttpRequest& out) {
  if (!Usable(settings)) return false;
  Parameters p;
  AddDefaultOAuthParams(p, settings.ConsumerKey, settings.ConsumerSecret);
  if (Find(p, "oauth_nonce")->empty()) return false;
  p.emplace_back("oauth_token", requestToken.Token);
  // The token secret only feeds the signing key, while the token and the PIN, as oauth_verifier,
  // also go into the header.
  p.emplace_back("oauth_token_secret", requestToken.TokenSecret);
  p.emplace_back("oauth_verifier", pin);
  const std::string url = settings.BaseUrl + AccessTokenURL;
  out = TokenPost(url, GetFinalOAuthHeader("POST", url, p));
  return true;
}

bool API::WWWPostTweet(const Settings& settings, const std::string& text, const AccessTokenResponse& response,
                       eng::HttpRequest& out) {
  if (!Usable(settings)) return false;
  Parameters p;
  // The text is listed raw because signing encodes it. An already encoded text would be encoded
  // once too often, and the signature would not match the URL built below.
  p.emplace_back("status", text);
  AddDefaultOAuthParams(p, settings.ConsumerKey, settings.ConsumerSecret);
  if (Find(p, "oauth_nonce")->empty()) return false;
  p.emplace_back("oauth_token", response.Token);
  p.emplace_back("oauth_token_secret", response.TokenSecret);
  const std::string url = settings.BaseUrl + Replace0(PostTweetURL, UrlEncode(text));
  eng::HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.headers = {{"Authorization", GetFinalOAuthHeader("POST", url, p)}};
  r.timeoutSeconds = static_cast<long>(ReplySeconds);
  out = std::move(r);
  return true;
}

Routine API::GetRequestToken(std::string consumerKey, std::string consumerSecret, RequestTokenCallback callback) {
  // Only the base URL is used from the settings; key and secret come from the arguments. These are
  // taken by value because the routine outlives the call that starts it.
  Settings settings = ReadSettings();
  settings.ConsumerKey = consumerKey;
  settings.ConsumerSecret = consumerSecret;
  eng::HttpRequest request;
  if (!WWWRequestToken(settings, request)) {
    // Waits a frame so that the callback does not run in the same frame as the refusal.
    co_await Routine::NextFrame();
    if (callback) callback(false, {}, "not configured", TransferFailed);
    co_return;
  }
  auto pending = Send(std::move(request));
  auto arrived = std::make_shared<bool>(false);
  co_await Await(pending, arrived);
  // The callback may be empty, and the Report functions call it without a test.
  if (callback) ReportRequestToken(*pending, *arrived, callback);
}

bool API::OpenAuthorizationPage(const std::string& requestToken) {
  const Settings settings = ReadSettings();
  // Nothing is opened without a base URL or a token. The token is text from a server's reply,
  // hence the encoding before it goes into the address.
  if (settings.BaseUrl.empty() || requestToken.empty()) return false;
  return eng::Platform::OpenUrl(settings.BaseUrl + Replace0(AuthorizationURL, UrlEncode(requestToken)));
}

Routine API::GetAccessToken(std::string consumerKey, std::string consumerSecret, RequestTokenResponse requestToken,
                            std::string pin, AccessTokenCallback callback) {
  Settings settings = ReadSettings();
  settings.ConsumerKey = consumerKey;
  settings.ConsumerSecret = consumerSecret;
  eng::HttpRequest request;
  // Fails for an incomplete configuration or a missing nonce; both are reported with the same
  // message.
  if (!WWWAccessToken(settings, requestToken, pin, request)) {
    co_await Routine::NextFrame();
    if (callback) callback(false, {}, "not configured", TransferFailed);
    co_return;
  }
  auto pending = Send(std::move(request));
  auto arrived = std::make_shared<bool>(false);
  co_await Await(pending, arrived);
  if (callback) ReportAccessToken(*pending, *arrived, callback);
}

Routine API::PostTweet(std::string text, std::string consumerKey, std::string consumerSecret,
                       AccessTokenResponse response, PostTweetCallback callback) {
  const size_t units = Utf16Length(text);
  // An empty text is refused with the same code as one that is too long, before any settings are
  // read.
  if (units == 0 || units > static_cast<size_t>(MaxTweetUnits)) {
    co_await Routine::NextFrame();
    if (callback) callback(false, "Tweet Length Over", LengthOver);
    co_return;
  }
  Settings settings = ReadSettings();
  settings.ConsumerKey = consumerKey;
  settings.ConsumerSecret = consumerSecret;
  eng::HttpRequest request;
  if (!WWWPostTweet(settings, text, response, request)) {
    co_await Routine::NextFrame();
    if (callback) callback(false, "", TransferFailed);
    co_return;
  }
  auto pending = Send(std::move(request));
  // Await takes its start time after this frame, so the time limit for a post begins one frame
  // after sending.
  co_await Routine::NextFrame();
  auto arrived = std::make_shared<bool>(false);
  co_await Await(pending, arrived);
  if (callback) ReportPost(*pending, *arrived, callback);
}

// Counts what the text would take in UTF-16, the unit of MaxTweetUnits. A letter, a euro sign and
// an emoji are 1 + 3 + 4 bytes in UTF-8 and 1 + 1 + 2 units.
size_t API::Utf16Length(const std::string& text) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A length of 0 marks
    // a byte that cannot start a character, such as a stray continuation byte.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool valid = len != 0 && i + len <= text.size();
    for (size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      // A malformed byte counts as one unit, and the scan resumes at the very next byte, so a
      // broken sequence cannot swallow a valid character after it.
      ++units;
      ++i;
      continue;
    }
    // Four-byte characters lie beyond U+FFFF and need a surrogate pair.
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

std::string API::ReplyField(const std::string& reply, const std::string& name) {
  // The '=' belongs to the key, so oauth_token does not match oauth_token_secret=.
  const std::string key = name + "=";
  for (size_t at = reply.find(key); at != std::string::npos; at = reply.find(key, at + 1)) {
    const size_t start = at + key.size();
    // For the last field find gives npos, the largest size_t, and min turns that into the end of
    // the reply.
    const size_t end = std::min(reply.find('&', start), reply.size());
    // An empty value is passed over and the search goes on, so "" means that no filled field was
    // found. The value is returned as it stands, without percent decoding.
    if (end > start) return reply.substr(start, end - start);
  }
  return "";
}

std::string API::StatusName(long status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 420: return "Enhance Your Calm";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // Other codes keep their number: 418 gives "HTTP 418".
    default: return "HTTP " + std::to_string(status);
  }
}

}  // namespace Twitter
