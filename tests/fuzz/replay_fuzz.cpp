// libFuzzer target: the replay file's reader. Corpus: tests/fuzz/corpus/replay_fuzz/.
#include <cstdlib>

#include "ReplayFuzzTarget.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bx::log::SetLevel(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::ReplayFileInput(data, size)) std::abort();
    return 0;
}
