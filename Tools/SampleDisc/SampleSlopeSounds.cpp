/*
 * Describes and synthesises every sound of the slope races: the four discipline groups, the
 * riders' voice banks per language, the wind and music streams and the commentator's lines.
 * Groups() is the single source of group labels; AddWavFiles first stores the hand-made loops and
 * calls, then generates a clip for each group label still missing, deriving its kind and pitch
 * from the label itself. GroupListLines and StreamListLines walk the same tables to emit the
 * archive's text lists, so a label added to a group gets both a clip and a list line.
 */
#include "Tools/SampleDisc/SampleSlopeSounds.h"

#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SampleDisc/SampleVoiceLines.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

constexpr uint32_t SLOPE_SOUNDS_RATE = SampleSounds::SAMPLE_RATE;
// Male labels come first; AddWavFiles raises every female call four pitch steps.
constexpr const char* GENDERS[] = {"MALE", "FEMALE"};

// A sound played as one of several numbered variants ("%s_%02d"), and what each variant is.
struct Variants {
    const char* name;
    int count;
    // The kind picks the generator in VariantPcm.
    enum Kind { THUD, CLACK, CRUNCH } kind;
};

// The riders' calls and how many variants the game draws from.
constexpr Variants CALLS[] = {{"CRASH", 3, Variants::CRUNCH}, {"JUMP", 6, Variants::CLACK},
                              {"WIN", 7, Variants::CLACK},    {"LOSE", 3, Variants::THUD}};

constexpr Variants GATE_HIT{"WSD_SKI_SB_CRASH_RACE_GATE", 6, Variants::CLACK};

// "%02d" pads the number, so CRASH and 3 give "CRASH_03"; snprintf truncates anything past 127
// characters.
std::string SlopeSoundsNumbered(const char* name, int number) {
    char text[128];
    std::snprintf(text, sizeof(text), "%s_%02d", name, number);
    return text;
}

void AddVariants(std::vector<SampleSlopeSounds::Sound>& sounds, const Variants& variants) {
    // Variants are numbered from 1 to count inclusive.
    for (int i = 1; i <= variants.count; ++i) {
        sounds.push_back({SlopeSoundsNumbered(variants.name, i), false, 0.9f});
    }
}

// The loops of a discipline (an empty name for one it has not), then its one-shot variants.
SampleSlopeSounds::Group SlopeSoundsMakeGroup(const char* name, const char* settings, std::vector<const char*> loops,
                                   std::vector<Variants> variants) {
    // Every group gets its loops, then the three shared gate and boost calls, then its numbered
    // variants.
    SampleSlopeSounds::Group group{name, settings, {}};
    for (const char* loop : loops) {
        group.sounds.push_back({loop, true, 1.0f});
    }
    for (const char* call : {"WSD_GATE_GOOD", "WSD_GATE_FAIL", "WSD_BOOST"}) {
        group.sounds.push_back({call, false, 0.9f});
    }
    for (const Variants& set : variants) {
        AddVariants(group.sounds, set);
    }
    return group;
}

std::vector<uint8_t> SlopeSoundsWav(std::vector<int16_t> pcm) {
    return SampleSounds::Wav(std::move(pcm));
}

// Variant n of a kind: each a little higher, so that repeats are told apart.
std::vector<int16_t> VariantPcm(Variants::Kind kind, int n, uint32_t seed) {
    // Each step raises the pitch by 6%: variant 3 of a clack sounds at 1062 and 1593 Hz, and a
    // crunch lasts 0.05 + 0.03 = 0.08 s.
    const float shift = 1.0f + 0.06f * static_cast<float>(n);
    switch (kind) {
        case Variants::CLACK:
            return ToneGenerator::Chord({900.0f * shift, 1350.0f * shift}, 0.05f, SLOPE_SOUNDS_RATE, 0.6f);
        case Variants::THUD:
            return ToneGenerator::Chord({110.0f * shift, 165.0f * shift}, 0.08f, SLOPE_SOUNDS_RATE, 0.7f);
        // The default case covers CRUNCH.
        default:
            return ToneGenerator::Noise(0.05f + 0.01f * static_cast<float>(n), SLOPE_SOUNDS_RATE, 0.8f, 0.03f, seed);
    }
}

