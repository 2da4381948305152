#include "Tools/SampleDisc/SampleRaceSounds.h"

#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SampleDisc/SampleVoiceLines.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t SAMPLE_RATE = SampleSounds::SAMPLE_RATE;

// One chord of a phrase and how long it sounds.
struct Step {
    std::vector<float> chord;
    float seconds;
};

constexpr const char* COMPETITIONS[] = {"SK_SL", "SK_SU", "SK_FR", "SK_DO", "SN_SL", "SN_SU", "SN_FR",
                                        "SN_DO", "SL_OB", "SL_TU", "BO",    "CU",    "BI"};
// Numbered lines of every competition: the checkpoint times and the ranking's medals.
constexpr const char* NUMBERED_LINES[] = {"IG", "IB", "IN", "MG", "MS", "MB"};
// Lines of no competition and no number: the pause menu tries the voice volume with them.
constexpr const char* PLAIN_LINES[] = {"SN_SU_OP_04", "SK_SU_OP_09", "SK_DO_OP_05"};

SampleVoiceLines VoiceLines() {
    SampleVoiceLines lines(523.3f, 1.5f);
    lines.AddNumbered(COMPETITIONS, NUMBERED_LINES);
    for (const char* situation : PLAIN_LINES) {
        lines.Add(situation);
    }
    return lines;
}

std::vector<uint8_t> Wav(std::vector<int16_t> pcm, uint32_t channels = 1) {
    return SampleSounds::Wav(std::move(pcm), channels);
}

std::vector<int16_t> Phrase(const std::vector<Step>& steps, float level, uint32_t channels) {
    std::vector<int16_t> pcm;
    for (const Step& step : steps) {
        const std::vector<int16_t> part = ToneGenerator::Chord(step.chord, step.seconds, SAMPLE_RATE, level, channels);
        pcm.insert(pcm.end(), part.begin(), part.end());
    }
    return pcm;
}

// A bright rise through C major to its full chord.
std::vector<int16_t> WonMusic() {
    return Phrase({{{261.6f, 329.6f}, 0.3f},
                   {{329.6f, 392.0f}, 0.3f},
                   {{392.0f, 523.3f}, 0.3f},
                   {{261.6f, 329.6f, 392.0f, 523.3f}, 1.2f}},
                  0.4f, 2);
}

// A slow fall to A minor.
std::vector<int16_t> LostMusic() {
    return Phrase({{{440.0f, 523.3f}, 0.4f},
                   {{392.0f, 466.2f}, 0.4f},
                   {{349.2f, 415.3f}, 0.4f},
                   {{220.0f, 261.6f, 329.6f}, 1.2f}},
                  0.4f, 2);
}

}  // namespace

void SampleRaceSounds::AddWavFiles(SoundArchivePacker::WavFiles& files) {
    using Tone = ToneGenerator;
    files["WSD_CLICK"] = Wav(Tone::Tone(1000.0f, 0.04f, SAMPLE_RATE, 0.4f));
    files["WSD_HIGHLIGHT"] = Wav(Tone::Tone(1500.0f, 0.03f, SAMPLE_RATE, 0.25f));
    files["WSD_TYPE"] = Wav(Tone::Tone(1800.0f, 0.025f, SAMPLE_RATE, 0.3f));
    files["WSD_TYPE_DONE"] = Wav(Tone::Chord({784.0f, 1175.0f}, 0.18f, SAMPLE_RATE, 0.5f));
    files["WSD_COUNT"] = Wav(Tone::Tone(660.0f, 0.2f, SAMPLE_RATE, 0.6f));
    files["WSD_COUNT_END"] = Wav(Tone::Chord({880.0f, 1320.0f}, 0.5f, SAMPLE_RATE, 0.6f));
    files["WSD_HEART_BEAT_A"] = Wav(Tone::Tone(60.0f, 0.12f, SAMPLE_RATE, 0.9f));
    files["WSD_HEART_BEAT_B"] = Wav(Tone::Tone(50.0f, 0.1f, SAMPLE_RATE, 0.7f));
    files["WSD_BOOST_PICKUP"] = Wav(Tone::Chord({988.0f, 1319.0f, 1976.0f}, 0.3f, SAMPLE_RATE, 0.6f));
    files[WON_MUSIC] = Wav(WonMusic(), 2);
    files[LOST_MUSIC] = Wav(LostMusic(), 2);
    VoiceLines().AddWavFiles(files);
}

std::string SampleRaceSounds::GroupListLines() {
    std::string text;
    for (const char* label : SAMPLE_LABELS) {
        text += std::string("sample ") + label + "\n";
    }
    text += std::string("stream ") + WON_MUSIC + " loop\n";
    text += std::string("stream ") + LOST_MUSIC + " loop\n";
    return text + VoiceLines().GroupListLines();
}

std::string SampleRaceSounds::SharedGroupLabels() {
    std::string text;
    for (const char* label : SAMPLE_LABELS) {
        text += std::string(" ") + label;
    }
    return text;
}

std::string SampleRaceSounds::StreamListLines() { return VoiceLines().StreamListLines(); }
