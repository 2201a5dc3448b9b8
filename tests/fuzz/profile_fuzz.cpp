// libFuzzer target: the stored profile's reader. Corpus: tests/fuzz/corpus/profile_fuzz/.
#include "FuzzTargets.h"
#include "platform/log/Log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bx::log::SetLevel(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::ProfileInput(data, size)) std::abort();
    return 0;
}
