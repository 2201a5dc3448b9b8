#pragma once
// The libFuzzer entry points of a loader target: logs off (every malformed input would log),
// one sandbox assets root for the whole run, and an abort when the input breaks a property.
// The sandbox is never destroyed, only its files removed at exit: the game's caches it would
// clear are gone by then. The images drawn are freed then too, so the leak check at exit
// reports only what an input lost.
#include <cstdlib>

#include "LoaderFuzzTargets.h"
#include "platform/log/Log.h"
#include "platform/render/Textures.h"

#define BRAWLIX_LOADER_FUZZ_TARGET(check)                                      \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                       \
        bx::log::SetLevel(spdlog::level::off);                                 \
        bx::Textures::Count(); /* made first, so it is freed after the hook */ \
        static fuzz::LoaderSandbox* sandbox = new fuzz::LoaderSandbox;         \
        std::atexit([] {                                                       \
            bx::Textures::Reset();                                             \
            sandbox->RemoveFiles();                                            \
        });                                                                    \
        return 0;                                                              \
    }                                                                          \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {  \
        if (!check(data, size)) std::abort();                                  \
        return 0;                                                              \
    }
