// libFuzzer target: an object template (assets/Characters, Effects, Skills, Prefabs). Corpus:
// tests/fuzz/corpus/template_fuzz/.
#include "LoaderFuzzMain.h"

BRAWLIX_LOADER_FUZZ_TARGET(fuzz::TemplateInput)
