// Reading and running a 2,000-command script, beside parsing the same text with pugixml alone (the floor).
// Goal: BM_ReadScript within 3x of BM_PugixmlParseOnly.
#include <benchmark/benchmark.h>

#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <pugixml.hpp>

#include "engine/Log.h"
#include "engine/World.h"
#include "script/ZoScriptReader.h"

namespace {

// 2,000 commands: every frame label followed by variable arithmetic and a condition that is tested at once.
const std::string& Script() {
  static const std::string text = [] {
    std::string s = "<zoscript notrim=\"true\">\n";
    for (int i = 0; i < 400; ++i) {
      s += "<frame count=\"" + std::to_string(i) + "\"/>\n";
      s += "<var name=\"score\" op=\"inc\" value=\"1.5\"/>\n";
      s += "<var name=\"v" + std::to_string(i % 16) + "\" value=\"" + std::to_string(i) + "\"/>\n";
      s += "<beginIfVar lhs=\"$score\" op=\"gte\" rhs=\"100000\" goto=\"9999\"/>\n";
      s += "<setPos id=\"nobody\" pos=\"1,2,3\"/>\n";
    }
    return s + "</zoscript>\n";
  }();
  return text;
}

// The floor: the same buffer parsed again and again into one document, after a first parse (warm).
void BM_PugixmlParseOnly(benchmark::State& state) {
  const std::string& text = Script();
  pugi::xml_document doc;
  doc.load_buffer(text.data(), text.size());
  for (auto _ : state) benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
}
BENCHMARK(BM_PugixmlParseOnly);

void BM_ReadScript(benchmark::State& state) {
  const std::string& text = Script();
  ZoScriptReader reader;
  for (auto _ : state) benchmark::DoNotOptimize(reader.ReadFromText(text));
}
BENCHMARK(BM_ReadScript);

// Reads the script, then runs all 400 ticks (one per engine frame of 1/60 s).
void BM_ReadAndRunScript(benchmark::State& state) {
  const std::string& text = Script();
  eng::Log::SetEcho(false);
  eng::Object* root = eng::World::Get().CreateObject("runner");
  ZoScriptReader reader;
  for (auto _ : state) {
    reader.ReadFromText(text);
    auto mgr = reader.CommandManager();
    mgr->SetRootObject(root);
    while (!mgr->IsFinished()) mgr->Update(1.0f / 60.0f);
    eng::Log::Clear();
  }
}
BENCHMARK(BM_ReadAndRunScript);

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Keep freed memory in the heap, as a running game's heap does: without this a parse that frees the whole
  // document hands its pages back and the next one pays their page faults, which is no cost of parsing.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
