/*
 * Builds curling's sounds for the sample disc: the state's sample list, a wav for each label, and
 * the text lines of the group and stream lists. Samples and AddWavFiles walk the same family table
 * in the same order, so each listed sample gets a wav under the same label. GroupListLines lists
 * every sample from Samples and gathers them into the state's one group. The commentator's lines
 * come from a SampleVoiceLines that each method builds afresh the same way, so all three methods
 * see the same set.
 */
#include "Tools/SampleDisc/SampleCurlingSounds.h"

#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SampleDisc/SampleVoiceLines.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr uint32_t CURLING_SOUNDS_RATE = SampleSounds::SAMPLE_RATE;

// A numbered variant's label, "%s_%02d" as the game draws them.
std::string CurlingSoundsVariant(const char* name, int number) {
    // snprintf cuts a label that would pass 63 characters; the longest family here,
    // "WSD_CROWD_2D_DISAPPOINT" with "_04", fits. For example ("WSD_CURL_HIT_STONE", 2) gives
    // "WSD_CURL_HIT_STONE_02".
    char label[64];
    std::snprintf(label, sizeof(label), "%s_%02d", name, number);
    return label;
}

struct CurlingSoundsFamily {
    const char* name;
    int variants;
};

// The counts give 2 + 3 + 3 + 4 + 4 = 16 numbered samples, each numbered from 1 up to its family's
// count.
constexpr CurlingSoundsFamily CURLING_SOUNDS_FAMILIES[] = {{"WSD_CURL_SHOOT_STONE", 2},   {"WSD_CURL_HIT_STONE", 3},
                               {"WSD_CURL_HIT_RAIL", 3},      {"WSD_CROWD_2D_CHEER", 4},
                               {"WSD_CROWD_2D_DISAPPOINT", 4}};

// The commentator's lines of a match: the opening, a good and a poor end, and a throw's
// judgement (short of the hog line, a takeout, out of play, the centre, in the house).
constexpr const char* CURLING_SOUNDS_COMPETITION[] = {"CU"};
constexpr const char* CURLING_SOUNDS_VOICE_LINES[] = {"OP", "FG", "FB", "FF", "TA", "CE", "SS"};

SampleVoiceLines CurlingSoundsVoiceLines() {
    SampleVoiceLines lines(349.2f, 1.25f);
    lines.AddNumbered(CURLING_SOUNDS_COMPETITION, CURLING_SOUNDS_VOICE_LINES);
    return lines;
}

// Chooses a sound by the family's name, and the number moves the pitch or the noise's last
// argument so the variants differ. For example, the third stone hit plays 700 + 60 × 3 = 880 Hz
// with 1400 Hz.
std::vector<int16_t> CurlingSoundsFamilySound(const char* name, int number) {
    const float n = static_cast<float>(number);
    const std::string family = name;
    if (family == "WSD_CURL_SHOOT_STONE") {
        return ToneGenerator::Noise(0.5f, CURLING_SOUNDS_RATE, 0.5f, 0.2f, 30 + static_cast<uint32_t>(number));
    }
    if (family == "WSD_CURL_HIT_STONE") {
        return ToneGenerator::Chord({700.0f + 60.0f * n, 1400.0f}, 0.15f, CURLING_SOUNDS_RATE, 0.7f);
    }
    if (family == "WSD_CURL_HIT_RAIL") {
        return ToneGenerator::Chord({180.0f + 20.0f * n, 260.0f}, 0.2f, CURLING_SOUNDS_RATE, 0.7f);
    }
    if (family == "WSD_CROWD_2D_CHEER") {
        return ToneGenerator::Noise(1.5f, CURLING_SOUNDS_RATE, 0.5f, 0.8f, 40 + static_cast<uint32_t>(number));
    }
    // Any name not matched above falls through to this falling chord, the disappointment's: its
    // fourth variant plays 180 Hz and 167.7 Hz.
    return ToneGenerator::Chord({220.0f - 10.0f * n, 207.7f - 10.0f * n}, 0.8f, CURLING_SOUNDS_RATE, 0.4f);
}

// A stream list line names the stream twice, each in quotes: "X" gives "\"X\" \"X\"" and a
// newline.
std::string Quoted(const std::string& name) { return "\"" + name + "\" \"" + name + "\"\n"; }

}  // namespace

std::vector<SampleCurlingSounds::Sample> SampleCurlingSounds::Samples() {
    // The three fixed samples come before the numbered ones; only the two rumble loops loop.
    std::vector<Sample> samples = {{"WSD_CURL_LOOP", true}, {"WSD_CURL_BRUSH_LOOP", true}, {"WSD_COIN_TOSS", false}};
    for (const CurlingSoundsFamily& family : CURLING_SOUNDS_FAMILIES) {
        for (int number = 1; number <= family.variants; ++number) {
            samples.push_back({CurlingSoundsVariant(family.name, number), false});
        }
    }
    return samples;
}

void SampleCurlingSounds::AddWavFiles(SoundArchivePacker::WavFiles& files) {
    // The stone's rumble on the ice and the brooms' scratch loop without a fade.
    files["WSD_CURL_LOOP"] = SampleSounds::Wav(ToneGenerator::Noise(1.0f, CURLING_SOUNDS_RATE, 0.3f, 0.0f, 21));
    files["WSD_CURL_BRUSH_LOOP"] = SampleSounds::Wav(ToneGenerator::Noise(0.5f, CURLING_SOUNDS_RATE, 0.25f, 0.0f, 23));
    files["WSD_COIN_TOSS"] =
        SampleSounds::Wav(ToneGenerator::Chord({2093.0f, 3136.0f}, 0.3f, CURLING_SOUNDS_RATE, 0.5f));
    for (const CurlingSoundsFamily& family : CURLING_SOUNDS_FAMILIES) {
        for (int number = 1; number <= family.variants; ++number) {
            files[CurlingSoundsVariant(family.name, number)] =
                SampleSounds::Wav(CurlingSoundsFamilySound(family.name, number));
        }
    }
    // The ambience and the music are written under the stream labels GroupListLines lists as
    // streams, not as samples of the group.
    files[AMBIENCE] = SampleSounds::Wav(ToneGenerator::Noise(2.0f, CURLING_SOUNDS_RATE, 0.15f, 0.0f, 25, 2), 2);
    files[MUSIC] =
        SampleSounds::Wav(ToneGenerator::Chord({196.0f, 246.9f, 293.7f}, 2.0f, CURLING_SOUNDS_RATE, 0.3f, 2), 2);
    CurlingSoundsVoiceLines().AddWavFiles(files);
}

std::string SampleCurlingSounds::GroupListLines() {
    std::string text;
    std::string group = std::string("group ") + STATE_GROUP;
    for (const Sample& sample : Samples()) {
        // A looping sample's line ends in " loop"; the others end at the label.
        text += "sample " + sample.label + (sample.loop ? " loop\n" : "\n");
        group += " " + sample.label;
    }
    text += std::string("stream ") + AMBIENCE + " loop\n";
    text += std::string("stream ") + MUSIC + " loop\n";
    // The order is the samples, the two streams, the commentator's lines, then the group line
    // last, which holds only the samples from Samples.
    return text + CurlingSoundsVoiceLines().GroupListLines() + group + "\n";
}

std::string SampleCurlingSounds::StreamListLines() {
    return Quoted(AMBIENCE) + Quoted(MUSIC) + CurlingSoundsVoiceLines().StreamListLines();
}
