// libFuzzer target: a fighter's power-level record (assets/CharacterInfo). Corpus:
// tests/fuzz/corpus/character_info_fuzz/.
#include "LoaderFuzzMain.h"

BRAWLIX_LOADER_FUZZ_TARGET(fuzz::CharacterInfoInput)
