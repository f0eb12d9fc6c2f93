// HTTP over libcurl on one worker thread; results are handed back on the main thread at the start of a
// frame. A callback whose owner component is gone is dropped.
#pragma once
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
  long timeoutSeconds = 30;
};

struct HttpResponse {
  bool ok = false;        // transfer completed (any status)
  long status = 0;
  std::vector<uint8_t> body;
  std::string error;      // transport error text when !ok
};

namespace Http {
// Queues a request; `done` runs on the main thread in a later frame (never inside this call).
void Send(HttpRequest req, std::function<void(const HttpResponse&)> done, Component* owner = nullptr);
// Engine side: deliver finished transfers (pass 1).
void Deliver();
// True while requests are queued or running.
bool Busy();
void Shutdown();
}  // namespace Http

}  // namespace eng
