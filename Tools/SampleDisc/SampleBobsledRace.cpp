/*
 * Generates the bobsled race's sounds as synthetic tones and writes the text lines that list them
 * for the sound archive. AddWavFiles keys each wav by the same labels that SOUNDS and STREAMS
 * hold, so the files and the list lines match. The commentator's lines come from a
 * SampleVoiceLines built the same way on every call, so AddWavFiles, GroupListLines and
 * StreamListLines all describe the same voice files.
 */
#include "Tools/SampleDisc/SampleBobsledRace.h"

#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SampleDisc/SampleVoiceLines.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t SAMPLE_RATE = SampleSounds::SAMPLE_RATE;
// The commentator's bobsled lines: the opening, a fast and a regular start, a good and a poor
// finish.
constexpr const char* COMPETITION[] = {"BO"};
// Each code is numbered under the single competition code by AddNumbered.
constexpr const char* VOICE_LINES[] = {"OP", "FS", "RS", "FG", "FB"};

// Built anew on each call from the same constants, so every caller gets identical lines without
// shared state.
SampleVoiceLines BobsledRaceVoiceLines() {
    SampleVoiceLines lines(466.2f, 1.5f);
    lines.AddNumbered(COMPETITION, VOICE_LINES);
    return lines;
}

// Takes the first vector by value, so it can grow it and hand it back without touching the
// caller's; used to play one chord after another in a single stream.
std::vector<int16_t> Append(std::vector<int16_t> first, const std::vector<int16_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

void SampleBobsledRace::AddWavFiles(SoundArchivePacker::WavFiles& files) {
    using Tone = ToneGenerator;
    // The runners hiss, the curve scrapes higher; both loop seamlessly.
    files["WSD_BOB_LOOP"] = SampleSounds::Wav(Tone::Noise(1.0f, SAMPLE_RATE, 0.3f, 0.0f, 23));
    files["WSD_BOB_TURN_LOOP"] = SampleSounds::Wav(Tone::Chord({1800.0f, 2400.0f}, 1.0f, SAMPLE_RATE, 0.2f));
    // The fixed "0" in the label gives two digits only while the variant stays below 10. Each
    // variant's first argument grows by 0.05 and its seed by one: variant 3 gets 0.55 and seed 32.
    for (int variant = 1; variant <= 5; ++variant) {
        const std::string label = "WSD_CRASH_0" + std::to_string(variant);
        files[label] = SampleSounds::Wav(Tone::Noise(0.4f + 0.05f * static_cast<float>(variant), SAMPLE_RATE, 0.8f,
                                                     0.12f, static_cast<uint32_t>(29 + variant)));
    }
    files["STRM_AMB_BOB_WIND_LOOP"] = SampleSounds::Wav(Tone::Noise(2.0f, SAMPLE_RATE, 0.25f, 0.0f, 37), 2);
    files["STRM_MUSIC_BOBSLED1"] =
        SampleSounds::Wav(Append(Tone::Chord({196.0f, 246.9f, 293.7f}, 2.0f, SAMPLE_RATE, 0.4f, 2),
                                 Tone::Chord({220.0f, 277.2f, 329.6f}, 2.0f, SAMPLE_RATE, 0.4f, 2)),
                          2);
    files["STRM_MUSIC_BOBSLED3"] =
        SampleSounds::Wav(Append(Tone::Chord({174.6f, 220.0f, 261.6f}, 2.0f, SAMPLE_RATE, 0.4f, 2),
                                 Tone::Chord({196.0f, 246.9f, 293.7f}, 2.0f, SAMPLE_RATE, 0.4f, 2)),
                          2);
    BobsledRaceVoiceLines().AddWavFiles(files);
}

std::string SampleBobsledRace::GroupListLines() {
    std::string text;
    // Samples get " loop" only when flagged in SOUNDS. Every stream line is marked loop, whatever
    // its name.
    for (const Sound& sound : SOUNDS) {
        text += std::string("sample ") + sound.label + (sound.loop ? " loop\n" : "\n");
    }
    for (const char* stream : STREAMS) {
        text += std::string("stream ") + stream + " loop\n";
    }
    return text + BobsledRaceVoiceLines().GroupListLines();
}

// Each label is preceded by a space, so the result can follow other labels directly: the first two
// entries give " WSD_BOB_LOOP WSD_BOB_TURN_LOOP".
std::string SampleBobsledRace::SharedGroupLabels() {
    std::string text;
    for (const Sound& sound : SOUNDS) {
        text += std::string(" ") + sound.label;
    }
    return text;
}

std::string SampleBobsledRace::StreamListLines() {
    std::string text;
    for (const char* stream : STREAMS) {
        // Each stream is written twice, quoted, on one line: "STRM_MUSIC_BOBSLED1"
        // "STRM_MUSIC_BOBSLED1".
        text += std::string("\"") + stream + "\" \"" + stream + "\"\n";
    }
    return text + BobsledRaceVoiceLines().StreamListLines();
}
