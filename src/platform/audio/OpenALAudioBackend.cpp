/*
 * Maps voice and clip ids to OpenAL source and buffer names and forwards playback calls to them.
 * ClipLoaded fills a buffer from a clip's samples, CreateVoice supplies a source, Play joins the
 * two, and the other controls reach the source through Source(). In both tables 0 means there is
 * nothing to act on, so a refused clip plays as silence and a call on a destroyed voice does
 * nothing. The OpenAL calls work on the context that Open makes current, so sources and buffers
 * have to go before it does.
 */
#include "platform/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/log/Log.h"

namespace bx {
namespace {
spdlog::logger& audioLog() {
    static spdlog::logger& log = log::Get("audio");
    return log;
}

// OpenAL refuses a pitch of zero or below.
float SafePitch(float pitch) {
    return pitch < 0.01f ? 0.01f : pitch;
}
}  // namespace

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A failure gives back what was already acquired, context before device, because OpenAL will
    // not close a device that still has a context.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "the audio device refused a context";
        return nullptr;
    }
    std::unique_ptr<OpenALAudioBackend> backend(new OpenALAudioBackend());
    backend->device_ = device;
    backend->context_ = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    backend->deviceName_ = name ? name : "default";
    return backend;
}

OpenALAudioBackend::~OpenALAudioBackend() {
    // Deleting sources and buffers needs a current context, so Reset comes first; the context is
    // then detached before it is destroyed, and the device goes last.
    Reset();
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenALAudioBackend::ClipLoaded(ClipId id, const AudioClip& clip) {
    if (id >= buffers_.size()) buffers_.resize(id + 1, 0);
    if (buffers_[id]) return;
    if (!clip.loaded || clip.samples.empty()) return;  // silence needs no buffer
    std::vector<int16_t> pcm(clip.samples.size());
    // Clamping first keeps the cast within 16 bits: 1.5 becomes 32767 instead of overflowing, 0.5
    // becomes 16383 and -1 becomes -32767.
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(Clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        audioLog().error("{}: the audio device refused the clip's data; it plays silence", clip.path);
        alDeleteBuffers(1, &buffer);
        return;
    }
    buffers_[id] = buffer;
}

unsigned OpenALAudioBackend::Source(VoiceId voice) const {
    return voice > 0 && voice <= sources_.size() ? sources_[voice - 1] : 0;
}

VoiceId OpenALAudioBackend::CreateVoice() {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || !source) {
        audioLog().error("out of audio sources; a sound will not be heard");
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    // Slots are reused so the other voices keep their ids: with sources {7, 0, 9} the new source
    // takes index 1 and becomes voice 2. An id kept after DestroyVoice can therefore come to mean
    // a newer voice.
    auto free = std::find(sources_.begin(), sources_.end(), 0u);
    if (free != sources_.end()) {
        *free = source;
        return static_cast<VoiceId>(free - sources_.begin() + 1);
    }
    sources_.push_back(source);
    return static_cast<VoiceId>(sources_.size());
}

void OpenALAudioBackend::DestroyVoice(VoiceId voice) {
    ALuint source = Source(voice);
    if (!source) return;
    alSourceStop(source);
    alDeleteSources(1, &source);
    sources_[voice - 1] = 0;
}

void OpenALAudioBackend::Play(VoiceId voice, ClipId id, const AudioClip&, const VoiceSettings& settings) {
    ALuint source = Source(voice);
    if (!source) return;
    // OpenAL rejects a buffer change on a playing or paused source, so the stop comes first.
    // Attaching buffer 0 detaches the previous clip, which leaves a silent clip's voice Stopped.
    alSourceStop(source);
    ALuint buffer = id < buffers_.size() ? buffers_[id] : 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, Clamp01(settings.volume));
    alSourcef(source, AL_PITCH, SafePitch(settings.pitch));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    if (buffer) alSourcePlay(source);
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    if (ALuint source = Source(voice)) alSourceStop(source);
}

void OpenALAudioBackend::Pause(VoiceId voice) {
    if (Status(voice) == VoiceStatus::Playing) alSourcePause(Source(voice));
}

void OpenALAudioBackend::Resume(VoiceId voice) {
    // The check matters because alSourcePlay restarts a source that is already playing and starts
    // a stopped one from the beginning; only a paused source continues where it was.
    if (Status(voice) == VoiceStatus::Paused) alSourcePlay(Source(voice));
}

void OpenALAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (ALuint source = Source(voice)) alSourcef(source, AL_GAIN, Clamp01(volume));
}

void OpenALAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (ALuint source = Source(voice)) alSourcef(source, AL_PITCH, SafePitch(pitch));
}

void OpenALAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (ALuint source = Source(voice)) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

VoiceStatus OpenALAudioBackend::Status(VoiceId voice) const {
    ALuint source = Source(voice);
    if (!source) return VoiceStatus::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceStatus::Playing;
    if (state == AL_PAUSED) return VoiceStatus::Paused;
    return VoiceStatus::Stopped;
}

void OpenALAudioBackend::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, Clamp01(gain));
}

void OpenALAudioBackend::Reset() {
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. DestroyVoice only zeroes slots, so the vector keeps its size during the loop.
    for (size_t i = 0; i < sources_.size(); ++i) DestroyVoice(static_cast<VoiceId>(i + 1));
    sources_.clear();
    for (unsigned buffer : buffers_) {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
    buffers_.clear();
}

}  // namespace bx
