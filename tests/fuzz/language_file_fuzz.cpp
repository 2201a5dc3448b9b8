// libFuzzer target: a language file, shipped or downloaded. Corpus: tests/fuzz/corpus/language_file_fuzz/.
#include <cstdlib>

#include "LanguageFuzzTarget.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bx::log::SetLevel(spdlog::level::off);  // every malformed input would log
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::LanguageFileInput(data, size)) std::abort();
    return 0;
}
