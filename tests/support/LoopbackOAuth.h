// The social network's OAuth 1.0a endpoints on a loopback HTTPS server: request token (out-of-band PIN),
// access token (one PIN taken, any other refused with 401) and status update (200, 401, 403 or a stall).
// Every request's Authorization header and HMAC-SHA1 signature are checked by this file's own computation
// (its own encoding, sorting and base string); a request that fails a check gets 401 and is noted in
// Failures().
#pragma once
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/LoopbackHttpsServer.h"

namespace testsupport {

class LoopbackOAuth {
 public:
  enum class PostReply { Ok, Unauthorized, Forbidden, Stall };

  std::string ConsumerKey = "loopKey";
  std::string ConsumerSecret = "loop secret/1";
  std::string RequestToken = "rqTok123";
  std::string RequestSecret = "rqSec~456";
  std::string Pin = "8675309";
  std::string AccessToken = "acTok789";
  std::string AccessSecret = "acSec+012";
  std::string UserId = "4242";
  std::string ScreenName = "pelmora_player";

  // Registers the three endpoints on `server` (which keeps a reference to this object).
  void Install(LoopbackHttpsServer& server);
  void SetPostReply(PostReply reply);

  // What went wrong with the requests so far ("" entries never): one line per failed check.
  std::vector<std::string> Failures() const;
  // Status texts that were posted (decoded), in order.
  std::vector<std::string> Posted() const;
  int AccessTokenRequests() const;

  // The pieces, public for the server's own tests.
  static std::string Encode(const std::string& text);
  static std::string Decode(const std::string& text);
  static std::string Sign(const std::string& key, const std::string& base);

 private:
  struct Checked {
    bool ok = false;
    std::vector<std::pair<std::string, std::string>> oauth;  // decoded header parameters
    std::string Get(const std::string& name) const;
  };
  // Checks the header and the signature with the token secret that `tokenSecret` gives for the header's token.
  Checked Check(const HttpRequestSeen& r, const std::string& expectedToken, const std::string& tokenSecret);
  void Note(const std::string& what);
  HttpReply RequestTokenReply(const HttpRequestSeen& r);
  HttpReply AccessTokenReply(const HttpRequestSeen& r);
  HttpReply UpdateReply(const HttpRequestSeen& r);

  int mPort = 0;
  mutable std::mutex mMu;
  PostReply mPostReply = PostReply::Ok;
  std::vector<std::string> mFailures;
  std::vector<std::string> mPosted;
  std::set<std::string> mNonces;
  int mAccessRequests = 0;
};

}  // namespace testsupport
