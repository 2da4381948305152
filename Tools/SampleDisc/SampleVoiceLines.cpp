/*
 * Gathers stream names in call order, one per language for each situation, and derives the sounds,
 * the group list and the stream list from that one list, so the three always agree on the names.
 */
#include "Tools/SampleDisc/SampleVoiceLines.h"

#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <cstddef>

namespace {

// Six steps of a twentieth each, then the pitch starts over.
constexpr std::size_t PITCH_STEPS = 6;
constexpr float PITCH_STEP = 0.05f;
// Length in seconds and level of each two-note call.
constexpr float CALL_SECONDS = 0.1f;
constexpr float CALL_LEVEL = 0.5f;

}  // namespace

void SampleVoiceLines::Add(const std::string& situation) {
    for (const char* language : LANGUAGES) {
        // Languages vary fastest, so a situation's five lines sit next to each other and get
        // different pitches.
        names.push_back(std::string("STRM_VO_") + language + "_" + situation);
    }
}

void SampleVoiceLines::AddNumbered(std::span<const char* const> competitions,
                                   std::span<const char* const> situations) {
    for (const char* competition : competitions) {
        for (const char* situation : situations) {
            Add(std::string(competition) + "_" + situation + "_01");
        }
    }
}

void SampleVoiceLines::AddWavFiles(SoundArchivePacker::WavFiles& files) const {
    for (std::size_t line = 0; line < names.size(); ++line) {
        const float note = pitch * (1.0f + PITCH_STEP * static_cast<float>(line % PITCH_STEPS));
        files[names[line]] = SampleSounds::Wav(
            ToneGenerator::Chord({note, note * interval}, CALL_SECONDS, SampleSounds::SAMPLE_RATE, CALL_LEVEL));
    }
}

std::string SampleVoiceLines::GroupListLines() const {
    std::string text;
    for (const std::string& name : names) {
        text += "stream " + name + "\n";
    }
    return text;
}

std::string SampleVoiceLines::StreamListLines() const {
    std::string text;
    for (const std::string& name : names) {
        text += "\"" + name + "\" \"" + name + "\"\n";
    }
    return text;
}
