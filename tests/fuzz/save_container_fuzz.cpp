// libFuzzer target: the save file's decoder. Corpus: tests/fuzz/corpus/save_container_fuzz/.
#include "FuzzTargets.h"
#include "platform/log/Log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bx::log::SetLevel(spdlog::level::off);  // every malformed input would log
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::SaveContainerInput(data, size)) std::abort();
    return 0;
}
