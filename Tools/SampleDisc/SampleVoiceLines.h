#pragma once
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include <span>
#include <string>
#include <vector>

// The commentator's lines of the sample disc. The game finds a stream in the archive by its own
// name, so every line it may play is a stream of its own: a short call of two notes stands in
// for the spoken line, its pitch stepping up line by line so that neighbours are told apart.
// Each line is written in every language, named as the voice-over asks for it:
// "STRM_VO_<language>_<situation>".
class SampleVoiceLines {
public:
    static constexpr const char* LANGUAGES[] = {"ENG", "GER", "FRA", "ESP", "ITA"};

    // The call's first note and the ratio of its second note to the first.
    SampleVoiceLines(float pitch, float interval) : pitch(pitch), interval(interval) {}

    // The line of a situation as the game names it after the language, in every language.
    void Add(const std::string& situation);
    // The first line of each situation of each competition, "<competition>_<situation>_01": the
    // game steps from the number it drew on to the next that exists, so the first stands for all.
    void AddNumbered(std::span<const char* const> competitions, std::span<const char* const> situations);

    const std::vector<std::string>& Names() const { return names; }
    void AddWavFiles(SoundArchivePacker::WavFiles& files) const;
    // The group list's stream lines of the lines.
    std::string GroupListLines() const;
    // The stream list's lines, each line on the stream of its own name.
    std::string StreamListLines() const;

private:
    float pitch;
    float interval;
    std::vector<std::string> names;
};
