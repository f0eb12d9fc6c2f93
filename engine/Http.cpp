/*
 * Runs HTTP transfers one at a time, in the order sent, on a single background thread. Send queues
 * a job and starts the thread if needed, Loop performs it through libcurl, and Deliver hands the
 * finished response to its callback on the calling thread. One mutex guards both queues and the
 * counters, and it is released during the transfer and the callbacks, so neither holds up other
 * calls.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Object.h"
#include "engine/Settings.h"

namespace eng::Http {
namespace {
struct Job {
  uint64_t id = 0;
  HttpRequest req;
  std::function<void(const HttpResponse&)> done;
  uint64_t owner = 0;
  HttpResponse resp;
};

struct Sink {
  std::vector<uint8_t>* body;
  size_t cap;
  bool overflow = false;
};

struct Worker {
  std::mutex mu;
  std::condition_variable cv;
  std::deque<Job> queue;
  std::deque<Job> finished;
  std::thread thread;
  bool stop = false;
  int inFlight = 0;
  uint64_t nextId = 1;
  // Lets Cancel recognise a transfer that has left `queue` but not yet reached `finished`.
  uint64_t running = 0;             // id of the transfer on the worker (0: none)
  // Atomic because OnProgress reads it during a transfer without taking `mu`.
  std::atomic<bool> abortRunning{false};

  ~Worker() { Stop(); }

  void Start() {
    // Still joinable means the thread runs; after Stop has joined it, a new one can start.
    if (thread.joinable()) return;
    static const bool curlReady = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
    (void)curlReady;
    stop = false;
    thread = std::thread([this] { Loop(); });
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> l(mu);
      stop = true;
      abortRunning = true;
      queue.clear();
      finished.clear();
      inFlight = 0;
    }
    cv.notify_all();
    // Joined after the lock is released, because Loop needs `mu` to see `stop` and return.
    if (thread.joinable()) thread.join();
  }

  static size_t OnData(char* p, size_t size, size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * n;
    // With a cap of 100 and 90 bytes held, a chunk of 20 is refused, while one of 10 just fits.
    // This also catches replies that announce no length, which the size option set in Perform
    // cannot judge beforehand.
    if (sink->cap && sink->body->size() + bytes > sink->cap) {
      sink->overflow = true;
      return 0;  // ends the transfer with a write error
    }
    sink->body->insert(sink->body->end(), p, p + bytes);
    return bytes;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Worker*>(user)->abortRunning ? 1 : 0;
  }

  void Perform(Job& job) {
    CURL* c = curl_easy_init();
    if (!c) {
      job.resp.error = "curl init failed";
      return;
    }
    const HttpRequest& r = job.req;
    curl_slist* hdrs = nullptr;
    for (auto& [k, v] : r.headers) hdrs = curl_slist_append(hdrs, (k + ": " + v).c_str());
    Sink sink{&job.resp.body, r.maxBytes};
    curl_easy_setopt(c, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, r.httpsOnly ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, r.timeoutSeconds);
    // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) {
      // The named file is the whole trust store: the system's folder of CAs is not consulted.
      curl_easy_setopt(c, CURLOPT_CAINFO, r.caFile.c_str());
      curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    }
    if (r.maxBytes) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Worker::OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // libcurl calls the progress function only with this off, and aborting a running transfer
    // depends on that call.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    if (hdrs) curl_easy_setopt(c, CURLOPT_HTTPHEADER, hdrs);
    if (r.method == "POST") {
      curl_easy_setopt(c, CURLOPT_POST, 1L);
      // libcurl does not copy this data; it stays valid because `job` outlives the transfer.
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
    }
    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK) {
      // Any completed exchange counts, so a 404 gives ok = true with status 404.
      job.resp.ok = true;
      curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &job.resp.status);
    } else if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
      job.resp.error = "reply larger than " + std::to_string(r.maxBytes) + " bytes";
      job.resp.body.clear();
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
        running = job.id;
        // Cleared under the same lock that publishes `running`, so an abort meant for the previous
        // job cannot hit this one and a Cancel for this one is not lost.
        abortRunning = false;
      }
      Perform(job);
      std::lock_guard<std::mutex> l(mu);
      running = 0;
      // Stop has already zeroed `inFlight`, so the job is dropped without counting it down.
      if (stop) return;
      if (abortRunning) {
        --inFlight;  // cancelled while it ran: the result is dropped
        continue;
      }
      finished.push_back(std::move(job));
    }
  }
};

Worker& Wk() {
  static Worker w;
  return w;
}
}  // namespace

uint64_t Send(HttpRequest req, std::function<void(const HttpResponse&)> done, Component* owner) {
  auto& w = Wk();
  if (req.caFile.empty()) req.caFile = Settings::CaFile();  // read on the main thread
  uint64_t id;
  {
    std::lock_guard<std::mutex> l(w.mu);
    // Start takes no lock itself; a new thread waits for `mu` until the job is queued.
    w.Start();
    Job j;
    j.id = id = w.nextId++;
    j.req = std::move(req);
    j.done = std::move(done);
    // The id is kept instead of the pointer, so Deliver can ask whether the owner still exists
    // without touching it.
    j.owner = owner ? owner->Id() : 0;
    w.queue.push_back(std::move(j));
    ++w.inFlight;
  }
  w.cv.notify_one();
  return id;
}

void Cancel(uint64_t id) {
  if (!id) return;
  auto& w = Wk();
  std::lock_guard<std::mutex> l(w.mu);
  const auto match = [id](const Job& j) { return j.id == id; };
  for (auto* list : {&w.queue, &w.finished}) {
    const auto it = std::find_if(list->begin(), list->end(), match);
    if (it != list->end()) {
      list->erase(it);
      --w.inFlight;
      return;
    }
  }
  // The count is left to Loop, so Busy stays true until the aborted transfer has returned.
  if (w.running == id) w.abortRunning = true;
}

void Deliver() {
  auto& w = Wk();
  std::deque<Job> ready;
  {
    std::lock_guard<std::mutex> l(w.mu);
    // Taking the whole list first lets a callback call Send without deadlocking on `mu`; what
    // finishes meanwhile waits for the next call.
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
