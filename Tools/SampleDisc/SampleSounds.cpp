#include "Tools/SampleDisc/SampleSounds.h"

#include "Console/os/HostAllocScope.h"
#include "Tools/SampleDisc/SampleBiathlonSounds.h"
#include "Tools/SampleDisc/SampleBobsledRace.h"
#include "Tools/SampleDisc/SampleCeremonySounds.h"
#include "Tools/SampleDisc/SampleCurlingSounds.h"
#include "Tools/SampleDisc/SampleFreeStyleSounds.h"
#include "Tools/SampleDisc/SampleSlopeSounds.h"
#include "Tools/SoundArchive/SoundArchivePacker.h"
#include "Tools/SoundArchive/ToneGenerator.h"
#include "Tools/SoundArchive/WavFile.h"

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t SOUNDS_SAMPLE_RATE = SampleSounds::SAMPLE_RATE;

// Chords of two seconds each, in stereo.
std::vector<int16_t> Progression(const std::vector<std::vector<float>>& chords) {
    std::vector<int16_t> pcm;
    for (const std::vector<float>& chord : chords) {
        const std::vector<int16_t> part = ToneGenerator::Chord(chord, 2.0f, SOUNDS_SAMPLE_RATE, 0.4f, 2);
        pcm.insert(pcm.end(), part.begin(), part.end());
    }
    return pcm;
}

SoundArchivePacker::WavFiles MakeWavFiles() {
    using Tone = ToneGenerator;
    SoundArchivePacker::WavFiles files;
    files["SFX_MENU_MOVE"] = SampleSounds::Wav(Tone::Tone(880.0f, 0.06f, SOUNDS_SAMPLE_RATE, 0.5f));
    files["SFX_MENU_SELECT"] = SampleSounds::Wav(Tone::Chord({660.0f, 990.0f}, 0.15f, SOUNDS_SAMPLE_RATE, 0.6f));
    files["SFX_MENU_BACK"] = SampleSounds::Wav(Tone::Tone(440.0f, 0.12f, SOUNDS_SAMPLE_RATE, 0.5f));
    files["SFX_GATE"] = SampleSounds::Wav(Tone::Tone(1200.0f, 0.05f, SOUNDS_SAMPLE_RATE, 0.5f));
    files["SFX_CRASH"] = SampleSounds::Wav(Tone::Noise(0.6f, SOUNDS_SAMPLE_RATE, 0.8f, 0.15f, 7));
    files["SFX_WIND"] = SampleSounds::Wav(Tone::Noise(2.0f, SOUNDS_SAMPLE_RATE, 0.2f, 0.0f, 11));
    files["SFX_CROWD_CHEER"] = SampleSounds::Wav(Tone::Noise(2.0f, SOUNDS_SAMPLE_RATE, 0.35f, 0.0f, 13));
    files["SFX_CROWD_APPLAUSE"] = SampleSounds::Wav(Tone::Noise(1.5f, SOUNDS_SAMPLE_RATE, 0.5f, 0.5f, 17));
    // A calm walk through C major and A minor under the main menu, longer than the other loops so
    // that a player choosing a character does not hear it come round every few seconds. Streamed
    // from a file of its own, as the race's music is: in the archive it would not fit the memory
    // the game loads the archive into.
    files[SampleSounds::MENU_MUSIC] = SampleSounds::Wav(
        Progression({{261.6f, 329.6f, 392.0f},
                     {196.0f, 246.9f, 392.0f},
                     {220.0f, 261.6f, 329.6f},
                     {174.6f, 261.6f, 349.2f},
                     {261.6f, 329.6f, 392.0f},
                     {174.6f, 220.0f, 349.2f},
                     {196.0f, 293.7f, 392.0f},
                     {196.0f, 246.9f, 293.7f}}),
        2);
    files["STRM_MENU"] = SampleSounds::Wav(
        Progression(
            {{261.6f, 329.6f, 392.0f}, {220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}, {196.0f, 246.9f, 293.7f}}),
        2);
    files["STRM_RACE"] = SampleSounds::Wav(
        Progression(
            {{146.8f, 220.0f, 293.7f}, {164.8f, 246.9f, 329.6f}, {130.8f, 196.0f, 261.6f}, {146.8f, 220.0f, 293.7f}}),
        2);
    SampleRaceSounds::AddWavFiles(files);
    SampleSlopeSounds::AddWavFiles(files);
    SampleBobsledRace::AddWavFiles(files);
    SampleCurlingSounds::AddWavFiles(files);
    SampleCeremonySounds::AddWavFiles(files);
    SampleFreeStyleSounds::AddWavFiles(files);
    SampleBiathlonSounds::AddWavFiles(files);
    return files;
}

}  // namespace

std::string SampleSounds::GroupList() {
    return std::string("# The sample disc's sounds: samples load with the groups of the game states.\n") +
           "sample SFX_MENU_MOVE\n"
           "sample SFX_MENU_SELECT\n"
           "sample SFX_MENU_BACK\n"
           "sample SFX_GATE\n"
           "sample SFX_CRASH\n"
           "sample SFX_WIND loop\n"
           "sample SFX_CROWD_CHEER loop\n"
           "sample SFX_CROWD_APPLAUSE\n"
           "stream " + std::string(MENU_MUSIC) + " loop external Streams/" + MENU_MUSIC + ".pcm\n"
           "stream STRM_MENU loop\n"
           "stream STRM_RACE loop external Streams/STRM_RACE.pcm\n" +
           SampleRaceSounds::GroupListLines() + SampleSlopeSounds::GroupListLines() +
           SampleBobsledRace::GroupListLines() +
           SampleCurlingSounds::GroupListLines() + SampleCeremonySounds::GroupListLines() +
           SampleFreeStyleSounds::GroupListLines() +
           SampleBiathlonSounds::GroupListLines() +
           "group Shared SFX_MENU_MOVE SFX_MENU_SELECT SFX_MENU_BACK" + SampleRaceSounds::SharedGroupLabels() +
           SampleBobsledRace::SharedGroupLabels() +
           "\n"
           "group LogoState\n"
           "group MainMenuState SFX_MENU_MOVE SFX_MENU_SELECT SFX_MENU_BACK\n"
           "group ShowcaseSnowState SFX_WIND\n"
           "group ShowcaseIceState SFX_WIND\n";
}

std::vector<uint8_t> SampleSounds::Wav(std::vector<int16_t> pcm, uint32_t channels) {
    WavFile wav;
    wav.channels = channels;
    wav.sampleRate = SOUNDS_SAMPLE_RATE;
    wav.pcm = std::move(pcm);
    return wav.Serialize();
}

bool SampleSounds::Write(const std::filesystem::path& root, std::string& error) {
    // Packing holds every sound two or three times over: a tool's work for the host's memory,
    // not the console's arenas of a program that builds the disc before it runs.
    const HostAllocScope host;
    return SoundArchivePacker::PackFiles(MakeWavFiles(), GroupList(), root / ARCHIVE, error);
}
