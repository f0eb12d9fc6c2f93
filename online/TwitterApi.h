// Client of the social network: an OAuth 1.0a request token for an out-of-band PIN, the authorisation page
// in the browser, the access token for that PIN, and a status post signed with the access token. Every
// call is a routine the caller starts on one of its components: it sends on the HTTP worker thread, looks
// for the reply once a frame and reports through its callback in a later frame, never inside the start.
// The client keeps no account state; credentials come in with each call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Http.h"
#include "library/Utility/Routine.h"

namespace Twitter {

struct RequestTokenResponse {
  std::string Token;
  std::string TokenSecret;
};

struct AccessTokenResponse {
  std::string Token;
  std::string TokenSecret;
  std::string UserId;
  std::string ScreenName;
};

using RequestTokenCallback =
    std::function<void(bool success, const RequestTokenResponse& response, const std::string& error, int errorCode)>;
using AccessTokenCallback =
    std::function<void(bool success, const AccessTokenResponse& response, const std::string& error, int errorCode)>;
using PostTweetCallback = std::function<void(bool success, const std::string& error, int errorCode)>;

// A parameter set: names and values in insertion order.
using Parameters = std::vector<std::pair<std::string, std::string>>;

// Where the client sends: the API base URL ("https://host[:port]") and the client credentials.
struct Settings {
  std::string BaseUrl;
  std::string ConsumerKey;
  std::string ConsumerSecret;
};

class API {
 public:
  // Paths under the base URL.
  static inline const std::string RequestTokenURL = "/oauth/request_token?oauth_callback=oob";
  static inline const std::string AuthorizationURL = "/oauth/authorize?oauth_token={0}";
  static inline const std::string AccessTokenURL = "/oauth/access_token";
  static inline const std::string PostTweetURL = "/1.1/statuses/update.json?status={0}";
  static const std::vector<std::string> OAuthParametersToIncludeInHeader;
  static const std::vector<std::string> SecretParameters;

  static constexpr int MaxTweetUnits = 140;       // UTF-16 units
  static constexpr double ReplySeconds = 30;      // a call gives up after this long without a reply
  static constexpr size_t MaxReplyBytes = 16384;  // a longer reply is read only this far

  // Error codes of the callbacks.
  static constexpr int Ok = 0;
  static constexpr int TransferFailed = -1;
  static constexpr int TokenNG = -2;
  static constexpr int LengthOver = -4;

  // Sends one request; `done` must run on the main thread in a later frame. Returns what cancels the
  // transfer (may be empty); a call that gives up, or whose routine ends before the reply, calls it.
  using Transport = std::function<std::function<void()>(eng::HttpRequest request,
                                                        std::function<void(const eng::HttpResponse&)> done)>;

  // The calls. Each returns a routine to start on the caller's component (Routine::Start); it sends when
  // started. Empty credentials or a base URL that is not https send nothing and report code -1.
  static Quarvo::Utility::Routine GetRequestToken(std::string consumerKey, std::string consumerSecret,
                                                  RequestTokenCallback callback);
  // Opens the authorisation page of `requestToken` in the browser; false (nothing opened) unless the page's
  // URL is https.
  static bool OpenAuthorizationPage(const std::string& requestToken);
  // The access-token request is signed with the request token's secret, as OAuth 1.0a requires.
  static Quarvo::Utility::Routine GetAccessToken(std::string consumerKey, std::string consumerSecret,
                                                 RequestTokenResponse requestToken, std::string pin,
                                                 AccessTokenCallback callback);
  static Quarvo::Utility::Routine PostTweet(std::string text, std::string consumerKey, std::string consumerSecret,
                                            AccessTokenResponse response, PostTweetCallback callback);

  // Settings: the API base URL from PELMORA_SOCIAL_URL (trailing slashes dropped; the paths above go under
  // it), the credentials from PELMORA_SOCIAL_KEY and PELMORA_SOCIAL_SECRET, read through the setting reader.
  // A base URL that is not https, or holds a query, a fragment, a space or a control character, reads as "".
  static Settings ReadSettings();
  // The reader of one setting by name; by default the engine's settings (the environment, else the data
  // folder's "settings.json").
  using SettingReader = std::function<std::string(const std::string& name)>;
  static void SetSettingReader(SettingReader reader);

  // Test seams: the transport (default: the engine's HTTP worker, https only, no redirect, replies capped
  // at MaxReplyBytes, the CA file of the engine's settings), the clock (seconds since 1970 UTC) and
  // the nonce. An empty function restores the default.
  static void SetTransport(Transport transport);
  static void SetClock(std::function<double()> clock);
  static void SetNonceSource(std::function<std::string()> nonce);
  // The clock a call's wait counts on, in seconds (default: a steady wall clock, so a run that steps faster
  // than real time still waits 30 real seconds for a reply).
  static void SetWaitClock(std::function<double()> clock);

  // The request of each call, as sent (used by the calls; public for tests). False when it cannot be built.
  static bool WWWRequestToken(const Settings& settings, eng::HttpRequest& out);
  static bool WWWAccessToken(const Settings& settings, const RequestTokenResponse& requestToken,
                             const std::string& pin, eng::HttpRequest& out);
  static bool WWWPostTweet(const Settings& settings, const std::string& text, const AccessTokenResponse& response,
                           eng::HttpRequest& out);

  // OAuth pieces.
  static void AddDefaultOAuthParams(Parameters& parameters, const std::string& consumerKey,
                                    const std::string& consumerSecret);
  static std::string GetFinalOAuthHeader(const std::string& method, const std::string& url, Parameters& parameters);
  static std::string SignatureBaseString(const std::string& method, const std::string& url,
                                         const Parameters& parameters);
  static std::string SigningKey(const Parameters& parameters);
  static std::string GenerateSignature(const std::string& method, const std::string& url,
                                       const Parameters& parameters);
  // Base64 of HMAC-SHA1 (OpenSSL).
  static std::string HmacSha1Base64(const std::string& key, const std::string& text);
  // A uniform integer in [123400, 2147483647) from OpenSSL's generator, upper-case hexadecimal; "" when
  // the generator fails.
  static std::string GenerateNonce();
  // Seconds since 1970 UTC, rounded to the nearest integer (ties to even), in decimal.
  static std::string GenerateTimeStamp();
  static std::string UrlEncode(const std::string& text);
  static std::string UrlEncode(const Parameters& parameters);
  // scheme "://" host [":" port] path: scheme and host in lower case, the scheme's default port left out,
  // no query or fragment; "/" for an empty path. "" when the URL has no scheme or host.
  static std::string NormalizeUrl(const std::string& url);

  // Length of UTF-8 text in UTF-16 units (a malformed byte counts as one unit).
  static size_t Utf16Length(const std::string& text);
  // Group 1 of "name=([^&]+)" in `reply`: the first occurrence of name= with a non-empty value; "" when none.
  static std::string ReplyField(const std::string& reply, const std::string& name);
  // The platform's name of an HTTP status ("Unauthorized"); "HTTP NNN" for one it does not name.
  static std::string StatusName(long status);
};

}  // namespace Twitter