// Four chords, half a second each.
std::vector<int16_t> Tune(const std::vector<std::vector<float>>& chords) {
    std::vector<int16_t> pcm;
    for (const std::vector<float>& chord : chords) {
        // Chords are appended back to back, so four chords make a two-second tune.
        const std::vector<int16_t> part = ToneGenerator::Chord(chord, 0.5f, SLOPE_SOUNDS_RATE, 0.35f);
        pcm.insert(pcm.end(), part.begin(), part.end());
    }
    return pcm;
}

// The four tunes: two bright ones for the alpine races, two for the sleds.
std::vector<std::vector<uint8_t>> Tunes() {
    // Music entries index this vector by their tune number, so the order of these four tunes must
    // stay.
    return {SlopeSoundsWav(Tune({{196.0f, 246.9f, 293.7f}, {220.0f, 277.2f, 329.6f}, {246.9f, 293.7f, 370.0f},
                      {196.0f, 246.9f, 293.7f}})),
            SlopeSoundsWav(Tune({{174.6f, 220.0f, 261.6f}, {196.0f, 246.9f, 293.7f}, {164.8f, 207.7f, 246.9f},
                      {174.6f, 220.0f, 261.6f}})),
            SlopeSoundsWav(Tune({{261.6f, 329.6f, 392.0f}, {293.7f, 349.2f, 440.0f}, {329.6f, 392.0f, 493.9f},
                      {261.6f, 329.6f, 392.0f}})),
            SlopeSoundsWav(Tune({{233.1f, 293.7f, 349.2f}, {261.6f, 311.1f, 392.0f}, {207.7f, 261.6f, 311.1f},
                      {233.1f, 293.7f, 349.2f}}))};
}

// The commentator's race lines, a short call of two notes for each.
SampleVoiceLines RaceLines() {
    SampleVoiceLines lines(440.0f, 1.5f);
    lines.AddNumbered(SampleSlopeSounds::COMPETITION_IDS, SampleSlopeSounds::RACE_LINES);
    return lines;
}

// The wind and the music of the races, every stream by its name.
std::vector<std::string> StreamNames() {
    // The wind streams come first, then each music stream by name.
    std::vector<std::string> names(std::begin(SampleSlopeSounds::WIND_STREAMS), std::end(SampleSlopeSounds::WIND_STREAMS));
    for (const SampleSlopeSounds::Music& music : SampleSlopeSounds::MUSIC) {
        names.push_back(music.name);
    }
    return names;
}

}  // namespace

std::vector<SampleSlopeSounds::Group> SampleSlopeSounds::Groups() {
    const Variants skiCrash{"WSD_SKI_CRASH", 7, Variants::CRUNCH};
    const Variants boardCrash{"WSD_SNOWBOARD_CRASH", 7, Variants::CRUNCH};
    const Variants sledCrash{"WSD_SLED_CRASH", 7, Variants::CRUNCH};
    // The skiing and snowboarding groups each carry the gate hits; the sled group has no ice loop
    // and the tube group has only one loop.
    SampleSlopeSounds::Group skiing =
        SlopeSoundsMakeGroup("SkiingState", "SkiingStateSfx.txt", {"WSD_SKI_LOOP", "WSD_SKI_LOOP_ICE", "WSD_SKI_TURN_LOOP"},
                  {GATE_HIT, skiCrash, {"WSD_SKI_JUMP_LAND", 3, Variants::THUD}});
    // The level's own sounds, which every slope race has loaded with the skiing group so far.
    skiing.sounds.insert(skiing.sounds.end(), {{"SFX_GATE", false, 0.7f},
                                               {"SFX_CRASH", false, 0.9f},
                                               {"SFX_WIND", true, 0.4f},
                                               {"SFX_CROWD_CHEER", true, 0.6f}});
    return {
        skiing,
        SlopeSoundsMakeGroup("SnowboardingState", "SnowboardingStateSfx.txt", {"WSD_SB_LOOP", "WSD_SB_LOOP_ICE", "WSD_SB_TURN_LOOP"},
                  {GATE_HIT, boardCrash, {"WSD_SB_JUMP_LAND", 4, Variants::THUD}}),
        SlopeSoundsMakeGroup("SledState", "SledStateSfx.txt", {"WSD_SLED_LOOP", "WSD_SLED_TURN_LOOP"},
                  {sledCrash, {"WSD_SLED_JUMP_LAND", 4, Variants::THUD}, {"WSD_SLED_CRASH_OBSTACLE", 6, Variants::CRUNCH}}),
        SlopeSoundsMakeGroup("TobogganState", "TobogganStateSfx.txt", {"WSD_TOB_LOOP"},
                  {{"WSD_TOB_JUMP_LAND", 4, Variants::THUD},
                   {"WSD_TOBBOGAN_CRASH_OBSTACLE", 6, Variants::CRUNCH},
                   {"WSD_TOBBOGAN_CRASH_GENERIC", 6, Variants::CRUNCH}}),
    };
}

