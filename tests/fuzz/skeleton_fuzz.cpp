// libFuzzer target: a skeleton (assets/Skeletons). Corpus: tests/fuzz/corpus/skeleton_fuzz/.
#include "LoaderFuzzMain.h"

BRAWLIX_LOADER_FUZZ_TARGET(fuzz::SkeletonInput)
