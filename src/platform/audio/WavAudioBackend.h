#pragma once
// A backend that mixes what plays into a 16-bit stereo WAV file, in step with the frames, so a
// headless run can be listened to or checked. It records events like the null backend.
#include <filesystem>
#include <vector>

#include "platform/audio/NullAudioBackend.h"

typedef struct sf_private_tag SNDFILE;

namespace bx {

class WavAudioBackend : public NullAudioBackend {
public:
    static constexpr int kSampleRate = 44100;  // frames per second of the file
    static constexpr int kChannels = 2;

    // Opens file for writing; when it cannot, the error is logged and nothing is written.
    explicit WavAudioBackend(std::filesystem::path file);
    ~WavAudioBackend() override;
    std::string_view name() const override { return "wav"; }

    void Update(float seconds) override;
    // Finishes the file (header sizes); later updates write nothing.
    void Close();

    bool isOpen() const { return file_ != nullptr; }
    uint64_t framesWritten() const { return framesWritten_; }
    const std::filesystem::path& path() const { return path_; }

private:
    void Mix(Voice& voice, VoiceId id, size_t frames);

    std::filesystem::path path_;
    SNDFILE* file_ = nullptr;
    std::vector<float> mix_;  // one update's frames, grown to the largest update
    double pending_ = 0;      // fraction of a frame carried to the next update
    uint64_t framesWritten_ = 0;
};

}  // namespace bx
