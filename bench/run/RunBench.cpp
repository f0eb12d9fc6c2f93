// A whole 100-stage main run of the real catalogue, headless and with no input (every stage runs to its
// own end), from the first stage card to the final result's chart. Reports simulated frames per second,
// the real-time factor (60 simulated frames are one second of play) and the process's peak memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/PelmoraApp.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

// Peak resident memory of this process so far, in MB.
double PeakMb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
    in.ignore(1 << 10, '\n');
  }
  return 0;
}

// Steps one main run to the chart; returns the frames it took, or -1 when it did not get there.
int64_t PlayOneRun(const fs::path& data) {
  fs::remove_all(data);
  eng::SetApp(PelmoraApp());
  eng::Log::SetEcho(false);
  eng::Log::Clear();
  eng::Options o;
  o.headless = true;
  o.dataDir = data.string();
  o.startScene = "ZoSceneGameMain";
  eng::HeadlessRunner runner(o);
  if (!runner.Ok()) return -1;
  auto boot = eng::Resources::LoadTemplate("GameScenes/Boot");
  if (!boot || !eng::World::Get().Instantiate(*boot)) return -1;
  size_t seen = 0;
  for (int64_t frame = 1; frame <= 400000; ++frame) {
    if (!runner.Step()) return -1;
    const auto& lines = eng::Log::Lines();
    for (; seen < lines.size(); ++seen)
      if (lines[seen] == "I audio play one shot:se_graph") return frame;
    if (lines.size() > 100000) {  // keep the log short over a long run
      eng::Log::Clear();
      seen = 0;
    }
  }
  return -1;
}

void BM_WholeMainRun(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("pelmora-run-bench-" + std::to_string(getpid()));
  int64_t frames = 0;
  for (auto _ : state) {
    const int64_t n = PlayOneRun(data);
    if (n < 0) {
      state.SkipWithError("the run did not reach the final result");
      break;
    }
    frames += n;
  }
  fs::remove_all(data);
  state.counters["frames_per_run"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
  state.counters["sim_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = benchmark::Counter(PeakMb());
}
BENCHMARK(BM_WholeMainRun)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
