#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <system_error>

#include "platform/resources/Resources.h"

namespace bx {

std::filesystem::path ResolveClipFile(std::string_view assetPath, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return std::filesystem::path{};
    };
    if (assetPath.empty()) return fail("empty clip path");
    std::filesystem::path relative{std::string(assetPath)};
    if (relative.is_absolute() || relative.has_root_name()) return fail("clip paths are relative to assets/");
    // Content may only name files inside the assets folder.
    for (const auto& part : relative.lexically_normal()) {
        if (part == "..") return fail("clip path leaves the assets folder");
    }
    const std::filesystem::path base = Resources::Root() / relative;
    auto inside = [&](std::filesystem::path file) {
        return Resources::InsideRoot(file, assetPath) ? file
                                                      : fail("clip file leads outside the assets folder");
    };
    if (relative.has_extension()) return inside(base);
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path candidate = base;
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return inside(candidate);
    }
    std::filesystem::path fallback = base;
    fallback += ".wav";
    return fallback;
}

bool DecodeClipFile(const std::filesystem::path& file, AudioClip& clip, std::string* error) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        std::error_code ec;
        if (error) *error = std::filesystem::exists(file, ec) ? sf_strerror(nullptr) : "file not found";
        return false;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0) {
        if (error) *error = "unsupported format (" + std::to_string(info.channels) + " channels)";
        sf_close(sf);
        return false;
    }
    clip.sampleRate = info.samplerate;
    clip.channels = info.channels;
    clip.samples.assign(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels), 0.0f);
    sf_count_t read = sf_readf_float(sf, clip.samples.data(), info.frames);
    sf_close(sf);
    if (read < 0) read = 0;
    clip.samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    clip.loaded = true;
    return true;
}

}  // namespace bx
