// 10,000 routines started on one host and stepped through one frame (each waits a frame, then ends),
// beside the same work as plain next-frame callbacks.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/World.h"
#include "library/Utility/Routine.h"

namespace {
using Quarvo::Utility::Routine;

class Host : public eng::Component {};

Routine OneFrame(int* count) {
  co_await Routine::NextFrame();
  ++*count;
}

void BM_Routines(benchmark::State& state) {
  eng::HeadlessRunner runner{eng::Options{}};
  Host* host = eng::World::Get().CreateObject("host")->AddComponent<Host>();
  runner.Step();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int count = 0;
    for (int i = 0; i < n; ++i) Routine::Start(*host, OneFrame(&count));
    runner.Step();
    runner.Step();  // the finished routines are dropped
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Callbacks(benchmark::State& state) {
  eng::HeadlessRunner runner{eng::Options{}};
  Host* host = eng::World::Get().CreateObject("host")->AddComponent<Host>();
  runner.Step();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int count = 0;
    for (int i = 0; i < n; ++i) host->CallNextFrame([&count] { ++count; });
    runner.Step();
    runner.Step();
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
}  // namespace

BENCHMARK(BM_Routines)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Callbacks)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
