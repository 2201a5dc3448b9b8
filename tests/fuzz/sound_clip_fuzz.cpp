// libFuzzer target: a sound clip. Corpus: tests/fuzz/corpus/sound_clip_fuzz/.
#include "LoaderFuzzMain.h"

BRAWLIX_LOADER_FUZZ_TARGET(fuzz::SoundClipInput)
