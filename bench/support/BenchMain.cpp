// The benchmarks' main: Google Benchmark's own, then the process's shared state shut down as
// the binary's is (fonts closed, textures freed), so a sanitizer run reports only real leaks.
#include <benchmark/benchmark.h>

#include "flow/SharedGameState.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    brawlix::ShutdownSharedGameState();
    return 0;
}
