// Reading the largest ad replies the banner accepts (64 KiB): hostile counts, many small entries, and one
// ad, so the worst case can be set against a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "online/BannerCodec.h"
#include "tests/support/AdReplies.h"

namespace {

// The fill loops below test the size before each append, so the last round can pass this mark; the
// 64 bytes kept below the cap are room for that overshoot.
constexpr size_t NEAR_CAP = BannerCodec::MAX_REPLY_BYTES - 64;

std::vector<uint8_t> HostileCounts() {
  testsupport::AdBytes p;
  // 0x7FFFFFFF is the largest signed 32-bit value, a count that 64 KiB of data can't satisfy.
  p.I32(0x7FFFFFFF).I32(0).I32(310).I32(0x7FFFFFFF);
  while (p.bytes.size() < NEAR_CAP) p.Str("").Str("").I32(1).Str("").Str("").Str("").I32(0x7FFFFFFF);
  return testsupport::AdEnvelope(p.bytes);
}

std::vector<uint8_t> ManyTexts() {
  testsupport::AdBytes p;
  p.I32(1).I32(0).I32(310).I32(1).Str("x").Str("x").I32(1).Str("u").Str("x").Str("x").I32(0x7FFFFFFF);
  while (p.bytes.size() < NEAR_CAP) p.Str("");
  return testsupport::AdEnvelope(p.bytes);
}

std::vector<uint8_t> ManySkippedTags() {
  testsupport::AdBytes p;
  p.I32(0x7FFFFFFF);
  while (p.bytes.size() < NEAR_CAP) p.I32(0).I32(100);
  return testsupport::AdEnvelope(p.bytes);
}

// The caller builds the reply once, before the loop, so its cost isn't timed. Each pass decodes
// into a new AdFields, so no pass reuses storage left by the one before; making and destroying
// that object is part of the measured time.
void Read(benchmark::State& state, const std::vector<uint8_t>& reply) {
  for (auto _ : state) {
    BannerCodec::AdFields ad;
    benchmark::DoNotOptimize(BannerCodec::ReadResponse(reply, ad));
    benchmark::DoNotOptimize(ad);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}

void BM_HostileAdCounts(benchmark::State& s) { Read(s, HostileCounts()); }
void BM_ManyInlineTexts(benchmark::State& s) { Read(s, ManyTexts()); }
void BM_ManySkippedTags(benchmark::State& s) { Read(s, ManySkippedTags()); }
void BM_OneAd(benchmark::State& s) { Read(s, testsupport::AdReply(0, "https://ads.example/list.xml")); }

BENCHMARK(BM_HostileAdCounts);
BENCHMARK(BM_ManyInlineTexts);
BENCHMARK(BM_ManySkippedTags);
BENCHMARK(BM_OneAd);

}  // namespace

BENCHMARK_MAIN();
