#include "engine/Http.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Object.h"

namespace eng::Http {
namespace {
struct Job {
  HttpRequest req;
  std::function<void(const HttpResponse&)> done;
  uint64_t owner = 0;
  HttpResponse resp;
};

struct Worker {
  std::mutex mu;
  std::condition_variable cv;
  std::deque<Job> queue;
  std::deque<Job> finished;
  std::thread thread;
  bool stop = false;
  int inFlight = 0;

  ~Worker() { Stop(); }

  void Start() {
    if (thread.joinable()) return;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    thread = std::thread([this] { Loop(); });
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> l(mu);
      stop = true;
    }
    cv.notify_all();
    if (thread.joinable()) thread.join();
  }

  static size_t OnData(char* p, size_t size, size_t n, void* user) {
    auto* out = static_cast<std::vector<uint8_t>*>(user);
    out->insert(out->end(), p, p + size * n);
    return size * n;
  }

  static void Perform(Job& job) {
    CURL* c = curl_easy_init();
    if (!c) {
      job.resp.error = "curl init failed";
      return;
    }
    curl_slist* hdrs = nullptr;
    for (auto& [k, v] : job.req.headers) hdrs = curl_slist_append(hdrs, (k + ": " + v).c_str());
    curl_easy_setopt(c, CURLOPT_URL, job.req.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, job.req.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Worker::OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &job.resp.body);
    if (hdrs) curl_easy_setopt(c, CURLOPT_HTTPHEADER, hdrs);
    if (job.req.method == "POST") {
      curl_easy_setopt(c, CURLOPT_POST, 1L);
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, job.req.body.data());
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.req.body.size()));
    }
    CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK) {
      job.resp.ok = true;
      curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &job.resp.status);
    } else {
      job.resp.error = curl_easy_strerror(rc);
    }
    if (hdrs) curl_slist_free_all(hdrs);
    curl_easy_cleanup(c);
  }

  void Loop() {
    while (true) {
      Job job;
      {
        std::unique_lock<std::mutex> l(mu);
        cv.wait(l, [this] { return stop || !queue.empty(); });
        if (stop) return;
        job = std::move(queue.front());
        queue.pop_front();
      }
      Perform(job);
      std::lock_guard<std::mutex> l(mu);
      finished.push_back(std::move(job));
    }
  }
};

Worker& Wk() {
  static Worker w;
  return w;
}
}  // namespace

void Send(HttpRequest req, std::function<void(const HttpResponse&)> done, Component* owner) {
  auto& w = Wk();
  w.Start();
  Job j;
  j.req = std::move(req);
  j.done = std::move(done);
  j.owner = owner ? owner->Id() : 0;
  {
    std::lock_guard<std::mutex> l(w.mu);
    w.queue.push_back(std::move(j));
    ++w.inFlight;
  }
  w.cv.notify_one();
}

void Deliver() {
  auto& w = Wk();
  std::deque<Job> ready;
  {
    std::lock_guard<std::mutex> l(w.mu);
    ready.swap(w.finished);
    w.inFlight -= static_cast<int>(ready.size());
  }
  for (auto& j : ready) {
    if (j.owner && !ComponentAlive(j.owner)) continue;
    if (j.done) j.done(j.resp);
  }
}

bool Busy() {
  auto& w = Wk();
  std::lock_guard<std::mutex> l(w.mu);
  return w.inFlight > 0;
}

void Shutdown() { Wk().Stop(); }

}  // namespace eng::Http
