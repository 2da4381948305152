/*
 * Builds the sounds of the skiing and snowboarding freestyle competitions. Groups() gives two
 * groups that share the same freestyle sounds and crowd variants and differ only in name, settings
 * file and their riding and turning loops. AddWavFiles synthesises a wav for each freestyle sound
 * and each tune, then adds the commentator's clips. GroupListLines and StreamListLines write the
 * text lists, declaring the freestyle sounds as samples and the tunes as looping streams. The
 * crowd families only get group entries here: they have no wav and no sample line in this code.
 */
#include "Tools/SampleDisc/SampleFreeStyleSounds.h"

#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SampleDisc/SampleVoiceLines.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <cstdint>
#include <cstdio>

namespace {

// Every wav made here uses the shared sample-disc rate.
constexpr uint32_t FREE_STYLE_SOUNDS_RATE = SampleSounds::SAMPLE_RATE;

// The sounds only the freestyle plays, declared here.
struct OwnSound {
    // The label is the wav's key in AddWavFiles and the sound's name in the groups and lists.
    const char* label;
    // Drives both the group entry's loop flag and the " loop" suffix on its sample line.
    bool loop;
};
// Each of these eight labels gets a wav in AddWavFiles. A new entry here would be listed as a
// sample and put in both groups, so it needs a wav there too.
constexpr OwnSound OWN_SOUNDS[] = {
    {"WSD_MOVE_COMPLETE", false},  {"WSD_PERFECT_LAUNCH", false},  {"WSD_COUNT_LOOP", true},
    {"WSD_CHEER_ONESHOT_01", false}, {"WSD_CHEER_ONESHOT_02", false}, {"WSD_CROWD_MED_LOOP", true},
    {"WSD_CROWD_HIGH_LOOP", true}, {"WSD_FREESTYLE_LAND", false},
};
// Declared by the curling's sounds, named in the freestyle groups too.
constexpr const char* FREE_STYLE_SOUNDS_CROWD_FAMILIES[] = {"WSD_CROWD_2D_CHEER", "WSD_CROWD_2D_DISAPPOINT"};
// Variants are numbered from 1, so each family gives four names, such as WSD_CROWD_2D_CHEER_01
// through _04.
constexpr int FREE_STYLE_SOUNDS_CROWD_VARIANTS = 4;
constexpr const char* MUSIC[] = {"STRM_MUSIC_BOBSLED2", "STRM_MUSIC_BOBSLED4"};
constexpr const char* FREE_STYLE_SOUNDS_COMPETITIONS[] = {"SK_FR", "SN_FR"};
// The commentator's lines of a jump: the opening, a good and a bad finish, a crash, a short and
// a long take-off.
constexpr const char* FREE_STYLE_SOUNDS_VOICE_LINES[] = {"OP", "FG", "FB", "CR", "JS", "JL"};

// Pads the number to two digits: ("WSD_CROWD_2D_CHEER", 3) gives "WSD_CROWD_2D_CHEER_03". snprintf
// cuts off any name longer than the 96-byte buffer.
std::string FreeStyleSoundsNumbered(const char* name, int number) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s_%02d", name, number);
    return text;
}

SampleSlopeSounds::Group MakeGroup(const char* name, const char* settings, const char* driveLoop,
                                   const char* turnLoop) {
    // The discipline's two loops come first with 1.0. Every sound added after them gets 0.9, so
    // each group ends with 2 + 8 + 8 = 18 entries.
    SampleSlopeSounds::Group group{name, settings, {{driveLoop, true, 1.0f}, {turnLoop, true, 1.0f}}};
    for (const OwnSound& sound : OWN_SOUNDS) {
        group.sounds.push_back({sound.label, sound.loop, 0.9f});
    }
    // Crowd variants are one-shots: each name is added with its loop flag false.
    for (const char* family : FREE_STYLE_SOUNDS_CROWD_FAMILIES) {
        for (int i = 1; i <= FREE_STYLE_SOUNDS_CROWD_VARIANTS; ++i) {
            group.sounds.push_back({FreeStyleSoundsNumbered(family, i), false, 0.9f});
        }
    }
    return group;
}

// The commentator's lines of both competitions, a short call of two notes for each.
SampleVoiceLines FreeStyleSoundsVoiceLines() {
    SampleVoiceLines lines(392.0f, 1.25f);
    lines.AddNumbered(FREE_STYLE_SOUNDS_COMPETITIONS, FREE_STYLE_SOUNDS_VOICE_LINES);
    return lines;
}

}  // namespace

