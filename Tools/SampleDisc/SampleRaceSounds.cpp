/*
 * Builds the race sounds' audio and the lines that list them in the sound archive's group and
 * stream lists. AddWavFiles fills the packer's map with tones and chords for the clicks,
 * countdown, pulse and boost, with two stereo phrases for the post-game music, and with the
 * commentator's lines. GroupListLines, SharedGroupLabels and StreamListLines write text for the
 * same labels. Each of these calls builds a fresh voice line set from the same tables, so the
 * audio and the lists name the same lines.
 */
#include "Tools/SampleDisc/SampleRaceSounds.h"

#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SampleDisc/SampleVoiceLines.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <cstdint>
#include <vector>

namespace {

// Taken from SampleSounds, so these sounds share the other sample sounds' rate.
constexpr uint32_t RACE_SOUNDS_SAMPLE_RATE = SampleSounds::SAMPLE_RATE;

// One chord of a phrase and how long it sounds.
struct Step {
    std::vector<float> chord;
    float seconds;
};

constexpr const char* RACE_SOUNDS_COMPETITIONS[] = {"SK_SL", "SK_SU", "SK_FR", "SK_DO", "SN_SL", "SN_SU", "SN_FR",
                                        "SN_DO", "SL_OB", "SL_TU", "BO",    "CU",    "BI"};
// Numbered lines of every competition: the checkpoint times and the ranking's medals.
constexpr const char* NUMBERED_LINES[] = {"IG", "IB", "IN", "MG", "MS", "MB"};
// Lines of no competition and no number: the pause menu tries the voice volume with them.
constexpr const char* PLAIN_LINES[] = {"SN_SU_OP_04", "SK_SU_OP_09", "SK_DO_OP_05"};

SampleVoiceLines RaceSoundsVoiceLines() {
    SampleVoiceLines lines(523.3f, 1.5f);
    // Every one of the 13 competitions is paired with the 6 numbered line kinds.
    lines.AddNumbered(RACE_SOUNDS_COMPETITIONS, NUMBERED_LINES);
    for (const char* situation : PLAIN_LINES) {
        lines.Add(situation);
    }
    return lines;
}

// Joins the steps' chords end to end in order, so the phrase lasts the sum of the steps' seconds,
// and each part is generated with the given channel count.
std::vector<int16_t> Phrase(const std::vector<Step>& steps, float level, uint32_t channels) {
    std::vector<int16_t> pcm;
    for (const Step& step : steps) {
        const std::vector<int16_t> part = ToneGenerator::Chord(step.chord, step.seconds, RACE_SOUNDS_SAMPLE_RATE, level, channels);
        pcm.insert(pcm.end(), part.begin(), part.end());
    }
    return pcm;
}

// A bright rise through C major to its full chord.
std::vector<int16_t> WonMusic() {
    // 0.3 + 0.3 + 0.3 + 1.2 gives a phrase of 2.1 seconds, in two channels.
    return Phrase({{{261.6f, 329.6f}, 0.3f},
                   {{329.6f, 392.0f}, 0.3f},
                   {{392.0f, 523.3f}, 0.3f},
                   {{261.6f, 329.6f, 392.0f, 523.3f}, 1.2f}},
                  0.4f, 2);
}

// A slow fall to A minor.
std::vector<int16_t> LostMusic() {
    // 0.4 × 3 + 1.2 gives 2.4 seconds, in two channels like the won music.
    return Phrase({{{440.0f, 523.3f}, 0.4f},
                   {{392.0f, 466.2f}, 0.4f},
                   {{349.2f, 415.3f}, 0.4f},
                   {{220.0f, 261.6f, 329.6f}, 1.2f}},
                  0.4f, 2);
}

}  // namespace

void SampleRaceSounds::AddWavFiles(SoundArchivePacker::WavFiles& files) {
    using Tone = ToneGenerator;
    // These keys must match SAMPLE_LABELS one for one, because the group lists are written from
    // that array and not from this map.
    files["WSD_CLICK"] = SampleSounds::Wav(Tone::Tone(1000.0f, 0.04f, RACE_SOUNDS_SAMPLE_RATE, 0.4f));
    files["WSD_HIGHLIGHT"] = SampleSounds::Wav(Tone::Tone(1500.0f, 0.03f, RACE_SOUNDS_SAMPLE_RATE, 0.25f));
    files["WSD_TYPE"] = SampleSounds::Wav(Tone::Tone(1800.0f, 0.025f, RACE_SOUNDS_SAMPLE_RATE, 0.3f));
    files["WSD_TYPE_DONE"] = SampleSounds::Wav(Tone::Chord({784.0f, 1175.0f}, 0.18f, RACE_SOUNDS_SAMPLE_RATE, 0.5f));
    files["WSD_COUNT"] = SampleSounds::Wav(Tone::Tone(660.0f, 0.2f, RACE_SOUNDS_SAMPLE_RATE, 0.6f));
    files["WSD_COUNT_END"] = SampleSounds::Wav(Tone::Chord({880.0f, 1320.0f}, 0.5f, RACE_SOUNDS_SAMPLE_RATE, 0.6f));
    files["WSD_HEART_BEAT_A"] = SampleSounds::Wav(Tone::Tone(60.0f, 0.12f, RACE_SOUNDS_SAMPLE_RATE, 0.9f));
    files["WSD_HEART_BEAT_B"] = SampleSounds::Wav(Tone::Tone(50.0f, 0.1f, RACE_SOUNDS_SAMPLE_RATE, 0.7f));
    files["WSD_BOOST_PICKUP"] =
        SampleSounds::Wav(Tone::Chord({988.0f, 1319.0f, 1976.0f}, 0.3f, RACE_SOUNDS_SAMPLE_RATE, 0.6f));
    // The channel count given to Wav must match the 2 that the phrases were generated with.
    files[WON_MUSIC] = SampleSounds::Wav(WonMusic(), 2);
    files[LOST_MUSIC] = SampleSounds::Wav(LostMusic(), 2);
    RaceSoundsVoiceLines().AddWavFiles(files);
}

std::string SampleRaceSounds::GroupListLines() {
    std::string text;
    // Sample lines come first and stream lines after them, as in "sample WSD_CLICK" followed by
    // "stream STRM_MUSIC_EVENTWON loop".
    for (const char* label : SAMPLE_LABELS) {
        text += std::string("sample ") + label + "\n";
    }
    text += std::string("stream ") + WON_MUSIC + " loop\n";
    text += std::string("stream ") + LOST_MUSIC + " loop\n";
    return text + RaceSoundsVoiceLines().GroupListLines();
}

std::string SampleRaceSounds::SharedGroupLabels() {
    std::string text;
    // For example, the result is " WSD_CLICK WSD_HIGHLIGHT …", with a space before each label and
    // none at the end.
    for (const char* label : SAMPLE_LABELS) {
        text += std::string(" ") + label;
    }
    return text;
}

std::string SampleRaceSounds::StreamListLines() { return RaceSoundsVoiceLines().StreamListLines(); }
