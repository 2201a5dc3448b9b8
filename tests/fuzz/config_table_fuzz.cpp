// libFuzzer target: the configuration tables (assets/DataTable). Corpus:
// tests/fuzz/corpus/config_table_fuzz/.
#include "LoaderFuzzMain.h"

BRAWLIX_LOADER_FUZZ_TARGET(fuzz::ConfigTableInput)