// Each language gets 2 × (3 + 6 + 7 + 3) = 38 labels, such as "WSD_ENG_FEMALE_WIN_07".
std::vector<std::string> SampleSlopeSounds::VoiceLabels(const char* language) {
    std::vector<std::string> labels;
    for (const char* gender : GENDERS) {
        for (const Variants& call : CALLS) {
            const std::string name = std::string("WSD_") + language + "_" + gender + "_" + call.name;
            for (int i = 1; i <= call.count; ++i) {
                labels.push_back(SlopeSoundsNumbered(name.c_str(), i));
            }
        }
    }
    return labels;
}

void SampleSlopeSounds::AddWavFiles(SoundArchivePacker::WavFiles& files) {
    // Each noise clip takes the next seed value, so no two noise clips share one.
    uint32_t seed = 101;
    // Snow hisses: the sliding loops steady noise, ice brighter over a whistle, turns louder.
    files["WSD_SKI_LOOP"] = SlopeSoundsWav(ToneGenerator::Noise(0.5f, SLOPE_SOUNDS_RATE, 0.3f, 0.0f, seed++));
    files["WSD_SB_LOOP"] = SlopeSoundsWav(ToneGenerator::Noise(0.5f, SLOPE_SOUNDS_RATE, 0.35f, 0.0f, seed++));
    files["WSD_SLED_LOOP"] = SlopeSoundsWav(ToneGenerator::Noise(0.5f, SLOPE_SOUNDS_RATE, 0.3f, 0.0f, seed++));
    files["WSD_TOB_LOOP"] = SlopeSoundsWav(ToneGenerator::Noise(0.5f, SLOPE_SOUNDS_RATE, 0.25f, 0.0f, seed++));
    // The ice loops are steady tones, which take no seed.
    files["WSD_SKI_LOOP_ICE"] = SlopeSoundsWav(ToneGenerator::Tone(2000.0f, 0.5f, SLOPE_SOUNDS_RATE, 0.2f));
    files["WSD_SB_LOOP_ICE"] = SlopeSoundsWav(ToneGenerator::Tone(1800.0f, 0.5f, SLOPE_SOUNDS_RATE, 0.2f));
    files["WSD_SKI_TURN_LOOP"] = SlopeSoundsWav(ToneGenerator::Noise(0.5f, SLOPE_SOUNDS_RATE, 0.5f, 0.0f, seed++));
    files["WSD_SB_TURN_LOOP"] = SlopeSoundsWav(ToneGenerator::Noise(0.5f, SLOPE_SOUNDS_RATE, 0.55f, 0.0f, seed++));
    files["WSD_SLED_TURN_LOOP"] = SlopeSoundsWav(ToneGenerator::Noise(0.5f, SLOPE_SOUNDS_RATE, 0.45f, 0.0f, seed++));
    files["WSD_GATE_GOOD"] = SlopeSoundsWav(ToneGenerator::Chord({784.0f, 988.0f, 1175.0f}, 0.25f, SLOPE_SOUNDS_RATE, 0.6f));
    files["WSD_GATE_FAIL"] = SlopeSoundsWav(ToneGenerator::Chord({196.0f, 208.0f}, 0.4f, SLOPE_SOUNDS_RATE, 0.7f));
    files["WSD_BOOST"] = SlopeSoundsWav(ToneGenerator::Chord({523.3f, 784.0f, 1046.5f}, 0.35f, SLOPE_SOUNDS_RATE, 0.6f));
    // Labels already stored above, and labels shared by several groups such as the gate hits, fail
    // the count check and are generated only once.
    for (const Group& group : Groups()) {
        for (const Sound& sound : group.sounds) {
            if (files.count(sound.label) == 0) {
                // The kind comes from the label: CRASH gives a crunch, LAND a thud and anything
                // else a clack, so the gate hits, whose label contains CRASH, come out as
                // crunches.
                const bool crunch = sound.label.find("CRASH") != std::string::npos;
                const bool thud = sound.label.find("LAND") != std::string::npos;
                // For a numbered label the last character is the variant's digit: "_07" gives 7.
                const int n = sound.label.back() - '0';
                files[sound.label] = SlopeSoundsWav(VariantPcm(crunch ? Variants::CRUNCH : thud ? Variants::THUD : Variants::CLACK,
                                                    n, seed++));
            }
        }
    }
    for (const VoiceBank& bank : VOICE_BANKS) {
        for (const std::string& label : VoiceLabels(bank.language)) {
            const bool female = label.find("FEMALE") != std::string::npos;
            const Variants::Kind kind = label.find("CRASH") != std::string::npos  ? Variants::CRUNCH
                                        : label.find("LOSE") != std::string::npos ? Variants::THUD
                                                                                  : Variants::CLACK;
            // A female call shifts four more steps: WIN_07 uses step 11, about 1.66 times the base
            // pitch.
            files[label] = SlopeSoundsWav(VariantPcm(kind, (label.back() - '0') + (female ? 4 : 0), seed++));
        }
    }
    for (const char* wind : WIND_STREAMS) {
        files[wind] = SlopeSoundsWav(ToneGenerator::Noise(0.5f, SLOPE_SOUNDS_RATE, 0.3f, 0.0f, seed++));
    }
    const std::vector<std::vector<uint8_t>> tunes = Tunes();
    for (const Music& music : MUSIC) {
        // Music entries that share a tune number get the same WAV bytes.
        files[music.name] = tunes[static_cast<std::size_t>(music.tune)];
    }
    RaceLines().AddWavFiles(files);
}

