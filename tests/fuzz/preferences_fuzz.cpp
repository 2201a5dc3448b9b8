// libFuzzer target: the preferences file. Corpus: tests/fuzz/corpus/preferences_fuzz/.
#include "LoaderFuzzMain.h"

BRAWLIX_LOADER_FUZZ_TARGET(fuzz::PreferencesInput)
