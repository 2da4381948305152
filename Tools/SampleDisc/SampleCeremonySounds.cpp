#include "Tools/SampleDisc/SampleCeremonySounds.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/GameStates/CeremonialState.h"
#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SampleDisc/SampleVoiceLines.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr uint32_t CEREMONY_SOUNDS_RATE = SampleSounds::SAMPLE_RATE;

// The commentator's lines the ceremony may play: each career stage's and a tournament's trophy
// lines, the first of the numbers the voice-over searches from whichever it drew. A short rising
// call stands for every line: a ceremony has only good news.
SampleVoiceLines CeremonySoundsVoiceLines() {
    SampleVoiceLines lines(523.3f, 1.5f);
    for (unsigned int stage = 1; stage <= EventLogic::STAGE_COUNT; ++stage) {
        lines.Add("W" + std::to_string(stage) + "_01");
    }
    // A tournament's lines carry a language of their own in the situation.
    for (const char* situation : CeremonialState::TOURNAMENT_VOICE_OVERS) {
        lines.Add(std::string(situation) + "_01");
    }
    return lines;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\" \"" + name + "\"\n"; }

}  // namespace

void SampleCeremonySounds::AddWavFiles(SoundArchivePacker::WavFiles& files) {
    // Crackling bursts without a fade, so the loop has no seam.
    files[FIREWORKS] = SampleSounds::Wav(ToneGenerator::Noise(1.2f, CEREMONY_SOUNDS_RATE, 0.35f, 0.0f, 61));
    files[CHEERING] = SampleSounds::Wav(ToneGenerator::Noise(2.0f, CEREMONY_SOUNDS_RATE, 0.2f, 0.0f, 63, 2), 2);
    // A bright major chord for the podium.
    files[MUSIC] = SampleSounds::Wav(ToneGenerator::Chord({261.6f, 329.6f, 392.0f, 523.3f}, 2.0f, CEREMONY_SOUNDS_RATE, 0.3f, 2), 2);
    CeremonySoundsVoiceLines().AddWavFiles(files);
}

std::string SampleCeremonySounds::GroupListLines() {
    const std::string text = std::string("sample ") + FIREWORKS + " loop\n" + "stream " + CHEERING + " loop\n" +
                             "stream " + MUSIC + " loop\n" + CeremonySoundsVoiceLines().GroupListLines();
    return text + "group " + STATE_GROUP + " SFX_CROWD_CHEER SFX_CROWD_APPLAUSE " + FIREWORKS + "\n";
}

std::string SampleCeremonySounds::StreamListLines() {
    return Quoted(CHEERING) + Quoted(MUSIC) + CeremonySoundsVoiceLines().StreamListLines();
}
