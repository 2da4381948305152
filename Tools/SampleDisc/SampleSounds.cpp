#include "Tools/SampleDisc/SampleSounds.h"

#include "Library/Main/AudioRegistry.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/SoundEngine.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace {

using Pcm = std::vector<int16_t>;

constexpr float RATE = static_cast<float>(SampleSounds::SAMPLE_RATE);

// The event groups: the shared one of start-up and one per showcase state, named after it.
const char* const SHARED_EVENTS[] = {"WSD_CLICK", "WSD_HIGHLIGHT", SampleSounds::CHIME};
const char* const STATE_EVENTS[] = {SampleSounds::WIND, SampleSounds::WHOOSH};
const char* const STATES[] = {"ShowcaseSnowState", "ShowcaseIceState"};
// The voice-over banks, one per language, with the language id their events carry: the
// athletes' cheers ("WSD_<id>_<MALE|FEMALE>_CHEER_01"), at a pitch per voice.
struct Bank {
    const char* group;
    const char* id;
};
const Bank BANKS[] = {{"VoEngState", "ENG"}, {"VoGerState", "GER"}, {"VoFraState", "FRA"},
                      {"VoEspState", "ESP"}, {"VoItaState", "ITA"}};
struct Cheer {
    const char* gender;
    float pitch;
};
const Cheer CHEERS[] = {{"MALE", 220.0f}, {"FEMALE", 392.0f}};

std::string CheerName(const Bank& bank, const Cheer& cheer) {
    return std::string("WSD_") + bank.id + "_" + cheer.gender + "_CHEER_01";
}

// A sine of frequency Hz for seconds, with a short attack and an exponential decay, added to
// pcm from frame start on (grown as needed).
void AddTone(Pcm& pcm, float start, float frequency, float seconds, float level, float decay) {
    const size_t first = static_cast<size_t>(start * RATE);
    const size_t frames = static_cast<size_t>(seconds * RATE);
    pcm.resize(std::max(pcm.size(), first + frames), 0);
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float attack = std::min(1.0f, t * 200.0f);
        const float envelope = attack * std::exp(-decay * t) * std::min(1.0f, (seconds - t) * 50.0f);
        const float value = level * envelope * std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
        const int mixed = pcm[first + i] + static_cast<int>(value * 32767.0f);
        pcm[first + i] = static_cast<int16_t>(std::clamp(mixed, -32767, 32767));
    }
}

// A tune of notes (semitones above base, -1 a rest) each lasting step seconds, over a bass
// note every four steps; the length is a whole number of steps, so that it loops in time.
Pcm Tune(float base, std::span<const int> notes, float step) {
    Pcm pcm;
    const auto frequency = [base](int semitones) { return base * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); };
    for (size_t index = 0; index < notes.size(); ++index) {
        const float start = static_cast<float>(index) * step;
        if (notes[index] >= 0) {
            AddTone(pcm, start, frequency(notes[index] + 12), step * 0.95f, 0.25f, 3.0f);
        }
        if (index % 4 == 0) {
            AddTone(pcm, start, frequency(notes[(index / 4 * 4)] >= 0 ? notes[index / 4 * 4] - 12 : -12),
                    step * 3.9f, 0.2f, 1.0f);
        }
    }
    pcm.resize(static_cast<size_t>(static_cast<float>(notes.size()) * step * RATE), 0);
    return pcm;
}

// Noise through a slowly moving low-pass filter: wind. The filter state runs round the loop
// twice so that its end meets its start without a click.
Pcm Wind(float seconds) {
    const size_t frames = static_cast<size_t>(seconds * RATE);
    Pcm pcm(frames);
    uint32_t state = 12345u;
    float low = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            state = state * 1664525u + 1013904223u;
            const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
            const float gust = 0.02f + 0.015f * std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(frames));
            low += gust * (noise - low);
            pcm[i] = static_cast<int16_t>(std::clamp(low * 4.0f, -1.0f, 1.0f) * 20000.0f);
        }
    }
    return pcm;
}

