// libFuzzer target: the keyboard layout stored in the preferences. Corpus:
// tests/fuzz/corpus/keyboard_layout_fuzz/.
#include "LoaderFuzzMain.h"

BRAWLIX_LOADER_FUZZ_TARGET(fuzz::KeyboardLayoutInput)
