/*
 * Plays interface sounds and music by index, with one audio source for each record. Awake reads
 * the records from a JSON table, drops or corrects bad ones and passes them to SetRecords, which
 * builds a child object with a source for each. The play and stop calls then find the first record
 * of an index and drive its source, with DataManager's switches deciding whether anything may
 * start. Buttons arrive by name through a static hook, which stays installed while a manager that
 * woke is still alive.
 */
#include "services/AudioManager.h"

#include <array>
#include <utility>

#include "data/DataManager.h"
#include "framework/JsonReader.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"

namespace {

auto& Log() {
    static auto& log = bx::log::Get("audio");
    return log;
}

// The position is the enum value, since Parse casts the position it finds: "CLICK" sits at 4 and
// becomes MenuSoundIndex::CLICK. Keep this order in step with the enum.
constexpr std::array<std::string_view, kMenuSoundCount> kSoundNames = {
    "BACK", "FIGHT", "READY", "KO", "CLICK", "CHOOSE", "VS1", "VS2", "YOU_WIN", "YOU_LOSE"};
constexpr std::array<std::string_view, kMusicCount> kMusicNames = {"MAIN", "ARCADE", "VERUS", "PREPARE",
                                                                   "BATTLE"};

template <class E, size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, int index) {
    // None is -1, so it fails the lower bound and reads "None", as does a value past the end.
    return index >= 0 && size_t(index) < N ? names[size_t(index)] : std::string_view("None");
}

// The menus' buttons name their sound; the manager plays it when it is there.
void PlayByName(std::string_view name) {
    // The name is checked before the manager, so a misspelt one is logged even when no manager
    // exists.
    const auto index = ParseMenuSoundIndex(name);
    if (!index) {
        Log().warn("AudioManager: no interface sound named {}", name);
        return;
    }
    if (AudioManager::Exists()) AudioManager::I().PlaySound(*index);
}

}  // namespace

std::optional<MenuSoundIndex> ParseMenuSoundIndex(std::string_view name) {
    return Parse<MenuSoundIndex>(kSoundNames, name);
}
std::optional<MusicIndex> ParseMusicIndex(std::string_view name) {
    return Parse<MusicIndex>(kMusicNames, name);
}
std::string_view NameOf(MenuSoundIndex index) {
    return Name(kSoundNames, static_cast<int>(index));
}
std::string_view NameOf(MusicIndex index) {
    return Name(kMusicNames, static_cast<int>(index));
}

void MenuSound::Play() {
    if (!source) return;
    // Ends a fade left from earlier use first, so that it cannot go on changing the volume set
    // next.
    source->StopFade();
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
}

void Music::Play(float fadeSeconds) {
    if (!source) return;
    source->StopFade();
    source->SetPitch(pitch);
    // With a fade the source starts at 0, otherwise the first moment would sound at full volume
    // before the rise begins.
    source->SetVolume(fadeSeconds > 0 ? 0.f : volume);
    source->Play();
    if (fadeSeconds > 0) source->FadeVolume(volume, fadeSeconds, bx::FadeClock::Unscaled);
}

void Music::Stop(float fadeSeconds) {
    if (!source) return;
    // Only a playing source is faded; one that is silent already is stopped directly, together
    // with its pending fade.
    if (fadeSeconds > 0 && source->IsPlaying()) {
        source->FadeVolume(0, fadeSeconds, bx::FadeClock::Unscaled, /*stopWhenDone=*/true);
        return;
    }
    source->StopFade();
    source->Stop();
}

void AudioManager::Awake() {
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
    std::vector<MenuSound> soundRecords;
    std::vector<Music> musicRecords;
    ReadRecords(kRecordsPath, soundRecords, musicRecords);
    SetRecords(std::move(soundRecords), std::move(musicRecords));
    bx::Button::clickSoundHook = PlayByName;
    // With an old and a new manager awake the count is 2; the old one's end leaves 1 and the hook
    // stays. hooked_ records that this manager was counted, so one destroyed before waking does
    // not lower the number.
    ++liveManagers_;
    hooked_ = true;
}

void AudioManager::OnDestroy() {
    // The hook finds whichever manager is current; it goes with the last one (a test's old world
    // may end after the new one's manager woke).
    if (hooked_ && --liveManagers_ == 0) bx::Button::clickSoundHook = nullptr;
    hooked_ = false;
}