std::vector<SampleSlopeSounds::Group> SampleFreeStyleSounds::Groups() {
    // Each discipline passes its own settings file and loop names; everything else in the group is
    // shared.
    return {MakeGroup("SkiingFreestyleState", "SkiingFreestyleStateSfx.txt", "WSD_SKI_LOOP", "WSD_SKI_TURN_LOOP"),
            MakeGroup("SnowboardingFreestyleState", "SnowboardingFreestyleStateSfx.txt", "WSD_SB_LOOP",
                      "WSD_SB_TURN_LOOP")};
}

void SampleFreeStyleSounds::AddWavFiles(SoundArchivePacker::WavFiles& files) {
    // A rising triad for a completed move, a bright fanfare for the perfect launch, a ticking
    // loop while points count, and the crowd's murmur and roar.
    files["WSD_MOVE_COMPLETE"] =
        SampleSounds::Wav(ToneGenerator::Chord({659.3f, 830.6f, 987.8f}, 0.25f, FREE_STYLE_SOUNDS_RATE, 0.6f));
    files["WSD_PERFECT_LAUNCH"] =
        SampleSounds::Wav(ToneGenerator::Chord({523.3f, 659.3f, 784.0f, 1046.5f}, 0.5f, FREE_STYLE_SOUNDS_RATE, 0.6f));
    files["WSD_COUNT_LOOP"] = SampleSounds::Wav(ToneGenerator::Tone(1500.0f, 0.05f, FREE_STYLE_SOUNDS_RATE, 0.3f));
    files["WSD_CHEER_ONESHOT_01"] =
        SampleSounds::Wav(ToneGenerator::Noise(0.8f, FREE_STYLE_SOUNDS_RATE, 0.5f, 0.6f, 61));
    files["WSD_CHEER_ONESHOT_02"] =
        SampleSounds::Wav(ToneGenerator::Noise(1.0f, FREE_STYLE_SOUNDS_RATE, 0.5f, 0.7f, 62));
    files["WSD_CROWD_MED_LOOP"] = SampleSounds::Wav(ToneGenerator::Noise(1.0f, FREE_STYLE_SOUNDS_RATE, 0.2f, 0.0f, 63));
    files["WSD_CROWD_HIGH_LOOP"] =
        SampleSounds::Wav(ToneGenerator::Noise(1.0f, FREE_STYLE_SOUNDS_RATE, 0.4f, 0.0f, 64));
    files["WSD_FREESTYLE_LAND"] =
        SampleSounds::Wav(ToneGenerator::Chord({98.0f, 147.0f}, 0.15f, FREE_STYLE_SOUNDS_RATE, 0.7f));
    // The tunes are stored under the same names the stream list quotes, so each stream line
    // matches a wav.
    files["STRM_MUSIC_BOBSLED2"] =
        SampleSounds::Wav(ToneGenerator::Chord({220.0f, 277.2f, 329.6f}, 2.0f, FREE_STYLE_SOUNDS_RATE, 0.35f, 2), 2);
    files["STRM_MUSIC_BOBSLED4"] =
        SampleSounds::Wav(ToneGenerator::Chord({246.9f, 311.1f, 370.0f}, 2.0f, FREE_STYLE_SOUNDS_RATE, 0.35f, 2), 2);
    // The voice lines are rebuilt on every call with the same arguments, so the clips made here
    // match the names that the two list methods write.
    FreeStyleSoundsVoiceLines().AddWavFiles(files);
}

std::string SampleFreeStyleSounds::GroupListLines() {
    std::string text;
    for (const OwnSound& sound : OWN_SOUNDS) {
        // For example, "sample WSD_COUNT_LOOP loop" or "sample WSD_MOVE_COMPLETE".
        text += std::string("sample ") + sound.label + (sound.loop ? " loop\n" : "\n");
    }
    for (const char* music : MUSIC) {
        text += std::string("stream ") + music + " loop\n";
    }
    // Samples come first, then the streams, then the commentator's entries, and the group lines
    // last.
    text += FreeStyleSoundsVoiceLines().GroupListLines();
    text += SampleSlopeSounds::GroupLines(Groups());
    return text;
}

std::string SampleFreeStyleSounds::StreamListLines() {
    std::string text;
    for (const char* music : MUSIC) {
        // Writes each tune's name twice, quoted: "STRM_MUSIC_BOBSLED2" "STRM_MUSIC_BOBSLED2".
        text += std::string("\"") + music + "\" \"" + music + "\"\n";
    }
    return text + FreeStyleSoundsVoiceLines().StreamListLines();
}
