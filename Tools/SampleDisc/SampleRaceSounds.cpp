#include "Tools/SampleDisc/SampleRaceSounds.h"

#include "Tools/SampleDisc/SampleSounds.h"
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

// The commentator's lines the game plays, by the call that stands in for them.
struct VoiceLine {
    const char* situation;
    const char* label;
};

constexpr const char* LANGUAGES[] = {"ENG", "GER", "FRA", "ESP", "ITA"};
constexpr const char* COMPETITIONS[] = {"SK_SL", "SK_SU", "SK_FR", "SK_DO", "SN_SL", "SN_SU", "SN_FR",
                                        "SN_DO", "SL_OB", "SL_TU", "BO",    "CU",    "BI"};
// Numbered lines of a competition: the checkpoint times and the ranking's medals. The game
// looks for the next number that exists, so the first one stands for all.
constexpr VoiceLine NUMBERED_LINES[] = {{"IG", "STRM_VO_GOOD"}, {"IB", "STRM_VO_BAD"}, {"IN", "STRM_VO_NEUTRAL"},
                                        {"MG", "STRM_VO_GOOD"}, {"MS", "STRM_VO_GOOD"}, {"MB", "STRM_VO_GOOD"}};
// Lines of no competition and no number: the pause menu tries the voice volume with them.
constexpr const char* PLAIN_LINES[] = {"SN_SU_OP_04", "SK_SU_OP_09", "SK_DO_OP_05"};
constexpr const char* PLAIN_LINE_LABEL = "STRM_VO_NEUTRAL";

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

std::string Quoted(const std::string& name, const std::string& label) {
    return "\"" + name + "\" \"" + label + "\"\n";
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
    files["STRM_VO_GOOD"] = Wav(Phrase({{{523.3f}, 0.2f}, {{784.0f}, 0.3f}}, 0.5f, 1));
    files["STRM_VO_BAD"] = Wav(Phrase({{{392.0f}, 0.2f}, {{311.1f}, 0.3f}}, 0.5f, 1));
    files["STRM_VO_NEUTRAL"] = Wav(Phrase({{{440.0f}, 0.2f}, {{440.0f}, 0.3f}}, 0.5f, 1));
}

std::string SampleRaceSounds::GroupListLines() {
    std::string text;
    for (const char* label : SAMPLE_LABELS) {
        text += std::string("sample ") + label + "\n";
    }
    text += std::string("stream ") + WON_MUSIC + " loop\n";
    text += std::string("stream ") + LOST_MUSIC + " loop\n";
    for (const char* label : VOICE_LABELS) {
        text += std::string("stream ") + label + "\n";
    }
    return text;
}

std::string SampleRaceSounds::SharedGroupLabels() {
    std::string text;
    for (const char* label : SAMPLE_LABELS) {
        text += std::string(" ") + label;
    }
    return text;
}

std::string SampleRaceSounds::StreamListLines() {
    std::string text;
    for (const char* language : LANGUAGES) {
        const std::string prefix = std::string("STRM_VO_") + language + "_";
        for (const char* competition : COMPETITIONS) {
            for (const VoiceLine& line : NUMBERED_LINES) {
                text += Quoted(prefix + competition + "_" + line.situation + "_01", line.label);
            }
        }
        for (const char* situation : PLAIN_LINES) {
            text += Quoted(prefix + situation, PLAIN_LINE_LABEL);
        }
    }
    return text;
}
