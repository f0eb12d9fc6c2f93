// HTTP over libcurl on one worker thread; results are handed back on the main thread at the start of a
// frame. A callback whose owner component is gone is dropped. Certificate and host checks are always on;
// the CA file comes from the request, else from the app's CA-file setting, else the system's store.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Component;

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<uint8_t> body;
  long timeoutSeconds = 30;    // the whole transfer, connection included
  bool httpsOnly = false;      // any other scheme fails without a connection
  bool followRedirects = true; // at most 5, HTTPS only; false: a 3xx reply is the result
  size_t maxBytes = 0;         // cap of the reply body (0: none); a longer reply fails the transfer
  std::string caFile;          // trusted CAs ("" : Settings::CaFile(), then the system's store)
};

struct HttpResponse {
  bool ok = false;        // transfer completed (any status)
  long status = 0;
  std::vector<uint8_t> body;
  std::string error;      // transport error text when !ok
};

namespace Http {
// Queues a request; `done` runs on the main thread in a later frame (never inside this call). Returns the
// transfer's id for Cancel (never 0).
uint64_t Send(HttpRequest req, std::function<void(const HttpResponse&)> done, Component* owner = nullptr);
// Cancels a queued or running transfer: its callback never runs. Unknown or delivered ids are ignored.
void Cancel(uint64_t id);
// Engine side: deliver finished transfers (pass 1).
void Deliver();
// True while requests are queued or running.
bool Busy();
// Stops the worker, aborting the running transfer and dropping queued ones; a later Send starts it again.
void Shutdown();
}  // namespace Http

}  // namespace eng