// A rising call of three overtones: a cheer.
Pcm CheerCall(float pitch) {
    Pcm pcm;
    for (int step = 0; step < 6; ++step) {
        const float frequency = pitch * (1.0f + 0.08f * static_cast<float>(step));
        for (int overtone = 1; overtone <= 3; ++overtone) {
            AddTone(pcm, static_cast<float>(step) * 0.05f, frequency * static_cast<float>(overtone), 0.1f,
                    0.2f / static_cast<float>(overtone), 6.0f);
        }
    }
    return pcm;
}

// A falling sweep of noisy tone: the whoosh of a scene change.
Pcm Whoosh() {
    Pcm pcm;
    for (int part = 0; part < 8; ++part) {
        AddTone(pcm, static_cast<float>(part) * 0.04f, 900.0f - static_cast<float>(part) * 90.0f, 0.12f, 0.25f, 12.0f);
    }
    return pcm;
}

SoundArchiveSource::Sound Sound(const char* label, Pcm pcm, bool loop, bool stream) {
    SoundArchiveSource::Sound sound;
    sound.label = label;
    sound.loop = loop;
    sound.stream = stream;
    sound.sampleRate = SampleSounds::SAMPLE_RATE;
    sound.pcm = std::move(pcm);
    return sound;
}

AudioEvent& Event(AudioEventList& list, const char* name, float volume, bool loop = false) {
    AudioEvent& event = *list.AddAudioEvent(name);
    event.volume = volume;
    event.isLooping = loop;
    return event;
}

// Each group's list file: one line per event, its name quoted twice.
std::string ListText(std::span<const char* const> names) {
    std::string text = "# Sound events of the group: \"event\" \"sound label\"\n";
    for (const char* name : names) {
        text += std::string("\"") + name + "\" \"" + name + "\"\n";
    }
    return text;
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    return HostFile::MakeParent(file, error) &&
           HostFile::WriteAll(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
}

bool WriteEvents(const std::filesystem::path& file, AudioEventList& list, std::string& error) {
    list.SetName(AudioRegistry::EVENT_MEMBER);
    TextSettingsWriter writer;
    writer.AddObject(&list, false);
    return WriteText(file, writer.GetText(), error);
}

}  // namespace

SoundArchiveSource SampleSounds::BuildSource() {
    SoundArchiveSource source;
    Pcm click;
    AddTone(click, 0.0f, 1200.0f, 0.06f, 0.5f, 40.0f);
    Pcm highlight;
    AddTone(highlight, 0.0f, 800.0f, 0.05f, 0.35f, 40.0f);
    Pcm chime;
    AddTone(chime, 0.0f, 1318.5f, 0.8f, 0.35f, 4.0f);
    AddTone(chime, 0.12f, 1760.0f, 0.7f, 0.3f, 4.0f);
    source.sounds.push_back(Sound("WSD_CLICK", click, false, false));
    source.sounds.push_back(Sound("WSD_HIGHLIGHT", highlight, false, false));
    source.sounds.push_back(Sound(CHIME, chime, false, false));
    source.sounds.push_back(Sound(WIND, Wind(2.0f), true, false));
    source.sounds.push_back(Sound(WHOOSH, Whoosh(), false, false));
    static constexpr int SNOW_NOTES[] = {0, 4, 7, 12, 7, 4, 9, -1, 5, 9, 12, 16, 12, 9, 7, -1,
                                         0, 4, 7, 12, 14, 12, 7, 4, 2, 5, 9, 14, 11, 7, 2, -1};
    static constexpr int ICE_NOTES[] = {9, 12, 16, 21, 16, 12, 14, 17, 7, 11, 14, 19, 14, 11, 12, -1,
                                        9, 12, 16, 21, 19, 16, 14, 12, 5, 9, 12, 17, 16, 12, 9, -1};
    source.sounds.push_back(Sound(MUSIC_SNOW, Tune(220.0f, SNOW_NOTES, 0.25f), true, true));
    source.sounds.push_back(Sound(MUSIC_ICE, Tune(196.0f, ICE_NOTES, 0.3f), true, true));
    source.groups.push_back({"Shared", {std::begin(SHARED_EVENTS), std::end(SHARED_EVENTS)}});
    for (const char* state : STATES) {
        source.groups.push_back({state, {std::begin(STATE_EVENTS), std::end(STATE_EVENTS)}});
    }
    for (const Bank& bank : BANKS) {
        SoundArchiveSource::Group group{bank.group, {}};
        for (const Cheer& cheer : CHEERS) {
            const std::string name = CheerName(bank, cheer);
            source.sounds.push_back(Sound(name.c_str(), CheerCall(cheer.pitch), false, false));
            group.sounds.push_back(name);
        }
        source.groups.push_back(group);
    }
    return source;
}

