/*
 * Builds biathlon's sounds for the sample disc from synthesized tones and noise, all at the shared
 * sample rate. The FAMILIES table drives three walks: Groups lists every numbered variant in the
 * state's group, AddWavFiles generates a WAV for each, and GroupListLines writes a sample line for
 * each, so names agree across the group, the archive and the list. The crowd's families appear
 * only in Groups, and reach the group list only through its group lines. The commentator's lines
 * are built afresh by VoiceLines in each of the three callers that need them.
 */
#include "Tools/SampleDisc/SampleBiathlonSounds.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SampleDisc/SampleVoiceLines.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr uint32_t RATE = SampleSounds::SAMPLE_RATE;

// A sound the game draws as one of several numbered variants ("%s_%02d"), and what it is.
struct Family {
    // The base name; BiathlonVariant appends the variant's number to it.
    const char* name;
    int variants;
    // Picks the recipe FamilySound uses for every variant of the family.
    enum Kind { SWISH, CRUNCH, GASP, CLANK, THUD, CRACK } kind;
};
// Variants are numbered from 1 to the count: WSD_BA_SHOOT with 2 gives WSD_BA_SHOOT_01 and
// WSD_BA_SHOOT_02.
constexpr Family FAMILIES[] = {
    {"WSD_BA_STEP", BiathlonCharacter::STEP_VARIANTS, Family::SWISH},
    {"WSD_BA_STEP_UPHILL_A", BiathlonCharacter::STEP_VARIANTS, Family::SWISH},
    {"WSD_BA_STEP_UPHILL_B", BiathlonCharacter::STEP_VARIANTS, Family::SWISH},
    {"WSD_BLATHLETE_CRASH_SNOW", BiathlonCharacter::CRASH_VARIANTS, Family::CRUNCH},
    {"WSD_CROWD_2D_GASP", BiathlonCharacter::CRASH_VARIANTS, Family::GASP},
    {"WSD_BA_HIT_TARGET", 5, Family::CLANK},
    {"WSD_BA_MISS_TARGET", 3, Family::THUD},
    {"WSD_BA_SHOOT", 2, Family::CRACK},
};
// A single sound without numbered variants, listed and generated apart from the families.
constexpr const char* RELOAD = "WSD_BA_RELOAD_RIFLE";
// Declared by curling's sounds, named in biathlon's group too.
constexpr const char* CROWD_FAMILIES[] = {"WSD_CROWD_2D_CHEER", "WSD_CROWD_2D_DISAPPOINT"};
// Four each, WSD_CROWD_2D_CHEER_01 to _04; no WAV is made for them here.
constexpr int CROWD_VARIANTS = 4;

// The commentator's biathlon lines: the opening, a good and a poor result, a fall, all five
// plates hit, a hit, all five missed, a miss, a downhill run without a fall and one with
// several, and the first three checkpoints passed in good or bad time.
constexpr const char* VOICE_SITUATIONS[] = {"OP", "FG", "FB", "CR", "5H", "HI", "5M", "MI", "BA",
                                            "BB", "1G", "1B", "2G", "2B", "3G", "3B"};

// Two digits at least, zero-padded: ("WSD_BA_HIT_TARGET", 3) gives "WSD_BA_HIT_TARGET_03";
// snprintf cuts a longer label at 95 characters.
std::string BiathlonVariant(const char* name, int number) {
    char label[96];
    std::snprintf(label, sizeof(label), "%s_%02d", name, number);
    return label;
}

// The commentator's biathlon lines, a short call of two notes for each.
SampleVoiceLines VoiceLines() {
    static constexpr const char* COMPETITIONS[] = {"BI"};
    // AddNumbered pairs the one competition "BI" with each of the situations.
    SampleVoiceLines lines(349.2f, 1.25f);
    lines.AddNumbered(COMPETITIONS, VOICE_SITUATIONS);
    return lines;
}

