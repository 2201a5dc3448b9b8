// libFuzzer target: one particle emitter's fields. Corpus: tests/fuzz/corpus/particle_emitter_fuzz/.
#include "LoaderFuzzMain.h"

BRAWLIX_LOADER_FUZZ_TARGET(fuzz::ParticleEmitterInput)