bool SampleSounds::Write(const std::filesystem::path& root, std::string& error) {
    return WriteArchive(root, error) && WriteLists(root, error) && WriteSettings(root, error);
}

bool SampleSounds::WriteArchive(const std::filesystem::path& root, std::string& error) {
    SoundArchiveWriter::Output output;
    if (!SoundArchiveWriter::Write(BuildSource(), output, error)) {
        return false;
    }
    const std::filesystem::path file = root / ARCHIVE_FILE;
    if (!HostFile::MakeParent(file, error) || !HostFile::WriteAll(file, output.archive, error)) {
        return false;
    }
    for (const SoundArchiveWriter::Output::ExternalFile& external : output.externalFiles) {
        if (!HostFile::WriteAll(file.parent_path() / external.name, external.bytes, error)) {
            return false;
        }
    }
    return true;
}

bool SampleSounds::WriteLists(const std::filesystem::path& root, std::string& error) {
    const std::string streams = std::string("# Streams that may be played: \"name\" \"file\"\n\"") + MUSIC_SNOW +
                                "\" \"music/snow\"\n\"" + MUSIC_ICE + "\" \"music/ice\"\n";
    if (!WriteText(root / STREAM_LIST, streams, error) ||
        !WriteText(root / "common/Sound/Shared.txt", ListText(SHARED_EVENTS), error)) {
        return false;
    }
    for (const char* state : STATES) {
        if (!WriteText(root / "common/Sound" / (std::string(state) + ".txt"), ListText(STATE_EVENTS), error)) {
            return false;
        }
    }
    for (const Bank& bank : BANKS) {
        const std::string names[] = {CheerName(bank, CHEERS[0]), CheerName(bank, CHEERS[1])};
        const char* const pointers[] = {names[0].c_str(), names[1].c_str()};
        if (!WriteText(root / "common/Sound" / (std::string(bank.group) + ".txt"), ListText(pointers), error)) {
            return false;
        }
    }
    return true;
}

bool SampleSounds::WriteSettings(const std::filesystem::path& root, std::string& error) {
    AudioEventList shared;
    Event(shared, "WSD_CLICK", 0.6f);
    Event(shared, "WSD_HIGHLIGHT", 0.5f);
    AudioEvent& chime = Event(shared, CHIME, 0.7f);
    chime.volumeVariation = 0.1f;
    chime.pitchVariation = 0.05f;
    if (!WriteEvents(root / "common/Settings/shared.txt", shared, error)) {
        return false;
    }
    for (const char* state : STATES) {
        AudioEventList events;
        Event(events, WIND, 0.35f, true);
        Event(events, WHOOSH, 0.8f);
        if (!WriteEvents(root / "common/Settings" / (std::string(state) + "Sfx.txt"), events, error)) {
            return false;
        }
    }
    for (const Bank& bank : BANKS) {
        AudioEventList events(SoundEngine::SG_VOICE_OVERS);
        for (const Cheer& cheer : CHEERS) {
            Event(events, CheerName(bank, cheer).c_str(), 0.9f).pitchVariation = 0.1f;
        }
        if (!WriteEvents(root / "common/Settings" / (std::string(bank.group) + ".txt"), events, error)) {
            return false;
        }
    }
    return true;
}
