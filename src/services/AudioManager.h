#pragma once
// The application-wide interface sounds and music: one sound player per authored clip, played by
// index, under the profile's sound and music switches. Fighters' own sounds are their AudioHandle's.
//
//   AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
//   AudioManager::I().StopMusic();                 // fades the old music out...
//   AudioManager::I().PlayMusic(MusicIndex::MAIN);  // ...while the new one fades in
//
// The records come from the authored table "Sounds/AudioManager" (kRecordsPath): a list of
// "sounds" and one of "musics", each with its index by name, clip, volume and pitch.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SingletonMono.h"

namespace bx {
class AudioSource;
}

enum class MenuSoundIndex : int {
    None = -1,
    BACK = 0,
    FIGHT = 1,
    READY = 2,
    KO = 3,
    CLICK = 4,
    CHOOSE = 5,
    VS1 = 6,
    VS2 = 7,
    YOU_WIN = 8,
    YOU_LOSE = 9,
};
inline constexpr int kMenuSoundCount = 10;

enum class MusicIndex : int { None = -1, MAIN = 0, ARCADE = 1, VERUS = 2, PREPARE = 3, BATTLE = 4 };
inline constexpr int kMusicCount = 5;

// By symbolic name ("CLICK", "MAIN"); nothing for an unknown one.
std::optional<MenuSoundIndex> ParseMenuSoundIndex(std::string_view name);
std::optional<MusicIndex> ParseMusicIndex(std::string_view name);
std::string_view NameOf(MenuSoundIndex index);
std::string_view NameOf(MusicIndex index);

struct MenuSound {
    MenuSoundIndex soundIndex = MenuSoundIndex::None;
    std::string clip;
    float volume = 0.7f;
    float pitch = 1;
    bx::AudioSource* source = nullptr;  // set at start

    // Volume and pitch from the record, then from the start.
    void Play();
};

struct Music {
    MusicIndex musicIndex = MusicIndex::None;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bx::AudioSource* source = nullptr;  // set at start; loops

    // From the start, rising from silence to the record's volume over fadeSeconds (0: at once).
    void Play(float fadeSeconds = 0);
    // Falls to silence over fadeSeconds, then stops (0: at once).
    void Stop(float fadeSeconds = 0);
};

class AudioManager : public Orvelkit::SingletonMono<AudioManager> {
public:
    static constexpr const char* kRecordsPath = "Sounds/AudioManager";
    // How long a music takes to fade in or out; a stop followed by a play is a cross-fade.
    // Fades run in real time, so a paused game does not hold the music.
    static constexpr float kMusicFadeSeconds = 0.5f;

    std::vector<MenuSound> sounds;
    std::vector<Music> musics;
    MusicIndex currentMusic = MusicIndex::None;  // the last music started

    // Nothing while the sound switch is off; else the first record of that index (none: nothing).
    // A second interface sound in the same frame cuts the first: a button plays its click and
    // then its handler may ask for a sound of its own (BACK, CHOOSE), which is the one heard.
    void PlaySound(MenuSoundIndex index);
    // Nothing while the music switch is off; else the first record of that index starts (fading
    // in) and becomes currentMusic. A music already playing goes on: callers stop it first.
    void PlayMusic(MusicIndex index);
    // Fades out the first record of currentMusic, also while music is switched off.
    void StopMusic();

    // The profile's switches, applied at once: turning one off silences every sound or music of
    // the manager immediately (no fade). Turning music on starts nothing by itself.
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);

    // The first record of an index, or null.
    MenuSound* FindSound(MenuSoundIndex index);
    Music* FindMusic(MusicIndex index);

    // Replaces the records and makes their players ("sound_i", "music_i" children); tests and
    // the authored table both come through here.
    void SetRecords(std::vector<MenuSound> soundRecords, std::vector<Music> musicRecords);
    // Reads the records of the authored table; bad entries are logged and left out.
    static void ReadRecords(std::string_view path, std::vector<MenuSound>& soundRecords,
                            std::vector<Music>& musicRecords);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MakePlayers();
    std::vector<bx::GameObject*> players_;
    static inline int liveManagers_ = 0;  // awake and not yet destroyed, in any world
    bool hooked_ = false;
    MenuSound* lastSound_ = nullptr;  // the interface sound started last, and in which frame
    uint64_t lastSoundFrame_ = 0;
};