// Appends to both vectors without clearing them. The two lists are read independently, so a
// missing "sounds" does not keep "musics" from loading.
void AudioManager::ReadRecords(std::string_view path, std::vector<MenuSound>& soundRecords,
                               std::vector<Music>& musicRecords) {
    const bx::Json* table = bx::Resources::LoadJson(path);  // a missing file is logged there
    if (!table) {
        Log().error("{}: no interface sounds or music: the game plays without them", path);
        return;
    }
    Orvelkit::JsonReader reader(std::string(path) + ".json", Log());
    const auto list = [&](const char* key) -> const bx::Json* {
        const auto it = table->find(key);
        if (it != table->end() && it->is_array()) return &*it;
        Log().error("{}.json: field '{}' is missing or not a list; none are played", path, key);
        return nullptr;
    };
    // An entry without a known index or a clip is left out: it could never be played right.
    const auto read = [&](const bx::Json& entry, const char* indexKey, auto& index, int count, auto parse,
                          std::string& clip, float& volume, float& pitch) {
        constexpr std::string_view kLeftOut = "the entry is left out";
        if (!entry.is_object()) {
            reader.Error(indexKey, "cannot be read: the entry is not a record; it is left out");
            return false;
        }
        // The checks short-circuit: an entry with a bad index is dropped without its clip being
        // looked at.
        if (!reader.RequireEnum(entry, indexKey, index, count, parse, kLeftOut) ||
            !reader.Require(entry, "clip", clip, kLeftOut))
            return false;
        if (clip.empty()) {
            reader.Error("clip", "is empty; the entry is left out");
            return false;
        }
        // Both arrive holding the record's defaults, volume 0.7 for a sound or 1 for a music, and
        // their results are not checked: unlike index and clip, they cannot drop the entry here.
        reader.Read(entry, "volume", volume);
        reader.Read(entry, "pitch", pitch);
        // The negated range also catches NaN: 1.4 becomes 1, while -0.2 and NaN become 0.
        if (!(volume >= 0 && volume <= 1)) {
            reader.Error("volume", "is outside 0..1; it is clamped");
            volume = volume > 1 ? 1.f : 0.f;
        }
        if (!(pitch > 0)) {
            reader.Error("pitch", "is not above 0; 1 is used");
            pitch = 1;
        }
        return true;
    };
    if (const bx::Json* entries = list("sounds")) {
        for (size_t i = 0; i < entries->size(); ++i) {
            reader.SetScope("sounds[" + std::to_string(i) + "]");
            MenuSound s;
            if (read((*entries)[i], "soundIndex", s.soundIndex, kMenuSoundCount, &ParseMenuSoundIndex, s.clip,
                     s.volume, s.pitch))
                soundRecords.push_back(std::move(s));
        }
    }
    if (const bx::Json* entries = list("musics")) {
        for (size_t i = 0; i < entries->size(); ++i) {
            reader.SetScope("musics[" + std::to_string(i) + "]");
            Music m;
            if (read((*entries)[i], "musicIndex", m.musicIndex, kMusicCount, &ParseMusicIndex, m.clip,
                     m.volume, m.pitch))
                musicRecords.push_back(std::move(m));
        }
    }
}

void AudioManager::SetRecords(std::vector<MenuSound> soundRecords, std::vector<Music> musicRecords) {
    // The old players go before the records that point at their sources are replaced. lastSound_
    // points into the sounds vector, so it must be cleared too, or PlaySound would follow a
    // dangling pointer.
    for (bx::GameObject* o : players_) world().Destroy(o);
    players_.clear();
    sounds = std::move(soundRecords);
    musics = std::move(musicRecords);
    currentMusic = MusicIndex::None;
    lastSound_ = nullptr;
    MakePlayers();
}

void AudioManager::MakePlayers() {
    // Clips load here, once, so playing never touches the disk.
    const auto make = [this](const std::string& name, const std::string& clip, bool loop) {
        bx::GameObject* o = world().CreateObject(name, &gameObject());
        players_.push_back(o);
        auto* source = o->AddComponent<bx::AudioSource>();
        source->SetClip(clip);
        source->SetLoop(loop);
        return source;
    };
    // Numbers follow the records kept, not the table: if entry 0 was left out, entry 1 becomes
    // sound_0.
    for (size_t i = 0; i < sounds.size(); ++i)
        sounds[i].source = make("sound_" + std::to_string(i), sounds[i].clip, false);
    for (size_t i = 0; i < musics.size(); ++i)
        musics[i].source = make("music_" + std::to_string(i), musics[i].clip, true);
}

MenuSound* AudioManager::FindSound(MenuSoundIndex index) {
    for (MenuSound& s : sounds) {
        if (s.soundIndex == index) return &s;
    }
    return nullptr;
}

Music* AudioManager::FindMusic(MusicIndex index) {
    for (Music& m : musics) {
        if (m.musicIndex == index) return &m;
    }
    return nullptr;
}

void AudioManager::PlaySound(MenuSoundIndex index) {
    if (!DataManager::I().isSoundOn()) return;
    MenuSound* s = FindSound(index);
    if (!s) return;
    const uint64_t frame = world().time().frameCount;
    // CLICK and BACK both in frame 120: CLICK is cut. BACK in frame 121 leaves CLICK ringing. The
    // same sound asked for twice is not stopped here, as Play starts it over anyway.
    if (lastSound_ && lastSound_ != s && lastSoundFrame_ == frame && lastSound_->source)
        lastSound_->source->Stop();
    lastSound_ = s;
    lastSoundFrame_ = frame;
    s->Play();
}

void AudioManager::PlayMusic(MusicIndex index) {
    if (!DataManager::I().isMusicOn()) return;
    Music* m = FindMusic(index);
    if (!m) return;
    m->Play(kMusicFadeSeconds);
    // Set only once a record was found and started, so a refused request leaves StopMusic aimed at
    // the earlier music.
    currentMusic = index;
}

void AudioManager::StopMusic() {
    // currentMusic keeps its value afterwards, so it does not tell whether music is still playing.
    if (Music* m = FindMusic(currentMusic)) m->Stop(kMusicFadeSeconds);
}

void AudioManager::SetSoundOn(bool on) {
    DataManager::I().setSoundOn(on);
    if (on) return;
    for (MenuSound& s : sounds) {
        if (s.source) s.source->Stop();
    }
}

void AudioManager::SetMusicOn(bool on) {
    DataManager::I().setMusicOn(on);
    if (on) return;
    // Goes over the whole list because a previous music may still be fading out beside
    // currentMusic.
    for (Music& m : musics) m.Stop();
}
