/*
 * Turns an asset path into samples in two steps: ResolveClipFile maps the path to a file under the
 * assets root, and DecodeClipFile reads that file through libsndfile into interleaved floats. Both
 * explain a failure through an optional error string. The length limit is applied twice, first to
 * what the header claims and then to the frames really read.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include <fmt/format.h>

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
        // The path is normalised first, so "a/../b" passes as "b" while "a/../../b" becomes "../b"
        // and is refused.
        if (part == "..") return fail("clip path leaves the assets folder");
    }
    const std::filesystem::path base = Resources::Root() / relative;
    auto inside = [&](std::filesystem::path file) {
        return Resources::InsideRoot(file, assetPath) ? file
                                                      : fail("clip file leads outside the assets folder");
    };
    // A dot in the last part counts as an extension: "blip.2" is looked up as it stands, with no
    // .wav or .ogg tried.
    if (relative.has_extension()) return inside(base);
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path candidate = base;
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return inside(candidate);
    }
    // Neither file exists, so the .wav name is returned and decoding it reports "file not found".
    std::filesystem::path fallback = base;
    fallback += ".wav";
    return fallback;
}

bool DecodeClipFile(const std::filesystem::path& file, AudioClip& clip, std::string* error) {
    auto fail = [&](std::string why, SNDFILE* open) {
        if (error) *error = std::move(why);
        if (open) sf_close(open);
        return false;
    };
    // libsndfile wants the format field zero when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        std::error_code ec;
        return fail(std::filesystem::exists(file, ec) ? sf_strerror(nullptr) : "file not found", nullptr);
    }
    if (info.channels < 1 || info.channels > 2 || info.frames < 0)
        return fail("unsupported format (" + std::to_string(info.channels) + " channels)", sf);
    if (info.samplerate <= 0 || info.samplerate > kMaxClipSampleRate)
        return fail("unsupported sample rate " + std::to_string(info.samplerate) + " Hz", sf);
    const sf_count_t maxFrames = sf_count_t{kMaxClipSeconds} * info.samplerate;
    const auto tooLong = [&](sf_count_t frames, const char* verb) {
        return fmt::format("{} {} frames ({:.0f} s), more than the {} s a clip may last", verb, frames,
                           static_cast<double>(frames) / info.samplerate, kMaxClipSeconds);
    };
    if (info.frames > maxFrames) return fail(tooLong(info.frames, "its header claims"), sf);

    // Chunks, so a header that claims more than the file holds costs nothing.
    constexpr sf_count_t kChunkFrames = 16384;
    const auto channels = static_cast<size_t>(info.channels);
    std::vector<float> samples;
    // The header only sizes this first reservation, capped at 1048576 frames; longer clips grow as
    // they are read.
    samples.reserve(static_cast<size_t>(std::min<sf_count_t>(info.frames, 1 << 20)) * channels);
    sf_count_t total = 0;
    // The loop may run past the limit by up to one chunk, which is how the check after it can tell
    // a clip that is too long from one that just fits.
    while (total <= maxFrames) {
        samples.resize(static_cast<size_t>(total + kChunkFrames) * channels);
        const sf_count_t read =
            sf_readf_float(sf, samples.data() + static_cast<size_t>(total) * channels, kChunkFrames);
        if (read <= 0) break;
        total += read;
    }
    sf_close(sf);
    if (total > maxFrames) return fail(tooLong(total, "it holds over"), nullptr);
    samples.resize(static_cast<size_t>(total) * channels);
    samples.shrink_to_fit();
    // The clip is written only after every check has passed, so a failed decode leaves it as it
    // was.
    clip.sampleRate = info.samplerate;
    clip.channels = info.channels;
    clip.samples = std::move(samples);
    clip.loaded = true;
    return true;
}

}  // namespace bx