std::string SampleSlopeSounds::GroupLines(const std::vector<Group>& groups) {
    std::string text;
    for (const Group& group : groups) {
        text += std::string("group ") + group.name;
        for (const Sound& sound : group.sounds) {
            text += " " + sound.label;
        }
        text += "\n";
    }
    return text;
}

std::string SampleSlopeSounds::GroupListLines() {
    std::string samples;
    std::string groups;
    // The level's own four sounds are listed in advance so they get no sample line here; every
    // other label gets exactly one sample line, however many groups name it.
    std::vector<std::string> listed = {"SFX_GATE", "SFX_CRASH", "SFX_WIND", "SFX_CROWD_CHEER"};
    for (const Group& group : Groups()) {
        groups += std::string("group ") + group.name;
        for (const Sound& sound : group.sounds) {
            groups += " " + sound.label;
            if (std::find(listed.begin(), listed.end(), sound.label) == listed.end()) {
                listed.push_back(sound.label);
                // Loops are marked so that the archive plays them repeatedly.
                samples += "sample " + sound.label + (sound.loop ? " loop\n" : "\n");
            }
        }
        groups += "\n";
    }
    for (const VoiceBank& bank : VOICE_BANKS) {
        // Each voice bank becomes a group of its own whose labels are all samples.
        groups += std::string("group ") + bank.group;
        for (const std::string& label : VoiceLabels(bank.language)) {
            samples += "sample " + label + "\n";
            groups += " " + label;
        }
        groups += "\n";
    }
    for (const std::string& stream : StreamNames()) {
        samples += "stream " + stream + " loop\n";
    }
    // Sample and stream lines come first, then the commentator's list lines, then the group lines.
    return samples + RaceLines().GroupListLines() + groups;
}

std::string SampleSlopeSounds::StreamListLines() {
    std::string text;
    for (const std::string& stream : StreamNames()) {
        // Each stream is listed as a quoted pair of its name, followed by the commentator's
        // streams.
        text += "\"" + stream + "\" \"" + stream + "\"\n";
    }
    return text + RaceLines().StreamListLines();
}
