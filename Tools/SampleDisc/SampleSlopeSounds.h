#pragma once
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include <string>
#include <vector>

// The sample disc's sounds of the slope races: the four sound groups the race state loads by
// discipline (skiing, snowboarding, the sled race and the tube race) with the sliding, ice and
// turning loops, the gate calls, the boost and every variant of the pole hits, crashes,
// landings and bounces; the riders' calls in each language's voice bank; the wind streams
// and the races' music.
class SampleSlopeSounds {
public:
    struct Sound {
        std::string label;
        bool loop;
        float volume;
    };
    // A group of the race state: its name, its cast's settings file under "common/Settings",
    // and its sounds.
    struct Group {
        const char* name;
        const char* settings;
        std::vector<Sound> sounds;
    };

    static constexpr const char* WIND_STREAMS[] = {"STRM_AMB_SKI_WIND_LOOP", "STRM_AMB_SB_WIND_LOOP",
                                                   "STRM_AMB_BOB_WIND_LOOP"};
    // The races' music by the name the race asks for, each a stream of its own (a stream is
    // found by its name), and the tune it plays.
    struct Music {
        const char* name;
        int tune;
    };
    static constexpr Music MUSIC[] = {
        {"STRM_MUSIC_SKIINGSLALOM1", 0},      {"STRM_MUSIC_SKIINGSLALOM2", 1},    {"STRM_MUSIC_SKIINGSUPERG1", 0},
        {"STRM_MUSIC_SKIINGSUPERG2", 1},      {"STRM_MUSIC_SKIINGDOWNHILL1", 0},  {"STRM_MUSIC_SKIINGDOWNHILL2", 1},
        {"STRM_MUSIC_SNOWBOARDSUPERG", 1},    {"STRM_MUSIC_SNOWBOARDSUPERG2", 0}, {"STRM_MUSIC_SNOWBOARDDOWNHILL1", 1},
        {"STRM_MUSIC_SNOWBOARDDOWNHILL2", 0}, {"STRM_MUSIC_SLEDDING1", 2},        {"STRM_MUSIC_SLEDDING2", 3},
        {"STRM_MUSIC_TOBOGGAN1", 3},          {"STRM_MUSIC_TOBOGGAN2", 2},
    };
    // The commentator's lines of a race: the opening, the start (regular or fast), the finish,
    // a crash and a jump, each of every slope competition in every language.
    static constexpr const char* RACE_LINES[] = {"OP", "RS", "FS", "FG", "CR", "JU"};
    static constexpr const char* COMPETITION_IDS[] = {"SK_SL", "SK_SU", "SK_DO", "SN_SL",
                                                      "SN_SU", "SN_DO", "SL_OB", "SL_TU"};

    // Each language's voice bank, the group loaded with the language.
    struct VoiceBank {
        const char* group;
        const char* language;
    };
    static constexpr VoiceBank VOICE_BANKS[] = {
        {"VoEngState", "ENG"}, {"VoGerState", "GER"}, {"VoFraState", "FRA"}, {"VoEspState", "ESP"}, {"VoItaState", "ITA"},
    };

    // The race state's groups; the skiing group keeps the level's own sounds beside the race's.
    static std::vector<Group> Groups();
    // The group list's lines of these groups: "group <name> <label> <label> ...".
    static std::string GroupLines(const std::vector<Group>& groups);
    // The riders' calls of one language ("ENG", ...): "WSD_<language>_<MALE|FEMALE>_<call>_NN".
    static std::vector<std::string> VoiceLabels(const char* language);
    static void AddWavFiles(SoundArchivePacker::WavFiles& files);
    // The group list's sample, stream and group lines of these sounds, the voice banks'
    // groups among them.
    static std::string GroupListLines();
    // The stream list's lines of the wind, the music and the commentator's race lines.
    static std::string StreamListLines();
};
