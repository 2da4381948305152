#include "Tools/SampleDisc/SampleCeremonySounds.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/GameStates/CeremonialState.h"
#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr uint32_t RATE = SampleSounds::SAMPLE_RATE;
constexpr const char* LANGUAGES[] = {"ENG", "GER", "FRA", "ESP", "ITA"};

// The commentator's lines the ceremony may play, as the voice-over names them: language,
// situation and the first of the numbers it searches from whichever it drew. The game finds a
// stream in the archive by its own name, so each line is a stream of its own.
std::vector<std::string> VoiceLines() {
    std::vector<std::string> lines;
    for (const char* language : LANGUAGES) {
        const std::string prefix = std::string("STRM_VO_") + language + "_";
        for (unsigned int stage = 1; stage <= EventLogic::STAGE_COUNT; ++stage) {
            lines.push_back(prefix + "W" + std::to_string(stage) + "_01");
        }
        // A tournament's lines carry a language of their own in the situation.
        for (const char* situation : CeremonialState::TOURNAMENT_VOICE_OVERS) {
            lines.push_back(prefix + situation + "_01");
        }
    }
    return lines;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\" \"" + name + "\"\n"; }

}  // namespace

void SampleCeremonySounds::AddWavFiles(SoundArchivePacker::WavFiles& files) {
    // Crackling bursts without a fade, so the loop has no seam.
    files[FIREWORKS] = SampleSounds::Wav(ToneGenerator::Noise(1.2f, RATE, 0.35f, 0.0f, 61));
    files[CHEERING] = SampleSounds::Wav(ToneGenerator::Noise(2.0f, RATE, 0.2f, 0.0f, 63, 2), 2);
    // A bright major chord for the podium.
    files[MUSIC] = SampleSounds::Wav(ToneGenerator::Chord({261.6f, 329.6f, 392.0f, 523.3f}, 2.0f, RATE, 0.3f, 2), 2);
    // A short rising call stands for every line: a ceremony has only good news.
    const std::vector<uint8_t> call = SampleSounds::Wav(ToneGenerator::Chord({523.3f, 784.0f}, 0.1f, RATE, 0.5f));
    for (const std::string& line : VoiceLines()) {
        files[line] = call;
    }
}

std::string SampleCeremonySounds::GroupListLines() {
    std::string text = std::string("sample ") + FIREWORKS + " loop\n" + "stream " + CHEERING + " loop\n" + "stream " +
                       MUSIC + " loop\n";
    for (const std::string& line : VoiceLines()) {
        text += "stream " + line + "\n";
    }
    return text + "group " + STATE_GROUP + " SFX_CROWD_CHEER SFX_CROWD_APPLAUSE " + FIREWORKS + "\n";
}

std::string SampleCeremonySounds::StreamListLines() {
    std::string text = Quoted(CHEERING) + Quoted(MUSIC);
    for (const std::string& line : VoiceLines()) {
        text += Quoted(line);
    }
    return text;
}