std::vector<int16_t> FamilySound(Family::Kind kind, int number) {
    const float n = static_cast<float>(number);
    // Gives each kind a block of 16 seeds: CRUNCH (kind 1) variant 2 uses 200 + 16 + 2 = 218, so
    // no two noise variants share one while variants stay below 16.
    const uint32_t seed = 200 + static_cast<uint32_t>(kind) * 16 + static_cast<uint32_t>(number);
    switch (kind) {
    case Family::SWISH:
        return ToneGenerator::Noise(0.2f, RATE, 0.35f, 0.06f, seed);
    case Family::CRUNCH:
        return ToneGenerator::Noise(0.6f, RATE, 0.7f, 0.2f, seed);
    case Family::GASP:
        return ToneGenerator::Noise(0.9f, RATE, 0.4f, 0.5f, seed);
    case Family::CLANK:
        // Each variant raises the first tone by 40: variant 1 gives 1358.5, variant 5 gives
        // 1518.5, against a fixed 2637.
        return ToneGenerator::Chord({1318.5f + 40.0f * n, 2637.0f}, 0.3f, RATE, 0.6f);
    case Family::THUD:
        // Variant 1 gives 120 over a fixed 165, each further one 10 higher.
        return ToneGenerator::Chord({110.0f + 10.0f * n, 165.0f}, 0.2f, RATE, 0.6f);
    case Family::CRACK:
        return ToneGenerator::Noise(0.25f, RATE, 0.9f, 0.04f, seed);
    }
    // Reached only by a kind outside the switch; the result is an empty sample.
    return {};
}

// The name twice, each in double quotes: "X" "X" and a newline.
std::string Quoted(const std::string& name) { return "\"" + name + "\" \"" + name + "\"\n"; }

}  // namespace

// The loop sound is the only one flagged true; every other entry, family or crowd, gets false and
// 0.9.
std::vector<SampleSlopeSounds::Group> SampleBiathlonSounds::Groups() {
    SampleSlopeSounds::Group group{STATE_GROUP,
                                   "BiathlonStateSfx.txt",
                                   {{BiathlonSkiingCharacterController::LOOP_SOUND, true, 0.8f}, {RELOAD, false, 0.9f}}};
    for (const Family& family : FAMILIES) {
        for (int number = 1; number <= family.variants; ++number) {
            group.sounds.push_back({BiathlonVariant(family.name, number), false, 0.9f});
        }
    }
    for (const char* family : CROWD_FAMILIES) {
        for (int number = 1; number <= CROWD_VARIANTS; ++number) {
            group.sounds.push_back({BiathlonVariant(family, number), false, 0.9f});
        }
    }
    return {group};
}

// Writes into the map by name, replacing any entry already under that name.
void SampleBiathlonSounds::AddWavFiles(SoundArchivePacker::WavFiles& files) {
    // The skis' hiss, steady so the loop has no seam, and the rifle's two clicks of the bolt.
    files[BiathlonSkiingCharacterController::LOOP_SOUND] =
        SampleSounds::Wav(ToneGenerator::Noise(0.5f, RATE, 0.2f, 0.0f, 191));
    files[RELOAD] = SampleSounds::Wav(ToneGenerator::Chord({2400.0f, 3100.0f}, 0.12f, RATE, 0.6f));
    for (const Family& family : FAMILIES) {
        for (int number = 1; number <= family.variants; ++number) {
            files[BiathlonVariant(family.name, number)] = SampleSounds::Wav(FamilySound(family.kind, number));
        }
    }
    // Unlike the samples, both streams pass 2 to the generator and to Wav.
    files[BiathlonState::AMBIENCE_STREAM] = SampleSounds::Wav(ToneGenerator::Noise(2.0f, RATE, 0.15f, 0.0f, 193, 2), 2);
    files[BiathlonState::MUSIC] =
        SampleSounds::Wav(ToneGenerator::Chord({174.6f, 220.0f, 261.6f}, 2.0f, RATE, 0.3f, 2), 2);
    VoiceLines().AddWavFiles(files);
}

// The loop sound and both streams carry " loop"; the commentator's lines follow the streams, and
// the group lines come last.
std::string SampleBiathlonSounds::GroupListLines() {
    std::string text = std::string("sample ") + BiathlonSkiingCharacterController::LOOP_SOUND + " loop\n" + "sample " +
                       RELOAD + "\n";
    for (const Family& family : FAMILIES) {
        for (int number = 1; number <= family.variants; ++number) {
            text += "sample " + BiathlonVariant(family.name, number) + "\n";
        }
    }
    text += std::string("stream ") + BiathlonState::AMBIENCE_STREAM + " loop\n";
    text += std::string("stream ") + BiathlonState::MUSIC + " loop\n";
    text += VoiceLines().GroupListLines();
    text += SampleSlopeSounds::GroupLines(Groups());
    return text;
}

// Only the ambience, the music and the voice lines are streams; every other sound here is a
// sample.
std::string SampleBiathlonSounds::StreamListLines() {
    return Quoted(BiathlonState::AMBIENCE_STREAM) + Quoted(BiathlonState::MUSIC) + VoiceLines().StreamListLines();
}
