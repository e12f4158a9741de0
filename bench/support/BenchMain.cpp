// The entry point of every benchmark. Each makes its platform services on the build's
// data folders (ZQ_BENCH_BIN_DIR), so shaders, models and fonts are found wherever it
// runs from.
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
